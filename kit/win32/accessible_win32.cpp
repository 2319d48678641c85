// The face in words for MSAA clients (Narrator, NVDA, JAWS): the form's
// client object is the system's own with one more child, a graphic named
// after the emblem whose value is the subtitle; a change is announced with
// EVENT_OBJECT_NAMECHANGE and EVENT_OBJECT_VALUECHANGE. And the labels of the
// controls, on the system's own objects for them.
#include "accessible_win32.h"

#include <oleacc.h>

#include <atomic>
#include <string>
#include <vector>

namespace zantu::kit {
namespace {

// Where a control keeps its label (see LabelControl).
constexpr wchar_t kLabelProperty[] = L"zantu.label";

std::wstring Wide(const std::string& utf8) {
  if (utf8.empty()) return {};
  const int length =
      MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), nullptr, 0);
  std::wstring wide(static_cast<size_t>(length), L'\0');
  MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), wide.data(), length);
  return wide;
}

HRESULT ReturnText(const std::wstring& text, BSTR* out) {
  if (!out) return E_INVALIDARG;
  *out = nullptr;
  if (text.empty()) return S_FALSE;
  *out = SysAllocStringLen(text.data(), static_cast<UINT>(text.size()));
  return *out ? S_OK : E_OUTOFMEMORY;
}

bool IsSelf(const VARIANT& child) {
  return child.vt == VT_I4 && child.lVal == CHILDID_SELF;
}

// (IAccessible is named by __uuidof: mingw-w64's oleacc import library links
// IID_IAccessible to a stub of code, not to the GUID.)

// Hands every call on to the system's own object for a window, but for what
// a subclass answers itself.
class ProxyAccessible : public IAccessible {
 public:
  explicit ProxyAccessible(IAccessible* inner) : inner_(inner) {}
  virtual ~ProxyAccessible() { inner_->Release(); }
  ProxyAccessible(const ProxyAccessible&) = delete;
  ProxyAccessible& operator=(const ProxyAccessible&) = delete;

  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override {
    if (!out) return E_POINTER;
    if (iid == IID_IUnknown || iid == IID_IDispatch || iid == __uuidof(IAccessible)) {
      *out = static_cast<IAccessible*>(this);
      AddRef();
      return S_OK;
    }
    return QueryOther(iid, out);
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return ++references_; }
  ULONG STDMETHODCALLTYPE Release() override {
    const ULONG left = --references_;
    if (left == 0) delete this;
    return left;
  }

  HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* count) override {
    return inner_->GetTypeInfoCount(count);
  }
  HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT index, LCID lcid, ITypeInfo** info) override {
    return inner_->GetTypeInfo(index, lcid, info);
  }
  HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID iid, LPOLESTR* names, UINT count, LCID lcid,
                                          DISPID* ids) override {
    return inner_->GetIDsOfNames(iid, names, count, lcid, ids);
  }
  HRESULT STDMETHODCALLTYPE Invoke(DISPID id, REFIID iid, LCID lcid, WORD flags, DISPPARAMS* params,
                                   VARIANT* result, EXCEPINFO* error, UINT* bad_arg) override {
    return inner_->Invoke(id, iid, lcid, flags, params, result, error, bad_arg);
  }

  HRESULT STDMETHODCALLTYPE get_accParent(IDispatch** parent) override {
    return inner_->get_accParent(parent);
  }
  HRESULT STDMETHODCALLTYPE get_accChildCount(LONG* count) override {
    return inner_->get_accChildCount(count);
  }
  HRESULT STDMETHODCALLTYPE get_accChild(VARIANT child, IDispatch** out) override {
    return inner_->get_accChild(child, out);
  }
  HRESULT STDMETHODCALLTYPE get_accName(VARIANT child, BSTR* out) override {
    return inner_->get_accName(child, out);
  }
  HRESULT STDMETHODCALLTYPE get_accValue(VARIANT child, BSTR* out) override {
    return inner_->get_accValue(child, out);
  }
  HRESULT STDMETHODCALLTYPE get_accDescription(VARIANT child, BSTR* out) override {
    return inner_->get_accDescription(child, out);
  }
  HRESULT STDMETHODCALLTYPE get_accRole(VARIANT child, VARIANT* out) override {
    return inner_->get_accRole(child, out);
  }
  HRESULT STDMETHODCALLTYPE get_accState(VARIANT child, VARIANT* out) override {
    return inner_->get_accState(child, out);
  }
  HRESULT STDMETHODCALLTYPE get_accHelp(VARIANT child, BSTR* out) override {
    return inner_->get_accHelp(child, out);
  }
  HRESULT STDMETHODCALLTYPE get_accHelpTopic(BSTR* file, VARIANT child, LONG* topic) override {
    return inner_->get_accHelpTopic(file, child, topic);
  }
  HRESULT STDMETHODCALLTYPE get_accKeyboardShortcut(VARIANT child, BSTR* out) override {
    return inner_->get_accKeyboardShortcut(child, out);
  }
  HRESULT STDMETHODCALLTYPE get_accFocus(VARIANT* out) override {
    return inner_->get_accFocus(out);
  }
  HRESULT STDMETHODCALLTYPE get_accSelection(VARIANT* out) override {
    return inner_->get_accSelection(out);
  }
  HRESULT STDMETHODCALLTYPE get_accDefaultAction(VARIANT child, BSTR* out) override {
    return inner_->get_accDefaultAction(child, out);
  }
  HRESULT STDMETHODCALLTYPE accSelect(LONG flags, VARIANT child) override {
    return inner_->accSelect(flags, child);
  }
  HRESULT STDMETHODCALLTYPE accLocation(LONG* left, LONG* top, LONG* width, LONG* height,
                                        VARIANT child) override {
    return inner_->accLocation(left, top, width, height, child);
  }
  HRESULT STDMETHODCALLTYPE accNavigate(LONG direction, VARIANT start, VARIANT* out) override {
    return inner_->accNavigate(direction, start, out);
  }
  HRESULT STDMETHODCALLTYPE accHitTest(LONG x, LONG y, VARIANT* out) override {
    return inner_->accHitTest(x, y, out);
  }
  HRESULT STDMETHODCALLTYPE accDoDefaultAction(VARIANT child) override {
    return inner_->accDoDefaultAction(child);
  }
  HRESULT STDMETHODCALLTYPE put_accName(VARIANT child, BSTR name) override {
    return inner_->put_accName(child, name);
  }
  HRESULT STDMETHODCALLTYPE put_accValue(VARIANT child, BSTR value) override {
    return inner_->put_accValue(child, value);
  }

 protected:
  // The enumeration of children that the system's objects offer, and their
  // window. Nothing else: an interface of the system's object that COM asks
  // for on its own (IMarshal) would send that object across instead.
  virtual HRESULT QueryOther(REFIID iid, void** out) {
    if (iid == IID_IEnumVARIANT || iid == IID_IOleWindow) return inner_->QueryInterface(iid, out);
    *out = nullptr;
    return E_NOINTERFACE;
  }

  IAccessible* inner_;

 private:
  std::atomic<ULONG> references_{1};
};

// A control's own object, named by its label.
class LabelledAccessible : public ProxyAccessible {
 public:
  LabelledAccessible(IAccessible* inner, std::wstring label)
      : ProxyAccessible(inner), label_(std::move(label)) {}

  HRESULT STDMETHODCALLTYPE get_accName(VARIANT child, BSTR* out) override {
    if (IsSelf(child)) return ReturnText(label_, out);
    return ProxyAccessible::get_accName(child, out);
  }

 private:
  std::wstring label_;
};

