#pragma once

#include "core/Clock.h"

// A local clock the test sets and moves forward; installed for its lifetime.
class SettableClock : public Clock
{
public:
    explicit SettableClock(QDateTime at) : m_at(std::move(at)) { Clock::install(this); }
    ~SettableClock() override { Clock::install(nullptr); }
    SettableClock(const SettableClock &) = delete;
    SettableClock &operator=(const SettableClock &) = delete;

    QDateTime now() const override { return m_at; }
    void set(const QDateTime &at) { m_at = at; }

private:
    QDateTime m_at;
};
