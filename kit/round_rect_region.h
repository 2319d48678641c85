// A rounded rectangle as a list of rectangles, made pixel for pixel the way
// Windows' CreateRoundRectRgn makes it, for front ends that shape a window
// themselves.
#pragma once

#include <vector>

#include "bitmap.h"

namespace zantu::kit {

// The rounded rectangle `rect` (corners may come in either order) with
// corners rounded by an ellipse of width x height, as rectangles from top to
// bottom, one per band of rows that share their left and right edges. As with
// Windows, the region stops one pixel short of `rect`'s right and bottom
// edges, and an ellipse narrower or lower than 2 pixels leaves the corners
// square.
std::vector<Rect> RoundRectRegion(const Rect& rect, int ellipse_width, int ellipse_height);

}  // namespace zantu::kit
