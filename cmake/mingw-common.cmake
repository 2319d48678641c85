# Windows, cross-compiled with Debian's mingw-w64 (posix thread model, which
# GoogleTest needs for std::mutex). Included by the per-architecture files.
set(CMAKE_SYSTEM_NAME Windows)

set(CMAKE_C_COMPILER ${ZANTU_MINGW}-gcc-posix)
set(CMAKE_CXX_COMPILER ${ZANTU_MINGW}-g++-posix)
set(CMAKE_RC_COMPILER ${ZANTU_MINGW}-windres)

set(CMAKE_FIND_ROOT_PATH /usr/${ZANTU_MINGW})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# The program runs alone from any folder: no C++ runtime DLLs beside it.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static -static-libgcc -static-libstdc++")

# The shipped builds carry no symbols and no unused code.
set(CMAKE_CXX_FLAGS_MINSIZEREL_INIT "-Os -DNDEBUG -ffunction-sections -fdata-sections")
set(CMAKE_EXE_LINKER_FLAGS_MINSIZEREL_INIT "-s -Wl,--gc-sections")
set(CMAKE_CXX_FLAGS_RELEASE_INIT "-O2 -DNDEBUG -ffunction-sections -fdata-sections")
set(CMAKE_EXE_LINKER_FLAGS_RELEASE_INIT "-s -Wl,--gc-sections")
