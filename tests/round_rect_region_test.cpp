// Our rounded region against the rectangles that CreateRoundRectRgn gives.
#include "round_rect_region.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <utility>
#include <vector>

namespace zantu::kit {
namespace {

struct WindowsRegion {
  Rect rect;
  int ellipse_width;
  int ellipse_height;
  std::vector<Rect> rects;
};

const WindowsRegion kWindowsRegions[] = {
#include "round_rect_region_cases.inc"
};

// Each row's covered columns, whatever way the rectangles cut them up.
using RowSpans = std::map<int, std::vector<std::pair<int, int>>>;

RowSpans Spans(const std::vector<Rect>& rects) {
  RowSpans rows;
  for (const Rect& r : rects) {
    for (int y = r.top; y < r.bottom; ++y) {
      if (r.left < r.right) rows[y].emplace_back(r.left, r.right);
    }
  }
  for (auto& [y, spans] : rows) {
    std::sort(spans.begin(), spans.end());
    std::vector<std::pair<int, int>> merged;
    for (auto span : spans) {
      if (!merged.empty() && span.first <= merged.back().second) {
        merged.back().second = std::max(merged.back().second, span.second);
      } else {
        merged.push_back(span);
      }
    }
    spans = merged;
  }
  return rows;
}

TEST(RoundRectRegion, CoversWhatWindowsCovers) {
  for (const WindowsRegion& windows : kWindowsRegions) {
    SCOPED_TRACE(testing::Message()
                 << "rect " << windows.rect.left << "," << windows.rect.top << ","
                 << windows.rect.right << "," << windows.rect.bottom << " ellipse "
                 << windows.ellipse_width << "x" << windows.ellipse_height);
    EXPECT_EQ(Spans(RoundRectRegion(windows.rect, windows.ellipse_width, windows.ellipse_height)),
              Spans(windows.rects));
  }
}

// The window's own outline, row by row, so that a change shows where it bites.
TEST(RoundRectRegion, WindowOutline) {
  const RowSpans rows = Spans(RoundRectRegion({0, 0, 261, 171}, 11, 11));
  ASSERT_EQ(rows.size(), 170u);
  const std::pair<int, int> edge_rows[] = {{3, 257}, {2, 258}, {1, 259}, {0, 260}};
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(rows.at(i), (std::vector{edge_rows[i]})) << "row " << i;
    EXPECT_EQ(rows.at(169 - i), (std::vector{edge_rows[i]})) << "row " << 169 - i;
  }
  for (int y = 4; y < 166; ++y) EXPECT_EQ(rows.at(y), (std::vector{std::pair{0, 260}})) << y;
}

// Where Windows' answer is not known (narrow, tall ellipses, which Wine
// leaves partly unset), the region must still be a sound rounded shape: inside
// the rectangle, symmetric, and never wider nearer the edge.
TEST(RoundRectRegion, NarrowEllipsesStaySound) {
  const Rect rect = {3, 2, 40, 30};
  for (int h = 0; h <= 27; ++h) {
    for (int w = 0; w <= 36; ++w) {
      SCOPED_TRACE(testing::Message() << w << "x" << h);
      const RowSpans rows = Spans(RoundRectRegion(rect, w, h));
      ASSERT_EQ(rows.size(), 27u);
      for (int y = 2; y < 29; ++y) {
        ASSERT_EQ(rows.at(y).size(), 1u);
        const auto [left, right] = rows.at(y).front();
        EXPECT_GE(left, 3);
        EXPECT_LT(left, right);
        EXPECT_EQ(left - 3, 39 - right);
        EXPECT_EQ(rows.at(y), rows.at(2 + 28 - y));
        if (y > 2 && y <= 15) {
          EXPECT_LE(left, rows.at(y - 1).front().first);
        }
      }
    }
  }
}

}  // namespace
}  // namespace zantu::kit
