#pragma once

// One frame at 60 frames a second: what a step of the window may take.
inline constexpr double kFrameMs = 16.0;

// Whether this run's times say anything about a frame. Sanitizers slow
// everything several times over, and a Windows build under Wine pays for
// the translation of every drawing and system call; there the times are
// shown but not held to a frame.
bool HoldToFrame();
