/* Asks Windows (or Wine) how it converts code page 932, and writes every
 * answer as text to standard output, for make_cp932_table.py.
 *
 *   x86_64-w64-mingw32-gcc-posix -O2 -o probe_cp932.exe probe_cp932.c
 *   wine64 probe_cp932.exe > cp932_probe.txt
 *
 * Lines:
 *   M <bytes> : <units>   MultiByteToWideChar(932, 0) of the bytes
 *   W <units> : <bytes> <used-default>   WideCharToMultiByte(932, 0)
 * Bytes and units are hex, space-separated; "-" stands for an empty result.
 */
#include <stdio.h>
#include <windows.h>

static void ToWide(const unsigned char* bytes, int count) {
  WCHAR out[16];
  int n = MultiByteToWideChar(932, 0, (const char*)bytes, count, out, 16);
  printf("M");
  for (int i = 0; i < count; ++i) printf(" %02X", bytes[i]);
  printf(" :");
  if (n <= 0) printf(" -");
  for (int i = 0; i < n; ++i) printf(" %04X", out[i]);
  printf("\n");
}

static void ToBytes(const WCHAR* units, int count) {
  unsigned char out[32];
  BOOL used_default = FALSE;
  int n = WideCharToMultiByte(932, 0, units, count, (char*)out, 32, NULL, &used_default);
  printf("W");
  for (int i = 0; i < count; ++i) printf(" %04X", units[i]);
  printf(" :");
  if (n <= 0) printf(" -");
  for (int i = 0; i < n; ++i) printf(" %02X", out[i]);
  printf(" %d\n", used_default ? 1 : 0);
}

int main(void) {
  unsigned char bytes[4];
  for (int b = 0; b < 256; ++b) {
    bytes[0] = (unsigned char)b;
    ToWide(bytes, 1);
  }
  for (int lead = 0; lead < 0x100; ++lead) {
    for (int trail = 0; trail < 0x100; ++trail) {
      bytes[0] = (unsigned char)lead;
      bytes[1] = (unsigned char)trail;
      ToWide(bytes, 2);
    }
  }
  /* Whether a bad trail byte is swallowed or starts the next character. */
  static const unsigned char kBadTrails[][3] = {
      {0x81, 0x20, 0x41}, {0x81, 0x7F, 0x41}, {0x81, 0xFD, 0x41}, {0x81, 0x00, 0x41},
      {0x81, 0x81, 0x40}, {0x85, 0x40, 0x41}, {0xF0, 0x40, 0x41}, {0x81, 0x0A, 0x41},
  };
  for (size_t i = 0; i < sizeof kBadTrails / sizeof kBadTrails[0]; ++i) ToWide(kBadTrails[i], 3);
  static const unsigned char kTail[] = {0x41, 0x82, 0xA0, 0x82};
  ToWide(kTail, 4);

  WCHAR units[4];
  for (int u = 0; u < 0x10000; ++u) {
    units[0] = (WCHAR)u;
    ToBytes(units, 1);
  }
  static const WCHAR kSurrogates[][3] = {
      {0xD83D, 0xDE00, 0x0041}, {0xD800, 0xDC00, 0x0041}, {0xD800, 0x0041, 0x0042},
      {0xDC00, 0x0041, 0x0042}, {0xD800, 0xD800, 0x0041}, {0xDC00, 0xD800, 0x0041},
      {0xD840, 0xDC0B, 0x0041}, {0xDBFF, 0xDFFF, 0x0041},
  };
  for (size_t i = 0; i < sizeof kSurrogates / sizeof kSurrogates[0]; ++i)
    ToBytes(kSurrogates[i], 3);
  static const WCHAR kMixed[] = {0x0041, 0xD83D, 0x3042, 0xDE00, 0x00A5};
  ToBytes(kMixed, 5);
  return 0;
}
