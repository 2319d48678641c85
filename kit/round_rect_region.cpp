#include "round_rect_region.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <utility>

namespace zantu::kit {
namespace {

// How far each row of the top half of an ellipse `width` x `height` pixels
// wide stands in from its bounding box, row 0 being the top row. The outline
// is the midpoint (Bresenham) one, traced from the middle row outwards along
// the lower-left quarter and mirrored; each step up or down takes the inset
// the outline has reached at that moment.
std::vector<int> EllipseInsets(int width, int height) {
  const std::int64_t a = width - 1;
  const std::int64_t b = height - 1;
  const std::int64_t odd = b % 2;
  const std::int64_t step_x = 8 * b * b;
  const std::int64_t step_y = 8 * a * a;
  std::int64_t dx = 4 * b * b * (1 - a);
  std::int64_t dy = 4 * a * a * (1 + odd);
  std::int64_t err = dx + dy + a * a * odd;

  // A very narrow ellipse runs out of columns before it reaches its top
  // rows; those rows are its tip, the middle column or two.
  std::vector<int> lower(height, (width - 1) / 2);
  int x = 0;
  int y = height / 2;
  lower[y] = 0;
  while (x <= width / 2) {
    const std::int64_t e2 = 2 * err;
    if (e2 >= dx) {
      ++x;
      dx += step_x;
      err += dx;
    }
    if (e2 <= dy) {
      ++y;
      dy += step_y;
      err += dy;
      if (y < height) lower[y] = x;
    }
  }
  std::vector<int> insets(height / 2);
  for (int row = 0; row < height / 2; ++row) insets[row] = lower[height - 1 - row];
  return insets;
}

}  // namespace

std::vector<Rect> RoundRectRegion(const Rect& rect, int ellipse_width, int ellipse_height) {
  int left = std::min(rect.left, rect.right);
  int right = std::max(rect.left, rect.right) - 1;
  int top = std::min(rect.top, rect.bottom);
  int bottom = std::max(rect.top, rect.bottom) - 1;
  if (right <= left || bottom <= top) return {};

  const int width = std::min(right - left, std::abs(ellipse_width));
  const int height = std::min(bottom - top, std::abs(ellipse_height));
  if (width < 2 || height < 2) return {{left, top, right, bottom}};

  const std::vector<int> insets = EllipseInsets(width, height);
  std::vector<Rect> bands;
  auto add_row = [&bands](int row_left, int row, int row_right) {
    if (!bands.empty() && bands.back().bottom == row && bands.back().left == row_left &&
        bands.back().right == row_right) {
      ++bands.back().bottom;
    } else {
      bands.push_back({row_left, row, row_right, row + 1});
    }
  };
  const int rows = bottom - top;
  const int rounded = static_cast<int>(insets.size());
  for (int row = 0; row < rows; ++row) {
    const int from_edge = std::min(row, rows - 1 - row);
    const int inset = from_edge < rounded ? insets[from_edge] : 0;
    add_row(left + inset, top + row, right - inset);
  }
  return bands;
}

}  // namespace zantu::kit
