// Asks the system's private-profile functions how they treat a file.
//   profile_probe read FILE [SECTION [KEY]]  prints the value as hex bytes
//   profile_probe write FILE VALUE           writes [zantu] zantuProcMode
#include <windows.h>

#include <cstdio>
#include <cstring>

int main(int argc, char** argv) {
  if (argc < 3) return 2;
  const char* section = argc > 3 ? argv[3] : "zantu";
  const char* key = argc > 4 ? argv[4] : "zantuProcMode";
  if (std::strcmp(argv[1], "read") == 0) {
    static char buf[2048];
    DWORD n = GetPrivateProfileStringA(section, key, "", buf, sizeof buf, argv[2]);
    std::printf("len=%lu hex=", static_cast<unsigned long>(n));
    for (DWORD i = 0; i < n && i < 40; ++i) std::printf("%02X", static_cast<unsigned char>(buf[i]));
    if (n > 40) std::printf("...%02X", static_cast<unsigned char>(buf[n - 1]));
    std::printf(" int=%u\n", GetPrivateProfileIntA(section, key, -99, argv[2]));
    return 0;
  }
  if (std::strcmp(argv[1], "write") == 0) {
    BOOL ok = WritePrivateProfileStringA("zantu", "zantuProcMode", argv[3], argv[2]);
    std::printf("ok=%d err=%lu\n", ok, static_cast<unsigned long>(GetLastError()));
    return ok ? 0 : 1;
  }
  return 2;
}
