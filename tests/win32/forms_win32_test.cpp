// The Win32 front end as the calculator window uses it: built from the real
// form definition, checked through what Windows itself reports about the
// windows. Needs a display (under Wine: DISPLAY set, an X server running).
#include <windows.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "forms.h"
#include "forms_win32.h"
#include "zantu_main_form.h"

namespace zantu::kit {
namespace {

// The two controls, created in the order of the form definition: the class
// list first, although the name box comes first in tab order.
struct CalculatorForm : Form {
  CalculatorForm() : Form(kFrmMain), cbx_job(*this, kCbxJob), edt_name(*this, kEdtName) {}
  // Members are built in the order they are declared, so cbx_job has to stay above edt_name: the
  // tab order test relies on the class list being created first.
  ComboBox cbx_job;
  Edit edt_name;
};

// The test framework builds a new fixture for each test, so the application exists before the test
// body makes its form and is destroyed after that form has gone.
class FormsWin32Test : public ::testing::Test {
 protected:
  static HWND Hwnd(Form& form) { return form.impl().hwnd; }
  static HWND Hwnd(Control& control) { return control.impl().hwnd; }

  // Where a child window sits, in its parent's client pixels.
  static RECT ClientRectOf(HWND child) {
    RECT rect;
    GetWindowRect(child, &rect);
    // A RECT is laid out as two POINTs, hence the count of 2. The null source window means screen
    // coordinates, which is what GetWindowRect gives.
    MapWindowPoints(nullptr, GetParent(child), reinterpret_cast<POINT*>(&rect), 2);
    return rect;
  }