// The form's client area: the system's object for it, whose children are
// the controls' windows, with the face put first among them. The face is a
// simple element (a child ID, no object of its own) covering the client area
// under the controls.
class FormClientAccessible : public ProxyAccessible {
 public:
  FormClientAccessible(IAccessible* inner, Form::Impl& form)
      : ProxyAccessible(inner), form_(form) {}

  HRESULT STDMETHODCALLTYPE get_accChildCount(LONG* count) override {
    if (!count) return E_POINTER;
    *count = kFaceChildId + static_cast<LONG>(ChildWindows().size());
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE get_accChild(VARIANT child, IDispatch** out) override {
    if (!out) return E_POINTER;
    *out = nullptr;
    if (child.vt != VT_I4) return E_INVALIDARG;
    if (child.lVal == kFaceChildId) return S_FALSE;  // a simple element
    const std::vector<HWND> windows = ChildWindows();
    const LONG index = child.lVal - kFaceChildId - 1;
    if (index < 0 || index >= static_cast<LONG>(windows.size())) return E_INVALIDARG;
    return AccessibleObjectFromWindow(windows[static_cast<size_t>(index)], OBJID_WINDOW,
                                      IID_IDispatch, reinterpret_cast<void**>(out));
  }
  HRESULT STDMETHODCALLTYPE get_accName(VARIANT child, BSTR* out) override {
    if (IsFace(child)) return ReturnText(Wide(form_.owner.FaceIdName()), out);
    return ProxyAccessible::get_accName(child, out);
  }
  HRESULT STDMETHODCALLTYPE get_accValue(VARIANT child, BSTR* out) override {
    if (IsFace(child)) return ReturnText(Wide(form_.owner.FaceSubtitle()), out);
    return ProxyAccessible::get_accValue(child, out);
  }
  HRESULT STDMETHODCALLTYPE get_accDescription(VARIANT child, BSTR* out) override {
    if (IsFace(child)) return ReturnText({}, out);
    return ProxyAccessible::get_accDescription(child, out);
  }
  HRESULT STDMETHODCALLTYPE get_accRole(VARIANT child, VARIANT* out) override {
    if (!IsFace(child)) return ProxyAccessible::get_accRole(child, out);
    out->vt = VT_I4;
    out->lVal = ROLE_SYSTEM_GRAPHIC;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE get_accState(VARIANT child, VARIANT* out) override {
    if (!IsFace(child)) return ProxyAccessible::get_accState(child, out);
    out->vt = VT_I4;
    out->lVal = STATE_SYSTEM_READONLY | (IsWindowVisible(form_.hwnd) ? 0 : STATE_SYSTEM_INVISIBLE);
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE accLocation(LONG* left, LONG* top, LONG* width, LONG* height,
                                        VARIANT child) override {
    if (!IsFace(child)) return ProxyAccessible::accLocation(left, top, width, height, child);
    RECT client;
    GetClientRect(form_.hwnd, &client);
    MapWindowPoints(form_.hwnd, nullptr, reinterpret_cast<POINT*>(&client), 2);
    *left = client.left;
    *top = client.top;
    *width = client.right - client.left;
    *height = client.bottom - client.top;
    return S_OK;
  }
  // The face is wherever no control is.
  HRESULT STDMETHODCALLTYPE accHitTest(LONG x, LONG y, VARIANT* out) override {
    const HRESULT result = ProxyAccessible::accHitTest(x, y, out);
    if (result == S_OK && IsSelf(*out)) out->lVal = kFaceChildId;
    return result;
  }
  HRESULT STDMETHODCALLTYPE accNavigate(LONG direction, VARIANT start, VARIANT* out) override {
    if (IsSelf(start) && (direction == NAVDIR_FIRSTCHILD)) {
      out->vt = VT_I4;
      out->lVal = kFaceChildId;
      return S_OK;
    }
    if (IsFace(start)) return S_FALSE;  // no neighbours told: the list of children says it all
    return ProxyAccessible::accNavigate(direction, start, out);
  }

 protected:
  // The children are told by count and ID alone, not by the system's
  // enumeration, which knows nothing of the face.
  HRESULT QueryOther(REFIID, void** out) override {
    *out = nullptr;
    return E_NOINTERFACE;
  }

 private:
  static bool IsFace(const VARIANT& child) {
    return child.vt == VT_I4 && child.lVal == kFaceChildId;
  }

  std::vector<HWND> ChildWindows() const {
    std::vector<HWND> windows;
    for (HWND child = GetWindow(form_.hwnd, GW_CHILD); child;
         child = GetWindow(child, GW_HWNDNEXT)) {
      windows.push_back(child);
    }
    return windows;
  }

  Form::Impl& form_;
};

// Objects go to their client through COM: the thread that answers needs it.
// This is the window's own thread, whose message loop serves the calls.
bool ComReady() {
  static const bool ready = SUCCEEDED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED));
  return ready;
}

LRESULT Answer(IAccessible* object, WPARAM wparam) {
  const LRESULT result = LresultFromObject(__uuidof(IAccessible), wparam, object);
  object->Release();
  return result;
}

// A control's label and the procedure it had, kept with the control. The
// procedure put before it is a Unicode one whatever the control is, so
// that a character typed reaches the control as it was typed: through an
// ANSI procedure, Wine would split a double-byte character by the
// keyboard's code page.
struct Label {
  std::wstring text;
  WNDPROC next = nullptr;
};

LRESULT CALLBACK LabelledControlProc(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam) {
  auto* label = static_cast<Label*>(GetPropW(hwnd, kLabelProperty));
  if (!label) return DefWindowProcW(hwnd, message, wparam, lparam);
  const WNDPROC next = label->next;
  if (message == WM_GETOBJECT) {
    const auto object_id = static_cast<LONG>(lparam);
    IAccessible* inner = nullptr;
    if ((object_id == OBJID_CLIENT || object_id == OBJID_WINDOW) && ComReady() &&
        SUCCEEDED(CreateStdAccessibleObject(hwnd, object_id, __uuidof(IAccessible),
                                            reinterpret_cast<void**>(&inner)))) {
      return Answer(new LabelledAccessible(inner, label->text), wparam);
    }
  } else if (message == WM_NCDESTROY) {
    RemovePropW(hwnd, kLabelProperty);
    delete label;
  }
  return CallWindowProcW(next, hwnd, message, wparam, lparam);
}

}  // namespace

