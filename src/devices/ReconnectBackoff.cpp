/*
 * Hands out a stored delay and doubles it up to a ceiling: limits 250 and 5000 give 250, 500,
 * 1000, 2000, 4000, 5000.
 */
#include "ReconnectBackoff.h"

#include <QtGlobal>

ReconnectBackoff::ReconnectBackoff(int initialMs, int maxMs)
{
    setLimits(initialMs, maxMs);
}

void ReconnectBackoff::setLimits(int initialMs, int maxMs)
{
    m_initial = qMax(1, initialMs);
    m_max = qMax(m_initial, maxMs);
    m_next = m_initial;
}

int ReconnectBackoff::nextDelay()
{
    const int delay = m_next;
    // Comparing with half the ceiling before doubling keeps the product from overflowing int.
    m_next = m_next > m_max / 2 ? m_max : m_next * 2;
    return delay;
}
