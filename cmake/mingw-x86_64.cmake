# The same sources for 64-bit Windows: a second check of the Windows code
# beside the shipped 32-bit build, never a stand-in for it.
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(ZANTU_MINGW x86_64-w64-mingw32)
include(${CMAKE_CURRENT_LIST_DIR}/mingw-common.cmake)
set(CMAKE_CROSSCOMPILING_EMULATOR /usr/lib/wine/wine64)