  // Declared before application_, which takes it in its initialiser.
  int argc_ = 0;
  Application application_{argc_, nullptr};
};

TEST_F(FormsWin32Test, WindowAndControlsSitWhereTheDefinitionPutsThem) {
  CalculatorForm form;
  RECT client;
  GetClientRect(Hwnd(form), &client);
  // A client rectangle starts at 0, 0, so its right and bottom are the width and height.
  EXPECT_EQ(client.right, 260);
  EXPECT_EQ(client.bottom, 170);
  RECT window;
  GetWindowRect(Hwnd(form), &window);
  // Centred by the client size, with no allowance for a frame: on a 1024 by 768 screen the window
  // belongs at 382, 299.
  EXPECT_EQ(window.left, (GetSystemMetrics(SM_CXSCREEN) - 260) / 2);
  EXPECT_EQ(window.top, (GetSystemMetrics(SM_CYSCREEN) - 170) / 2);

  const struct {
    const char* name;
    HWND hwnd;
    const ControlDef& def;
  } controls[] = {{"edt_name", Hwnd(form.edt_name), kEdtName},
                  {"cbx_job", Hwnd(form.cbx_job), kCbxJob}};
  for (const auto& control : controls) {
    SCOPED_TRACE(control.name);
    // For a drop-down list this is the closed box, without its list.
    const RECT rect = ClientRectOf(control.hwnd);
    EXPECT_EQ(rect.left, control.def.left);
    EXPECT_EQ(rect.top, control.def.top);
    EXPECT_EQ(rect.right - rect.left, control.def.width);
    EXPECT_EQ(rect.bottom - rect.top, control.def.height);
  }
}

TEST_F(FormsWin32Test, TabOrderFollowsTheDefinitionNotTheOrderOfCreation) {
  CalculatorForm form;
  // A null starting control asks for the first tab stop. Windows walks the child windows in their
  // z-order, which need not be the order they were created in.
  const HWND first = GetNextDlgTabItem(Hwnd(form), nullptr, FALSE);
  EXPECT_EQ(first, Hwnd(form.edt_name));
  EXPECT_EQ(GetNextDlgTabItem(Hwnd(form), first, FALSE), Hwnd(form.cbx_job));
  EXPECT_EQ(form.impl().FocusTarget(), Hwnd(form.edt_name));
}

TEST_F(FormsWin32Test, DroppedListShowsTwelveRowsOfTwelvePixels) {
  CalculatorForm form;
  for (std::string_view job : {"HUmar", "HUnewearl", "HUcast", "HUcaseal", "RAmar", "RAmarl",
                               "RAcast", "RAcaseal", "FOmar", "FOmarl", "FOnewm", "FOnewearl"}) {
    form.cbx_job.Add(job);
  }
  ShowWindow(Hwnd(form), SW_SHOWNA);
  SendMessageA(Hwnd(form.cbx_job), CB_SHOWDROPDOWN, TRUE, 0);
  COMBOBOXINFO info{};
  // GetComboBoxInfo fails unless the size is filled in beforehand.
  info.cbSize = sizeof(info);
  ASSERT_TRUE(GetComboBoxInfo(Hwnd(form.cbx_job), &info));
  // The dropped list is a window of its own, so the row height is asked of it and not of the combo
  // box.
  const LRESULT row = SendMessageA(info.hwndList, LB_GETITEMHEIGHT, 0, 0);
  RECT list;
  GetClientRect(info.hwndList, &list);
  EXPECT_EQ(row, 12);
  // Whole-number division: a client height of 144 gives 12 rows, and up to 11 spare pixels would
  // still pass.
  EXPECT_EQ(list.bottom / row, 12) << "list client height " << list.bottom;
  SendMessageA(Hwnd(form.cbx_job), CB_SHOWDROPDOWN, FALSE, 0);
}

TEST_F(FormsWin32Test, ControlsTakeTheFormsShiftJisGothicFont) {
  CalculatorForm form;
  for (HWND control : {Hwnd(form.edt_name), Hwnd(form.cbx_job)}) {
    const auto font = reinterpret_cast<HFONT>(SendMessageW(control, WM_GETFONT, 0, 0));
    LOGFONTW logical{};
    ASSERT_EQ(GetObjectW(font, sizeof(logical), &logical), static_cast<int>(sizeof(logical)));
    // A negative height asks for characters 12 pixels high, leaving out the internal leading; a
    // positive one would mean the height of the whole cell.
    EXPECT_EQ(logical.lfHeight, -12);
    EXPECT_EQ(logical.lfCharSet, SHIFTJIS_CHARSET);
    EXPECT_STREQ(logical.lfFaceName, L"ＭＳ Ｐゴシック");
  }
}

TEST_F(FormsWin32Test, RegionCoversTheClientAreaWithRoundedCorners) {
  CalculatorForm form;
  form.SetRoundRectRegion(kRegionRect, kRegionCorner, kRegionCorner);
  // GetWindowRgn copies into a region that already exists, so an empty one is made to receive it.
  // It returns ERROR if the window has no region.
  const HRGN region = CreateRectRgn(0, 0, 0, 0);
  ASSERT_NE(GetWindowRgn(Hwnd(form), region), ERROR);
  const struct {
    int x, y;
    bool inside;
  } points[] = {
      {0, 0, false},    {259, 0, false},   {0, 169, false}, {259, 169, false},  // corners
      {130, 0, true},   {0, 85, true},     {259, 85, true}, {130, 169, true},   // edges
      {260, 85, false}, {130, 170, false},                                      // past them
      {5, 5, true},     {254, 164, true},
  };
  for (const auto& point : points) {
    EXPECT_EQ(PtInRegion(region, point.x, point.y) != 0, point.inside)
        << point.x << ", " << point.y;
  }
  // The copy belongs to the test, not to the window.
  DeleteObject(region);
}

TEST_F(FormsWin32Test, RepaintPutsWhatPaintDrawsOnTheWindowAtOnce) {
  CalculatorForm form;
  ShowWindow(Hwnd(form), SW_SHOWNA);
  Bitmap face(260, 170);
  // The bitmap is captured by reference, so pixels set later are what the next paint draws.
  form.OnPaint = [&] { form.Draw(0, 0, face); };
  // Flushes the paint that showing the window left pending, while the face is still unfilled, so
  // the colours checked below have to come from Repaint.
  UpdateWindow(Hwnd(form));
  for (int y = 0; y < face.Height(); ++y) {
    for (int x = 0; x < face.Width(); ++x) face.Row(y)[x] = 0x123456;
  }
  // One odd pixel off the centre shows up swapped axes or a flipped picture: upside down, it would
  // land on row 69.
  face.Row(100)[30] = 0xABCDEF;
  form.Repaint();
  // No messages are processed between Repaint and these reads, so the colours are there only if
  // the painting was finished before Repaint returned.
  const HDC dc = GetDC(Hwnd(form));
  EXPECT_EQ(GetPixel(dc, 10, 10), RGB(0x12, 0x34, 0x56));
  EXPECT_EQ(GetPixel(dc, 30, 100), RGB(0xAB, 0xCD, 0xEF));
  ReleaseDC(Hwnd(form), dc);
}

// The pictures as the resource holds them, read without GDI: an 8-bit DIB,
// rows bottom to top, each padded to four bytes, colours from its palette
// made opaque.
std::vector<std::uint32_t> DecodeBitmapResource(const char* name, int& width, int& height) {
  const HRSRC found = FindResourceA(nullptr, name, MAKEINTRESOURCEA(2));  // RT_BITMAP
  if (!found) return {};
  const auto* data = static_cast<const unsigned char*>(LockResource(LoadResource(nullptr, found)));
  BITMAPINFOHEADER header;
  std::memcpy(&header, data, sizeof(header));
  if (header.biBitCount != 8 || header.biCompression != BI_RGB) return {};
  width = header.biWidth;
  height = header.biHeight;
  // Zero colours used means the full palette of an 8-bit picture.
  const DWORD colours = header.biClrUsed ? header.biClrUsed : 256;
  const unsigned char* palette = data + header.biSize;
  const unsigned char* rows = palette + colours * 4;
  // Rounds up to a multiple of four: a width of 5 takes 8 bytes a row.
  const int stride = (width + 3) / 4 * 4;
  std::vector<std::uint32_t> pixels(static_cast<size_t>(width) * height);
  for (int y = 0; y < height; ++y) {
    const unsigned char* row = rows + static_cast<size_t>(height - 1 - y) * stride;
    for (int x = 0; x < width; ++x) {
      const unsigned char* bgr = palette + row[x] * 4;
      // Palette entries lie in the order blue, green, red, unused.
      pixels[static_cast<size_t>(y) * width + x] =
          0xff000000u | bgr[2] << 16 | bgr[1] << 8 | bgr[0];
    }
  }
  return pixels;
}

TEST_F(FormsWin32Test, PicturesLoadPixelForPixelFromTheResources) {
  for (const char* name : {kSkinPicture, kEmblemPicture}) {
    SCOPED_TRACE(name);
    int width = 0, height = 0;
    const std::vector<std::uint32_t> expected = DecodeBitmapResource(name, width, height);
    // An empty result means the resource was missing or in another format; going on would compare
    // no pixels and pass.
    ASSERT_FALSE(expected.empty());
    const Picture picture = Picture::Read(BuiltInPicture(name), name);
    ASSERT_EQ(picture.Width(), width);
    ASSERT_EQ(picture.Height(), height);
    // Mismatches are counted so that a wrong picture gives one failure, not one for each pixel.
    int wrong = 0;
    for (int y = 0; y < height; ++y) {
      for (int x = 0; x < width; ++x) {
        if (picture.Palette()[picture.Row(y)[x]] != expected[static_cast<size_t>(y) * width + x])
          ++wrong;
      }
    }
    EXPECT_EQ(wrong, 0);
  }
}

TEST_F(FormsWin32Test, MouseDownReportsButtonModifiersAndPoint) {
  CalculatorForm form;
  MouseButton button{};
  unsigned shift = 0;
  int x = 0, y = 0;
  form.OnMouseDown = [&](MouseButton b, unsigned s, int px, int py) {
    button = b, shift = s, x = px, y = py;
  };
  const struct {
    UINT message;
    WPARAM keys;
    MouseButton button;
    unsigned shift;
  } presses[] = {
      {WM_LBUTTONDOWN, MK_LBUTTON, MouseButton::kLeft, kShiftLeft},
      {WM_RBUTTONDOWN, MK_RBUTTON | MK_SHIFT, MouseButton::kRight, kShiftRight | kShiftShift},
      {WM_MBUTTONDOWN, MK_MBUTTON | MK_CONTROL, MouseButton::kMiddle, kShiftMiddle | kShiftCtrl},
  };
  for (const auto& press : presses) {
    SCOPED_TRACE(press.message);
    // The point travels as x in the low word and y in the high word. SendMessage returns only
    // after the window has handled the press, so the results can be checked straight away.
    SendMessageA(Hwnd(form), press.message, press.keys, MAKELPARAM(251, 18));
    EXPECT_EQ(button, press.button);
    EXPECT_EQ(shift, press.shift);
    EXPECT_EQ(x, 251);
    EXPECT_EQ(y, 18);
  }
}

TEST_F(FormsWin32Test, TypingAndChoosingRunTheChangeEvents) {
  CalculatorForm form;
  std::vector<std::string> names;
  std::vector<int> rows;
  form.edt_name.OnChange = [&] { names.push_back(form.edt_name.Text()); };
  form.cbx_job.OnChange = [&] { rows.push_back(form.cbx_job.ItemIndex()); };
  form.cbx_job.Add("HUmar");
  form.cbx_job.Add("HUnewearl");
  form.cbx_job.SetItemIndex(0);
  form.edt_name.SetText("");
  // Drops whatever SetText reported, leaving only what the typing causes.
  names.clear();
  EXPECT_TRUE(rows.empty()) << "choosing a row from the program is no change by the user";

  SendMessageA(Hwnd(form.edt_name), WM_CHAR, 'A', 1);
  SendMessageA(Hwnd(form.edt_name), WM_CHAR, 'b', 1);
  SendMessageA(Hwnd(form.edt_name), WM_CHAR, VK_BACK, 1);
  EXPECT_EQ(names, (std::vector<std::string>{"A", "Ab", "A"}));

  // The down arrow moves from row 0, chosen above, to row 1 and must report it once.
  SendMessageA(Hwnd(form.cbx_job), WM_KEYDOWN, VK_DOWN, 0);
  EXPECT_EQ(rows, std::vector<int>{1});
}

// An input method hands over a Japanese character as one wide WM_CHAR; the
// message loop must deliver it to the edit box whole, and the box give it
// in code page 932.
TEST_F(FormsWin32Test, DoubleByteCharacterReachesTheEditBoxWhole) {
  CalculatorForm form;
  std::string typed;
  form.edt_name.SetText("");
  // Set after the text is cleared, so that only the posted character can fill `typed`.
  form.edt_name.OnChange = [&] { typed = form.edt_name.Text(); };
  PostMessageW(Hwnd(form.edt_name), WM_CHAR, 0x3042, 1);  // あ
  application_.Terminate();  // the quit comes after what was posted before it
  application_.Run(form);
  EXPECT_EQ(typed, "\x82\xA0");
}

TEST_F(FormsWin32Test, HidingTheFocusedControlPassesTheFocusOn) {
  CalculatorForm form;
  ShowWindow(Hwnd(form), SW_SHOWNORMAL);
  SetFocus(Hwnd(form.cbx_job));
  // Without this, the last check could pass because the name box had held the focus all along.
  ASSERT_EQ(GetFocus(), Hwnd(form.cbx_job));
  form.cbx_job.SetVisible(false);
  EXPECT_FALSE(IsWindowVisible(Hwnd(form.cbx_job)));
  EXPECT_EQ(GetFocus(), Hwnd(form.edt_name));
}

}  // namespace
}  // namespace zantu::kit
