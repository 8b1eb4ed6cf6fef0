#pragma once

// One frame at 60 frames a second: what a step of the window may take.
// Sanitizers slow everything several times over, so under them the times
// are shown but not held to a frame.
inline constexpr double kFrameMs = 16.0;

#if defined(__SANITIZE_ADDRESS__)
inline constexpr bool kHoldToFrame = false;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
inline constexpr bool kHoldToFrame = false;
#else
inline constexpr bool kHoldToFrame = true;
#endif
#else
inline constexpr bool kHoldToFrame = true;
#endif
