// The borderless form: a popup window whose procedure hands each message to
// one small method of Form::Impl.
#include <windowsx.h>

#include <stdexcept>
#include <string>

#include "accessible_win32.h"
#include "forms_win32.h"
#include "resource.h"
#include "win32_text.h"

namespace zantu::kit {
namespace {

LRESULT CALLBACK FormProc(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam) {
  if (message == WM_NCCREATE) {
    auto* impl = static_cast<Form::Impl*>(reinterpret_cast<CREATESTRUCTW*>(lparam)->lpCreateParams);
    impl->hwnd = hwnd;
    SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(impl));
  }
  auto* impl = reinterpret_cast<Form::Impl*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
  if (!impl) return DefWindowProcW(hwnd, message, wparam, lparam);
  return impl->HandleMessage(message, wparam, lparam);
}

// VCL names a form's window class after the form's class: "T" and its name.
std::wstring RegisterFormClass(const FormDef& def) {
  std::wstring class_name = L"T" + Widen(def.name, CP_UTF8);
  HINSTANCE instance = GetModuleHandleW(nullptr);
  WNDCLASSEXW existing{};
  existing.cbSize = sizeof(existing);
  if (GetClassInfoExW(instance, class_name.c_str(), &existing)) return class_name;
  WNDCLASSEXW window_class{};
  window_class.cbSize = sizeof(window_class);
  window_class.lpfnWndProc = FormProc;
  window_class.hInstance = instance;
  window_class.hIcon = LoadIconW(instance, MAKEINTRESOURCEW(IDI_ZANTU));
  window_class.hIconSm = static_cast<HICON>(LoadImageW(instance, MAKEINTRESOURCEW(IDI_ZANTU),
                                                       IMAGE_ICON, GetSystemMetrics(SM_CXSMICON),
                                                       GetSystemMetrics(SM_CYSMICON), 0));
  window_class.hCursor = LoadCursorW(nullptr, MAKEINTRESOURCEW(32512));  // IDC_ARROW
  window_class.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
  window_class.lpszClassName = class_name.c_str();
  if (!RegisterClassExW(&window_class)) throw std::runtime_error("RegisterClassEx failed");
  return class_name;
}

unsigned ShiftFromKeys(WPARAM keys) {
  unsigned shift = kShiftNone;
  if (keys & MK_SHIFT) shift |= kShiftShift;
  if (keys & MK_CONTROL) shift |= kShiftCtrl;
  if (GetKeyState(VK_MENU) < 0) shift |= kShiftAlt;
  if (keys & MK_LBUTTON) shift |= kShiftLeft;
  if (keys & MK_RBUTTON) shift |= kShiftRight;
  if (keys & MK_MBUTTON) shift |= kShiftMiddle;
  return shift;
}

}  // namespace

