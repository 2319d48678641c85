// The few things the web front end asks of the page itself, each a small
// JavaScript function (page_web.cpp). Elements are named by their id; text is
// UTF-8 unless it says UTF-16.
#pragma once

#include <cstdint>

// C names, because the page calls into the program by name.
namespace zantu::kit::page {
extern "C" {

// Called by the page when the user changed a control, with the `on_change`
// the control was added with (controls_web.cpp).
void ZantuWebChanged(void* on_change);

void SetTitle(const char* title);
// A window of width x height at the page's centre (or its top left corner),
// hidden until Show; its face is the canvas `id`-face.
void AddWindow(const char* id, const char* caption, int width, int height, bool centred,
               const char* font_family, int font_px);
void Show(const char* id);
// Takes the window off the page, and shows in its place the one control that
// brings it back as it was.
void HideWindow(const char* id);
// `pixels` hold the bytes R, G, B, A of each pixel in turn, as a canvas does;
// where A is 0 the page shows through.
void PutPixels(const char* canvas_id, int x, int y, int width, int height,
               const std::uint32_t* pixels);
int WindowLeft(const char* id);
int WindowTop(const char* id);
// Moves the window, kept within what the visitor sees of the page.
void MoveWindow(const char* id, int left, int top);

// A control in the window, before the element `before_id` (at the end for
// ""); `on_change` is handed back to ZantuWebChanged whenever the user
// changes it.
void AddInput(const char* window_id, const char* id, int left, int top, int width, int height,
              const char* before_id, bool flat, void* on_change);
void AddSelect(const char* window_id, const char* id, int left, int top, int width, int height,
               const char* before_id, bool flat, void* on_change);
// Gives the control the value the page's address names for it
// (?name=...&class=..., a class by its name); whether that changed it.
bool ApplyLink(const char* id);
// Runs `on_change` whenever another page of the same site changes its stored
// settings (another tab of the page, say), and once as it starts to listen,
// when the page is first idle after its first face.
void WatchStorage(void* on_change);
void SetVisible(const char* id, bool visible);
bool Visible(const char* id);
void Focus(const char* id);
bool HasFocus(const char* id);
// The input's text in UTF-16: its length, then the units into `out`.
int InputLength(const char* id);
void ReadInput(const char* id, char16_t* out, int length);
void SetInput(const char* id, const char16_t* text, int length);
void ClearSelect(const char* id);
void AddOption(const char* id, const char* text);
int SelectedIndex(const char* id);
void SetSelectedIndex(const char* id, int index);

// A modal message box over the page.
void ShowMessage(const char* title, const char* text);

}  // extern "C"
}  // namespace zantu::kit::page
