/*
 * Hands out the installed clock, or the system clock while none is installed.
 */
#include "Clock.h"

namespace {
const Clock s_systemClock;
const Clock *s_installed = nullptr;
} // namespace

const Clock &Clock::instance()
{
    return s_installed ? *s_installed : s_systemClock;
}

void Clock::install(const Clock *clock)
{
    s_installed = clock;
}
