#pragma once

// The offscreen platform warns, for every window, that it cannot do what
// only a real screen does (size hints, raising, grabbing the keyboard).
// Thousands of windows would bury a test's own output under them.
class TPlatformNoise
{
public:
    // Drops those warnings; every other message goes where it went before.
    static void Silence();
};
