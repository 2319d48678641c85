// The calculator window as a screen reader on Windows reads it: through
// oleacc, as Narrator and NVDA do (AccessibleObjectFromWindow, the children,
// accName, accValue), with the window events they listen to. The real form
// in this process, and the program itself in another; needs a display
// (under Wine: an X server).
#include <windows.h>

#include <oleacc.h>

#include <gtest/gtest.h>

#include <iostream>
#include <string>
#include <utility>
#include <vector>

#include "accessible_win32.h"
#include "forms_win32.h"
#include "settings_folder.h"
#include "zantu_main.h"

namespace zantu {
namespace {

// What a client asks of an object: a text property, as UTF-8, of the
// object itself or of one of its simple children.
using TextGetter = HRESULT (STDMETHODCALLTYPE IAccessible::*)(VARIANT, BSTR*);

std::string Utf8(const wchar_t* text, int length) {
  if (length <= 0) return {};
  const int size = WideCharToMultiByte(CP_UTF8, 0, text, length, nullptr, 0, nullptr, nullptr);
  std::string utf8(static_cast<size_t>(size), '\0');
  WideCharToMultiByte(CP_UTF8, 0, text, length, utf8.data(), size, nullptr, nullptr);
  return utf8;
}

VARIANT Child(LONG id) {
  VARIANT child;
  VariantInit(&child);
  child.vt = VT_I4;
  child.lVal = id;
  return child;
}

std::string Ask(IAccessible* object, TextGetter getter, LONG child = CHILDID_SELF) {
  BSTR text = nullptr;
  if (FAILED((object->*getter)(Child(child), &text)) || !text) return {};
  std::string utf8 = Utf8(text, static_cast<int>(SysStringLen(text)));
  SysFreeString(text);
  return utf8;
}

LONG Role(IAccessible* object, LONG child = CHILDID_SELF) {
  VARIANT role;
  VariantInit(&role);
  if (FAILED(object->get_accRole(Child(child), &role)) || role.vt != VT_I4) return -1;
  return role.lVal;
}

IAccessible* ObjectOf(HWND hwnd, LONG object_id) {
  IAccessible* object = nullptr;
  EXPECT_HRESULT_SUCCEEDED(AccessibleObjectFromWindow(hwnd, static_cast<DWORD>(object_id),
                                                      __uuidof(IAccessible),
                                                      reinterpret_cast<void**>(&object)));
  return object;
}

// One line of a tree as a screen reader sees it: role, name, value.
struct Entry {
  LONG role;
  std::string name;
  std::string value;
  bool operator==(const Entry&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Entry& entry) {
  return out << "{role " << entry.role << ", '" << entry.name << "', '" << entry.value << "'}";
}

// The children of the window's client area, in order: simple elements
// asked of the parent, objects of their own (the controls' windows) asked
// of themselves.
std::vector<Entry> ChildrenOf(IAccessible* parent) {
  LONG count = 0;
  EXPECT_HRESULT_SUCCEEDED(parent->get_accChildCount(&count));
  std::vector<VARIANT> children(static_cast<size_t>(count));
  LONG got = 0;
  EXPECT_HRESULT_SUCCEEDED(AccessibleChildren(parent, 0, count, children.data(), &got));
  std::vector<Entry> entries;
  for (LONG i = 0; i < got; ++i) {
    VARIANT& child = children[static_cast<size_t>(i)];
    if (child.vt == VT_I4) {
      entries.push_back({Role(parent, child.lVal),
                         Ask(parent, &IAccessible::get_accName, child.lVal),
                         Ask(parent, &IAccessible::get_accValue, child.lVal)});
    } else if (child.vt == VT_DISPATCH) {
      IAccessible* object = nullptr;
      if (child.pdispVal && SUCCEEDED(child.pdispVal->QueryInterface(
                                __uuidof(IAccessible), reinterpret_cast<void**>(&object)))) {
        entries.push_back({Role(object), Ask(object, &IAccessible::get_accName),
                           Ask(object, &IAccessible::get_accValue)});
        object->Release();
      }
    }
    VariantClear(&child);
  }
  return entries;
}

// The tree's lines, for the log.
void Print(const char* when, const std::vector<Entry>& entries) {
  std::cout << "the client area's children " << when << ":\n";
  for (const Entry& entry : entries) std::cout << "  " << entry << "\n";
}

// The events a screen reader hears from this process, out of context: they
// come through the message queue, and are heard once it is pumped.
std::vector<std::pair<DWORD, LONG>> heard;

void CALLBACK Hear(HWINEVENTHOOK, DWORD event, HWND, LONG object_id, LONG child, DWORD, DWORD) {
  if (object_id == OBJID_CLIENT) heard.emplace_back(event, child);
}

void Pump() {
  MSG message;
  while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
}

// What a screen reader reads of a calculator window in mode 2, as a user
// types "Sonic" and presses the title, and what it hears: the same checks
// for the window in this process and for the program in another.
void ReadWhileTyping(HWND form, HWND name_box, HWND class_list, DWORD process) {
  heard.clear();
  const HWINEVENTHOOK hook = SetWinEventHook(EVENT_OBJECT_NAMECHANGE, EVENT_OBJECT_VALUECHANGE,
                                             nullptr, Hear, process, 0, WINEVENT_OUTOFCONTEXT);
  ASSERT_NE(hook, nullptr);
  IAccessible* client = ObjectOf(form, OBJID_CLIENT);
  ASSERT_NE(client, nullptr);

  // The face first, then the controls' windows in tab order, each named by
  // its label.
  std::vector<Entry> children = ChildrenOf(client);
  Print("at the start", children);
  ASSERT_EQ(children.size(), 3u);
  EXPECT_EQ(children[0], (Entry{ROLE_SYSTEM_GRAPHIC, "", "forPSOBB v1.13.3"}));
  EXPECT_EQ(children[1].name, "name");
  EXPECT_EQ(children[2].name, "class");
  // The controls' client objects, which the focus lands on, carry the
  // labels too; the rest of what they tell (role, value) is the system's.
  for (const auto& [hwnd, label] : {std::pair{name_box, "name"}, std::pair{class_list, "class"}}) {
    IAccessible* object = ObjectOf(hwnd, OBJID_CLIENT);
    ASSERT_NE(object, nullptr);
    EXPECT_EQ(Ask(object, &IAccessible::get_accName), label);
    object->Release();
  }

  // Typing: "Sonic" of the class HUmar is BLUEFULL in mode 2. Each new name
  // on the face is announced as the face's name change; no change of the
  // subtitle is.
  Pump();
  heard.clear();
  for (wchar_t c : std::wstring(L"Sonic")) SendMessageW(name_box, WM_CHAR, c, 1);
  Pump();
  children = ChildrenOf(client);
  Print("after typing 'Sonic'", children);
  EXPECT_EQ(children[0], (Entry{ROLE_SYSTEM_GRAPHIC, "BLUEFULL", "forPSOBB v1.13.3"}));
  EXPECT_FALSE(heard.empty());
  for (const auto& [event, child] : heard) {
    EXPECT_EQ(event, static_cast<DWORD>(EVENT_OBJECT_NAMECHANGE));
    EXPECT_EQ(child, kit::kFaceChildId);
  }

  // A press on the title: mode 0, whose ID of "Sonic" is YELLOWBOZE; the new
  // subtitle is the face's value change.
  heard.clear();
  SendMessageW(form, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(30, 10));
  SendMessageW(form, WM_LBUTTONUP, 0, MAKELPARAM(30, 10));
  Pump();
  children = ChildrenOf(client);
  Print("after a title press", children);
  EXPECT_EQ(children[0], (Entry{ROLE_SYSTEM_GRAPHIC, "YELLOWBOZE", "forPSOeInII"}));
  const std::vector<std::pair<DWORD, LONG>> both = {{EVENT_OBJECT_NAMECHANGE, kit::kFaceChildId},
                                                    {EVENT_OBJECT_VALUECHANGE, kit::kFaceChildId}};
  EXPECT_EQ(heard, both);

  // Hit testing the middle of the face finds the face.
  RECT window;
  GetWindowRect(form, &window);
  VARIANT hit;
  VariantInit(&hit);
  EXPECT_HRESULT_SUCCEEDED(client->accHitTest(window.left + 130, window.top + 120, &hit));
  EXPECT_EQ(hit.vt, VT_I4);
  EXPECT_EQ(hit.lVal, kit::kFaceChildId);
  client->Release();
  UnhookWinEvent(hook);
}

class AccessibleWin32Test : public SettingsFolderTest {
 protected:
  void SetUp() override {
    SettingsFolderTest::SetUp();
    ASSERT_HRESULT_SUCCEEDED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED));
  }
  void TearDown() override {
    CoUninitialize();
    SettingsFolderTest::TearDown();
  }
};

// The window of this process, through the same calls a screen reader makes.
TEST_F(AccessibleWin32Test, WindowInThisProcess) {
  int argc = 0;
  kit::Application application(argc, nullptr);
  Tfrm_main form(File());  // no settings file: mode 2
  const HWND hwnd = form.impl().hwnd;
  ShowWindow(hwnd, SW_SHOWNOACTIVATE);
  ReadWhileTyping(hwnd, form.edt_name.impl().hwnd, form.cbx_job.impl().hwnd, GetCurrentProcessId());
}

// The program itself, as a screen reader reads it: from another process,
// its objects brought over by COM. A copy in the test's folder, where it
// keeps its zantu.ini.
TEST_F(AccessibleWin32Test, ProgramReadFromAnotherProcess) {
  std::string program = (dir_ / "zantu.exe").string();
  ASSERT_TRUE(CopyFileA(ZANTU_PROGRAM, program.c_str(), FALSE)) << ZANTU_PROGRAM;
  STARTUPINFOA startup{};
  startup.cb = sizeof(startup);
  PROCESS_INFORMATION started{};
  ASSERT_TRUE(CreateProcessA(program.c_str(), nullptr, nullptr, nullptr, FALSE, 0, nullptr,
                             dir_.string().c_str(), &startup, &started));
  // Its window, once it waits for input.
  WaitForInputIdle(started.hProcess, 30000);
  HWND form = nullptr;
  for (int tries = 0; tries < 300 && !form; ++tries) {
    HWND found = nullptr;
    while ((found = FindWindowExA(nullptr, found, "Tfrm_main", "zantu"))) {
      DWORD owner = 0;
      GetWindowThreadProcessId(found, &owner);
      if (owner == started.dwProcessId && IsWindowVisible(found)) form = found;
    }
    if (!form) WaitForSingleObject(started.hProcess, 100);  // or until it ends
  }
  if (form) {
    ReadWhileTyping(form, FindWindowExA(form, nullptr, "Edit", nullptr),
                    FindWindowExA(form, nullptr, "ComboBox", nullptr), started.dwProcessId);
  } else {
    ADD_FAILURE() << "no window of " << program;
  }
  TerminateProcess(started.hProcess, 0);
  WaitForSingleObject(started.hProcess, 10000);
  CloseHandle(started.hThread);
  CloseHandle(started.hProcess);
}

}  // namespace
}  // namespace zantu
