# Cross-compiling for 64-bit Windows with Debian's mingw-w64, posix thread model (std::thread and
# std::mutex need it). Used to build the Windows SDK; the program itself is configured with the
# SDK's own qt.toolchain.cmake, which loads this file.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(VELMOC_MINGW_TRIPLE x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${VELMOC_MINGW_TRIPLE}-gcc-posix)
set(CMAKE_CXX_COMPILER ${VELMOC_MINGW_TRIPLE}-g++-posix)
set(CMAKE_RC_COMPILER ${VELMOC_MINGW_TRIPLE}-windres)
set(CMAKE_AR ${VELMOC_MINGW_TRIPLE}-gcc-ar-posix CACHE FILEPATH "")
set(CMAKE_RANLIB ${VELMOC_MINGW_TRIPLE}-gcc-ranlib-posix CACHE FILEPATH "")

# Libraries and headers come from the mingw sysroot and the SDK, never from the Linux system;
# programs (moc, rcc, uic) from the Linux system.
list(APPEND CMAKE_FIND_ROOT_PATH /usr/${VELMOC_MINGW_TRIPLE})
if(DEFINED ENV{VELMOC_WIN_SDK_PREFIX})
  list(APPEND CMAKE_FIND_ROOT_PATH $ENV{VELMOC_WIN_SDK_PREFIX})
endif()
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
