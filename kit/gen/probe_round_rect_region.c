/* Asks Windows (or Wine) which rectangles make up CreateRoundRectRgn's
 * region for a few rectangles and corner ellipses, and writes them as text to
 * standard output; tests/round_rect_region_cases.inc holds its answers.
 *
 *   x86_64-w64-mingw32-gcc-posix -O2 -o probe_round_rect_region.exe \
 *       probe_round_rect_region.c -lgdi32
 *   wine64 probe_round_rect_region.exe > round_rect_region_cases.inc
 *   wine64 probe_round_rect_region.exe sweep > round_rect_region_sweep.inc
 *
 * One C initialiser per case: the arguments, then the region's rectangles
 * (left, top, right, bottom; right and bottom exclusive) in the order
 * GetRegionData gives them, top to bottom and left to right.
 */
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <windows.h>

static void Probe(int left, int top, int right, int bottom, int ellipse_width, int ellipse_height) {
  HRGN region = CreateRoundRectRgn(left, top, right, bottom, ellipse_width, ellipse_height);
  DWORD size = GetRegionData(region, 0, NULL);
  RGNDATA* data = (RGNDATA*)malloc(size);
  GetRegionData(region, size, data);
  const RECT* rects = (const RECT*)data->Buffer;
  printf("{{%d, %d, %d, %d}, %d, %d, {", left, top, right, bottom, ellipse_width, ellipse_height);
  for (DWORD i = 0; i < data->rdh.nCount; ++i) {
    printf("%s{%ld, %ld, %ld, %ld}", i ? ", " : "", rects[i].left, rects[i].top, rects[i].right,
           rects[i].bottom);
  }
  printf("}},\n");
  free(data);
  DeleteObject(region);
}

int main(int argc, char** argv) {
  /* "sweep": every corner ellipse up to 24 x 24 on one rectangle. Wine
   * leaves some rows of narrow, tall ellipses unset (garbage or empty), so
   * these are for looking at, not for a test table. */
  if (argc > 1 && strcmp(argv[1], "sweep") == 0) {
    for (int h = 0; h <= 24; ++h) {
      for (int w = 0; w <= 24; ++w) Probe(3, 2, 40, 30, w, h);
    }
    return 0;
  }
  /* The window's own outline first, then corners odd and even, wide and
   * tall, tiny, absent and larger than the rectangle, and a rectangle away
   * from the origin or given back to front. */
  Probe(0, 0, 261, 171, 11, 11);
  Probe(0, 0, 40, 30, 10, 10);
  Probe(0, 0, 40, 30, 12, 7);
  Probe(0, 0, 40, 30, 5, 16);
  Probe(0, 0, 40, 30, 3, 3);
  Probe(0, 0, 40, 30, 2, 2);
  Probe(0, 0, 40, 30, 1, 1);
  Probe(0, 0, 40, 30, 0, 0);
  Probe(0, 0, 20, 16, 40, 40);
  Probe(0, 0, 20, 16, 20, 16);
  Probe(5, 7, 50, 40, 11, 11);
  Probe(50, 40, 5, 7, 11, 11);
  Probe(0, 0, 40, 30, -11, 11);
  Probe(0, 0, 1, 1, 11, 11);
  for (int size = 0; size <= 24; ++size) Probe(3, 2, 40, 30, size, size);
  return 0;
}
