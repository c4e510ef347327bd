# Cross-compiling for 64-bit Windows with Debian's mingw-w64. The POSIX thread model
# compilers are named outright: the win32 model has no std::thread or std::mutex, and the
# unsuffixed names point at whichever model was installed last.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(CMAKE_C_COMPILER x86_64-w64-mingw32-gcc-posix)
set(CMAKE_CXX_COMPILER x86_64-w64-mingw32-g++-posix)
set(CMAKE_RC_COMPILER x86_64-w64-mingw32-windres)

# Headers and libraries come from the mingw tree only; build-time programs from the host.
set(CMAKE_FIND_ROOT_PATH /usr/x86_64-w64-mingw32)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# The C and C++ runtimes and winpthread linked in, so the .exe needs no DLL beside it.
set(CMAKE_EXE_LINKER_FLAGS_INIT -static)

# Cross-built programs (the tests) run through Wine.
set(CMAKE_CROSSCOMPILING_EMULATOR wine)
