#pragma once

// One start of a program, as the probe saw it.
struct TStartupSample
{
    double mapMs = 0; // exec to the window's first showing
    double paintMs = 0; // exec to its first pixels on the screen
    double cpuMs = 0; // user + system time over the whole life of the process
    long maxRssKb = 0; // peak resident memory, from wait4
    int exitCode = -1;
};
