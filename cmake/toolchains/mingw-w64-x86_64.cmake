# Windows, 64-bit, from Debian's MinGW-w64 cross compilers. The posix thread
# model is the one whose libstdc++ has std::thread and std::mutex, which Qt
# needs.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(TULVO_MINGW_TRIPLE x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${TULVO_MINGW_TRIPLE}-gcc-posix)
set(CMAKE_CXX_COMPILER ${TULVO_MINGW_TRIPLE}-g++-posix)
set(CMAKE_RC_COMPILER ${TULVO_MINGW_TRIPLE}-windres)

# Libraries and headers come from the MinGW sysroot and from the cross-built
# Qt (CMAKE_PREFIX_PATH, set by the preset), never from the build machine;
# programs (moc, rcc, the icon renderer) do come from the build machine.
set(CMAKE_FIND_ROOT_PATH /usr/${TULVO_MINGW_TRIPLE})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE BOTH)
