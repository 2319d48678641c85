# The same sources for 64-bit Windows. Where the machine cannot run 32-bit
# code (some virtual machines have no 32-bit user mode), Wine runs this build
# instead, so the Windows code paths are still exercised for real.
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(ZANTU_MINGW x86_64-w64-mingw32)
include(${CMAKE_CURRENT_LIST_DIR}/mingw-common.cmake)
set(CMAKE_CROSSCOMPILING_EMULATOR /usr/lib/wine/wine64)
