// The calculator window's definition: its properties and its components, in
// creation order. Everything about where things are lives here.
#pragma once

#include <array>
#include <string_view>

#include "forms.h"

namespace zantu {

inline constexpr kit::FormDef kFrmMain = {
    .name = "frm_main",
    .caption = "zantu",
    .client_width = 260,
    .client_height = 170,
    .centred = true,
    .font = {.charset = kit::kShiftJisCharset, .height = -12, .name = "ＭＳ Ｐゴシック"},
};

inline constexpr kit::ControlDef kCbxJob = {
    .name = "cbx_job",
    .left = 144,
    .top = 38,
    .width = 106,
    .height = 20,
    .tab_order = 1,
    .drop_down_count = 12,
    .item_height = 12,
    .flat = true,
    .label = "class",
};
inline constexpr kit::ControlDef kEdtName = {
    .name = "edt_name",
    .left = 59,
    .top = 63,
    .width = 191,
    .height = 20,
    .tab_order = 0,
    .text = "edt_name",
    .label = "name",
};

// The pictures the hidden images hold.
inline constexpr const char* kSkinPicture = "skin";
inline constexpr const char* kEmblemPicture = "emblems";

// The skin holds one panel per calculation mode, each the whole face,
// stacked; the emblem picture one emblem per ID, stacked, each laid on the
// face at kEmblemRect.
inline constexpr kit::Rect kFaceRect = {0, 0, kFrmMain.client_width, kFrmMain.client_height};
inline constexpr kit::Rect kEmblemRect = {52, 91, 52 + 160, 91 + 64};

// The subtitle that each panel of the skin draws under the title, in words:
// panel 2 has its version on a line of its own.
inline constexpr std::array<std::string_view, 3> kModeSubtitles = {"forPSOeInII", "forPSOBB",
                                                                   "forPSOBB v1.13.3"};

// The window's outline: one pixel past the client area, because a region's
// right and bottom edges are exclusive.
inline constexpr kit::Rect kRegionRect = {0, 0, kFaceRect.right + 1, kFaceRect.bottom + 1};
inline constexpr int kRegionCorner = 11;

// A mouse area on the window's face, inclusive on all four edges.
struct HitArea {
  int left, top, right, bottom;
};
// Tested in this order; the first that holds the point wins.
inline constexpr HitArea kCloseArea = {239, 6, 251, 18};
inline constexpr HitArea kModeArea = {11, 3, 63, 19};
inline constexpr HitArea kMoveArea = {0, 3, 257, 22};

}  // namespace zantu