void LabelControl(HWND control, const char* label_utf8) {
  if (!control || !label_utf8 || !*label_utf8) return;
  auto* label = new Label{Wide(label_utf8)};
  if (!SetPropW(control, kLabelProperty, label)) {
    delete label;
    return;
  }
  label->next = reinterpret_cast<WNDPROC>(
      SetWindowLongPtrW(control, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(LabelledControlProc)));
}

bool AnswerGetObject(Form::Impl& form, WPARAM wparam, LPARAM lparam, LRESULT& result) {
  if (static_cast<LONG>(lparam) != OBJID_CLIENT || !ComReady()) return false;
  IAccessible* inner = nullptr;
  if (FAILED(CreateStdAccessibleObject(form.hwnd, OBJID_CLIENT, __uuidof(IAccessible),
                                       reinterpret_cast<void**>(&inner)))) {
    return false;
  }
  result = Answer(new FormClientAccessible(inner, form), wparam);
  return true;
}

void Form::ShowFaceWords(bool id_name_changed, bool subtitle_changed) {
  const HWND hwnd = impl_->hwnd;
  if (!hwnd) return;
  if (id_name_changed) NotifyWinEvent(EVENT_OBJECT_NAMECHANGE, hwnd, OBJID_CLIENT, kFaceChildId);
  if (subtitle_changed) NotifyWinEvent(EVENT_OBJECT_VALUECHANGE, hwnd, OBJID_CLIENT, kFaceChildId);
}

}  // namespace zantu::kit
