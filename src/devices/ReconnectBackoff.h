#pragma once

// Delays between reconnection attempts: the first is short, each next one
// doubles, up to a ceiling, so a device that stays away costs little and one
// that comes back is found soon.
class ReconnectBackoff
{
public:
    ReconnectBackoff(int initialMs = 250, int maxMs = 5000);

    void setLimits(int initialMs, int maxMs);
    int initialMs() const { return m_initial; }
    int maxMs() const { return m_max; }

    // The delay before the next attempt; the one after it doubles.
    int nextDelay();
    // After a success: the next failure starts again from the first delay.
    void reset() { m_next = m_initial; }

private:
    int m_initial;
    int m_max;
    int m_next;
};