Form::Impl::Impl(Form& owner_form, const FormDef& def) : owner(owner_form) {
  constexpr DWORD kStyle = WS_POPUP | WS_CLIPCHILDREN;
  RECT frame = {0, 0, def.client_width, def.client_height};
  AdjustWindowRectEx(&frame, kStyle, FALSE, 0);
  const int width = frame.right - frame.left;
  const int height = frame.bottom - frame.top;
  int x = CW_USEDEFAULT, y = CW_USEDEFAULT;
  if (def.centred) {
    x = (GetSystemMetrics(SM_CXSCREEN) - width) / 2;
    y = (GetSystemMetrics(SM_CYSCREEN) - height) / 2;
  }
  const std::wstring class_name = RegisterFormClass(def);
  const std::wstring caption = Widen(def.caption, CP_UTF8);
  if (!CreateWindowExW(0, class_name.c_str(), caption.c_str(), kStyle, x, y, width, height, nullptr,
                       nullptr, GetModuleHandleW(nullptr), this)) {
    throw std::runtime_error("CreateWindowEx failed");
  }
  // The face name is Japanese: given in UTF-16, it is found under every code
  // page, not only under the one of the charset the font asks for.
  const std::wstring face = Widen(def.font.name, CP_UTF8);
  font = CreateFontW(def.font.height, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE,
                     static_cast<DWORD>(def.font.charset), OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS,
                     DEFAULT_QUALITY, DEFAULT_PITCH | FF_DONTCARE, face.c_str());
  SendMessageW(hwnd, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
}

Form::Impl::~Impl() {
  if (hwnd) {
    // The owner is half gone by now: let the window die without it.
    SetWindowLongPtrW(hwnd, GWLP_USERDATA, 0);
    DestroyWindow(hwnd);
    OnNcDestroy();
  }
  if (font) DeleteObject(font);
}

LRESULT Form::Impl::HandleMessage(UINT message, WPARAM wparam, LPARAM lparam) {
  switch (message) {
    case WM_PAINT:
      OnPaint();
      return 0;
    case WM_LBUTTONDOWN:
      OnMouseDown(MouseButton::kLeft, wparam, lparam);
      return 0;
    case WM_RBUTTONDOWN:
      OnMouseDown(MouseButton::kRight, wparam, lparam);
      return 0;
    case WM_MBUTTONDOWN:
      OnMouseDown(MouseButton::kMiddle, wparam, lparam);
      return 0;
    case WM_COMMAND:
      OnCommand(wparam, lparam);
      return 0;
    case WM_ACTIVATE:
      OnActivate(wparam);
      return 0;
    case WM_SETFOCUS:
      OnSetFocus();
      return 0;
    case WM_CLOSE:
      // Closed from outside (Alt+F4, the task bar): end as the close mark does.
      Application::Instance().Terminate();
      return 0;
    case WM_GETOBJECT:
      if (LRESULT answer; AnswerGetObject(*this, wparam, lparam, answer)) return answer;
      break;
    case WM_NCDESTROY:
      OnNcDestroy();
      break;
  }
  return DefWindowProcW(hwnd, message, wparam, lparam);
}

void Form::Impl::OnPaint() {
  PAINTSTRUCT paint;
  paint_dc = BeginPaint(hwnd, &paint);
  Application::Instance().Dispatch(owner.OnPaint);
  paint_dc = nullptr;
  EndPaint(hwnd, &paint);
}

void Form::Impl::OnMouseDown(MouseButton button, WPARAM wparam, LPARAM lparam) {
  const unsigned shift = ShiftFromKeys(wparam);
  const int x = GET_X_LPARAM(lparam);
  const int y = GET_Y_LPARAM(lparam);
  Application::Instance().Dispatch([&] {
    if (owner.OnMouseDown) owner.OnMouseDown(button, shift, x, y);
  });
}

void Form::Impl::OnCommand(WPARAM wparam, LPARAM lparam) {
  const HWND sender = reinterpret_cast<HWND>(lparam);
  for (Control* control : owner.Controls()) {
    const Control::Impl& impl = control->impl();
    if (impl.hwnd == sender && impl.change_code == HIWORD(wparam) && impl.on_change) {
      Application::Instance().Dispatch(*impl.on_change);
      return;
    }
  }
}

// A plain window, unlike a dialog, forgets which control had the focus when
// it is deactivated; keep it, and hand it back on return.
void Form::Impl::OnActivate(WPARAM wparam) {
  if (LOWORD(wparam) == WA_INACTIVE) {
    const HWND focus = GetFocus();
    if (focus && IsChild(hwnd, focus)) last_focus = focus;
  } else if (!HIWORD(wparam)) {
    if (const HWND target = FocusTarget()) SetFocus(target);
  }
}

void Form::Impl::OnSetFocus() {
  if (const HWND target = FocusTarget()) SetFocus(target);
}

void Form::Impl::OnNcDestroy() {
  hwnd = nullptr;
  last_focus = nullptr;
  // The controls went with the window.
  for (Control* control : owner.Controls()) control->impl().hwnd = nullptr;
}

HWND Form::Impl::FocusTarget() const {
  if (last_focus && IsWindowVisible(last_focus) && IsWindowEnabled(last_focus)) return last_focus;
  Control* const first = owner.FirstFocusableControl();
  return first ? first->impl().hwnd : nullptr;
}

Form::Form(const FormDef& def) : def_(def), impl_(std::make_unique<Impl>(*this, def)) {}

Form::~Form() = default;

void Form::Repaint() {
  // Straight onto the window, not through WM_PAINT, which waits for the
  // message loop.
  if (!impl_->hwnd || impl_->paint_dc) return;
  impl_->paint_dc = GetDC(impl_->hwnd);
  Application::Instance().Dispatch(OnPaint);
  ReleaseDC(impl_->hwnd, impl_->paint_dc);
  impl_->paint_dc = nullptr;
}

void Form::Draw(int x, int y, const Bitmap& bitmap) {
  const PixelStore& store = bitmap.Store();
  if (!impl_->paint_dc || !store.dc) return;
  // The pixels were written by the CPU; GDI must not hold older work on them.
  GdiFlush();
  BitBlt(impl_->paint_dc, x, y, bitmap.Width(), bitmap.Height(), store.dc, 0, 0, SRCCOPY);
}

void Form::SetRoundRectRegion(const Rect& rect, int ellipse_width, int ellipse_height) {
  const HRGN region = CreateRoundRectRgn(rect.left, rect.top, rect.right, rect.bottom,
                                         ellipse_width, ellipse_height);
  // Once set, the region belongs to the system.
  if (region && !SetWindowRgn(impl_->hwnd, region, TRUE)) DeleteObject(region);
}

void Form::ReleaseCapture() {
  ::ReleaseCapture();
}

void Form::BeginMove() {
  // SC_MOVE with HTCAPTION in the low bits: a move as if by the caption,
  // following the pointer until the button comes up.
  constexpr WPARAM kMoveByCaption = 0xF012;
  SendMessageW(impl_->hwnd, WM_SYSCOMMAND, kMoveByCaption, 0);
}

}  // namespace zantu::kit
