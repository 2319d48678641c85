// The calculator window's definition: its properties and its components, in
// creation order. Everything about where things are lives here.
#pragma once

#include "kit/forms.h"

namespace zantu {

inline constexpr kit::FormDef kFrmMain = {
    .name = "frm_main",
    .caption = "zantu",
    .client_width = 260,
    .client_height = 170,
    .centred = true,
    .font = {.charset = kit::kShiftJisCharset, .height = -12, .name = "ＭＳ Ｐゴシック"},
};

inline constexpr kit::ControlDef kImgBase = {
    .name = "img_base", .left = 4, .top = 4, .width = 29, .height = 29};
inline constexpr kit::ControlDef kImgId = {
    .name = "img_id", .left = 40, .top = 4, .width = 29, .height = 29};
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
};
inline constexpr kit::ControlDef kEdtName = {
    .name = "edt_name",
    .left = 59,
    .top = 63,
    .width = 191,
    .height = 20,
    .tab_order = 0,
    .text = "edt_name",
};

// The pictures the hidden images hold.
inline constexpr const char* kSkinPicture = "skin";
inline constexpr const char* kEmblemPicture = "emblems";

// The skin holds one panel per calculation mode, stacked; the emblem picture
// one emblem per ID, stacked.
inline constexpr int kPanelHeight = 170;
inline constexpr int kPanelCount = 3;
inline constexpr kit::Rect kFaceRect = {0, 0, 260, 170};
inline constexpr int kEmblemWidth = 160;
inline constexpr int kEmblemHeight = 64;
inline constexpr kit::Rect kEmblemRect = {52, 91, 212, 155};

// The window's outline: one pixel past the client area, because a region's
// right and bottom edges are exclusive.
inline constexpr kit::Rect kRegionRect = {0, 0, 261, 171};
inline constexpr int kRegionCorner = 11;

// Mouse areas on the window's face, inclusive on all four edges, tested in
// this order; the first that holds the point wins.
struct HitArea {
  int left, top, right, bottom;
};
inline constexpr HitArea kCloseArea = {239, 6, 251, 18};
inline constexpr HitArea kModeArea = {11, 3, 63, 19};
inline constexpr HitArea kMoveArea = {0, 3, 257, 22};

}  // namespace zantu
