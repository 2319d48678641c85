#include <emscripten/html5.h>

#include <algorithm>
#include <string>

#include "forms_web.h"
#include "page_web.h"
#include "round_rect_region.h"

namespace zantu::kit {
namespace {

// The band of the region that holds row y, if any.
const Rect* BandOf(const std::vector<Rect>& region, int y) {
  for (const Rect& band : region) {
    if (y >= band.top && y < band.bottom) return &band;
  }
  return nullptr;
}

bool InRegion(const Form::Impl& impl, int x, int y) {
  if (!impl.shaped) return true;
  const Rect* band = BandOf(impl.region, y);
  return band && x >= band->left && x < band->right;
}

// Clears the pixels of a drawing at x, y, `width` wide, that lie outside the
// region. (A clip path on the window would cut it the same, but the browser
// paints one as a mask, which held back the first face by some tens of ms.)
void ClearOutside(const std::vector<Rect>& region, int x, int y, int width,
                  std::vector<std::uint32_t>& pixels) {
  const int height = width > 0 ? static_cast<int>(pixels.size()) / width : 0;
  for (int row = 0; row < height; ++row) {
    const Rect* band = BandOf(region, y + row);
    const int left = band ? std::clamp(band->left - x, 0, width) : width;
    const int right = band ? std::clamp(band->right - x, left, width) : width;
    const auto line = pixels.begin() + static_cast<std::ptrdiff_t>(row) * width;
    std::fill(line, line + left, 0u);
    std::fill(line + right, line + width, 0u);
  }
}

MouseButton ButtonOf(const EmscriptenMouseEvent& event) {
  switch (event.button) {
    case 1:
      return MouseButton::kMiddle;
    case 2:
      return MouseButton::kRight;
    default:
      return MouseButton::kLeft;
  }
}

unsigned ShiftOf(const EmscriptenMouseEvent& event) {
  unsigned shift = kShiftNone;
  if (event.shiftKey) shift |= kShiftShift;
  if (event.altKey) shift |= kShiftAlt;
  if (event.ctrlKey) shift |= kShiftCtrl;
  if (event.buttons & 1) shift |= kShiftLeft;
  if (event.buttons & 2) shift |= kShiftRight;
  if (event.buttons & 4) shift |= kShiftMiddle;
  return shift;
}

// A press on the face at x, y of the form, the pointer at client_x,
// client_y of the page; whether the window takes it (a clear corner is not
// the window's: a press there is the page's).
EM_BOOL Press(Form& form, MouseButton button, unsigned shift, int client_x, int client_y, int x,
              int y) {
  Form::Impl& impl = form.impl();
  if (!InRegion(impl, x, y)) return EM_FALSE;
  impl.press_x = client_x;
  impl.press_y = client_y;
  Application::Instance().Dispatch([&] {
    if (form.OnMouseDown) form.OnMouseDown(button, shift, x, y);
  });
  return EM_TRUE;
}

void Follow(Form::Impl& impl, int client_x, int client_y) {
  page::MoveWindow(impl.id.c_str(), client_x - impl.grab_x, client_y - impl.grab_y);
}

void StopFollowing(Form& form);

EM_BOOL OnFaceMouseDown(int, const EmscriptenMouseEvent* event, void* data) {
  // Taken: the name box keeps the focus, and no text is selected.
  return Press(*static_cast<Form*>(data), ButtonOf(*event), ShiftOf(*event), event->clientX,
               event->clientY, event->targetX, event->targetY);
}

EM_BOOL OnPageMouseMove(int, const EmscriptenMouseEvent* event, void* data) {
  Form::Impl& impl = static_cast<Form*>(data)->impl();
  if (!impl.following) return EM_FALSE;
  if (event->buttons == 0) {
    StopFollowing(*static_cast<Form*>(data));
    return EM_FALSE;
  }
  Follow(impl, event->clientX, event->clientY);
  return EM_TRUE;
}

EM_BOOL OnPageMouseUp(int, const EmscriptenMouseEvent*, void* data) {
  StopFollowing(*static_cast<Form*>(data));
  return EM_FALSE;
}

// A finger on a touch screen is the left button: it presses where it lands
// and drags the window by the title band.
EM_BOOL OnFaceTouchStart(int, const EmscriptenTouchEvent* event, void* data) {
  if (event->numTouches != 1) return EM_FALSE;
  const EmscriptenTouchPoint& touch = event->touches[0];
  // Taken: no mouse events follow to press a second time.
  return Press(*static_cast<Form*>(data), MouseButton::kLeft, kShiftLeft, touch.clientX,
               touch.clientY, touch.targetX, touch.targetY);
}

EM_BOOL OnPageTouchMove(int, const EmscriptenTouchEvent* event, void* data) {
  Form::Impl& impl = static_cast<Form*>(data)->impl();
  if (!impl.following || event->numTouches < 1) return EM_FALSE;
  Follow(impl, event->touches[0].clientX, event->touches[0].clientY);
  return EM_TRUE;
}

EM_BOOL OnPageTouchEnd(int, const EmscriptenTouchEvent*, void* data) {
  StopFollowing(*static_cast<Form*>(data));
  return EM_FALSE;
}

// The window hears the pointer all over the page while it follows it, and
// only then: before a drag there is nothing to hear, and nothing to set up
// as the page starts.
void HearPage(Form& form, bool hear) {
  const char* const page = EMSCRIPTEN_EVENT_TARGET_DOCUMENT;
  emscripten_set_mousemove_callback(page, &form, EM_TRUE, hear ? OnPageMouseMove : nullptr);
  emscripten_set_mouseup_callback(page, &form, EM_TRUE, hear ? OnPageMouseUp : nullptr);
  emscripten_set_touchmove_callback(page, &form, EM_TRUE, hear ? OnPageTouchMove : nullptr);
  emscripten_set_touchend_callback(page, &form, EM_TRUE, hear ? OnPageTouchEnd : nullptr);
  emscripten_set_touchcancel_callback(page, &form, EM_TRUE, hear ? OnPageTouchEnd : nullptr);
}

void StartFollowing(Form& form) {
  if (form.impl().following) return;
  form.impl().following = true;
  HearPage(form, true);
}

void StopFollowing(Form& form) {
  if (!form.impl().following) return;
  form.impl().following = false;
  HearPage(form, false);
}

}  // namespace

Form::Form(const FormDef& def) : def_(def), impl_(std::make_unique<Impl>()) {
  impl_->id = std::string("zantu-") + def.name;
  impl_->face_id = impl_->id + "-face";
  // The form's font first, then its fallback, then whatever Japanese
  // sans-serif the system has.
  const std::string fonts =
      std::string("\"") + def.font.name + "\", " + kFallbackFontFamily + ", sans-serif";
  page::AddWindow(impl_->id.c_str(), def.caption, def.client_width, def.client_height, def.centred,
                  fonts.c_str(), def.font.PixelSize());
  emscripten_set_mousedown_callback(("#" + impl_->face_id).c_str(), this, EM_TRUE, OnFaceMouseDown);
  emscripten_set_touchstart_callback(("#" + impl_->face_id).c_str(), this, EM_TRUE,
                                     OnFaceTouchStart);
  page::WatchStorage(&OnSettingsChange);
}

Form::~Form() = default;

void Form::Repaint() {
  // The canvas keeps what is drawn on it; it is painted only when the form
  // asks, and at once.
  Application::Instance().Dispatch(OnPaint);
}

namespace {

// Puts a drawing of the last drawn place on the canvas.
void Put(Form::Impl& impl, const std::vector<std::uint32_t>& from) {
  // 0xFFRRGGBB in, the bytes R, G, B, A out; turned here, in compiled code,
  // rather than pixel by pixel in the page's script, which at start-up runs
  // uncompiled.
  std::vector<std::uint32_t>& to = impl.canvas_pixels;
  to.resize(from.size());
  for (std::size_t i = 0; i < from.size(); ++i) {
    const std::uint32_t c = from[i];
    to[i] = 0xff000000u | (c & 0xffu) << 16 | (c & 0xff00u) | (c >> 16 & 0xffu);
  }
  if (impl.shaped) ClearOutside(impl.region, impl.drawn_x, impl.drawn_y, impl.drawn_width, to);
  page::PutPixels(impl.face_id.c_str(), impl.drawn_x, impl.drawn_y, impl.drawn_width,
                  impl.drawn_height, to.data());
}

}  // namespace

void Form::Draw(int x, int y, const Bitmap& bitmap) {
  Impl& impl = *impl_;
  // A waiting drawing of another place goes first; one of the same place is
  // drawn over whole.
  if (!impl.waiting.empty() &&
      (x != impl.drawn_x || y != impl.drawn_y || bitmap.Width() != impl.drawn_width ||
       bitmap.Height() != impl.drawn_height)) {
    Put(impl, impl.waiting);
  }
  impl.drawn_x = x, impl.drawn_y = y;
  impl.drawn_width = bitmap.Width(), impl.drawn_height = bitmap.Height();
  if (impl.shown) {
    Put(impl, bitmap.Store().pixels);
  } else {
    impl.waiting = bitmap.Store().pixels;
  }
}

void ShowForm(Form& form) {
  Form::Impl& impl = form.impl();
  if (!impl.waiting.empty()) {
    Put(impl, impl.waiting);
    impl.waiting = {};
  }
  impl.shown = true;
  page::Show(impl.id.c_str());
}

void Form::SetRoundRectRegion(const Rect& rect, int ellipse_width, int ellipse_height) {
  impl_->region = RoundRectRegion(rect, ellipse_width, ellipse_height);
  impl_->shaped = true;
  // What the face shows already takes the new shape.
  if (impl_->drawn_width > 0) Repaint();
}

void Form::ReleaseCapture() {
  StopFollowing(*this);
}

void Form::BeginMove() {
  StartFollowing(*this);
  impl_->grab_x = impl_->press_x - page::WindowLeft(impl_->id.c_str());
  impl_->grab_y = impl_->press_y - page::WindowTop(impl_->id.c_str());
}

}  // namespace zantu::kit
