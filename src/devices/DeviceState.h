#pragma once

#include <QString>

// What a scale or reader connection is doing, for the station to show.
enum class DeviceState
{
    Closed,     // not in use
    Connecting, // first attempt under way (network scales)
    Connected,  // open and delivering
    Lost,       // dropped or not reachable; reconnecting by itself
    Silent,     // connected, but the scale stopped sending frames
};

// The operator's words for a state.
QString deviceStateText(DeviceState state);
