// Pixels in DIB sections, and the pictures built into the executable.
#include <cstring>
#include <new>
#include <stdexcept>
#include <string>

#include "bitmap.h"
#include "forms_win32.h"

namespace zantu::kit {
namespace {

BITMAPINFO TopDown32(int width, int height) {
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof(info.bmiHeader);
  info.bmiHeader.biWidth = width;
  info.bmiHeader.biHeight = -height;  // negative: first row on top
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  return info;
}

}  // namespace

void PixelStoreDeleter::operator()(PixelStore* store) const {
  if (store->dc) {
    SelectObject(store->dc, store->old_bitmap);
    DeleteDC(store->dc);
  }
  if (store->bitmap) DeleteObject(store->bitmap);
  delete store;
}

PixelStore* NewPixelStore(int width, int height, std::uint32_t** bits) {
  auto* store = new PixelStore;
  *bits = nullptr;
  // GDI makes no bitmap without pixels; an empty one needs no memory anyway.
  if (width == 0 || height == 0) return store;
  const BITMAPINFO info = TopDown32(width, height);
  void* pixels = nullptr;
  store->bitmap = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &pixels, nullptr, 0);
  store->dc = CreateCompatibleDC(nullptr);
  if (!store->bitmap || !store->dc) {
    PixelStoreDeleter()(store);
    throw std::bad_alloc();
  }
  store->old_bitmap = SelectObject(store->dc, store->bitmap);
  std::memset(pixels, 0, static_cast<size_t>(width) * height * 4);
  *bits = static_cast<std::uint32_t*>(pixels);
  return store;
}

Bitmap LoadPicture(const char* name) {
  // As a DIB section the picture keeps its own palette, so the conversion to
  // 32 bits below maps every index to exactly the colour the file gives it.
  auto* loaded = static_cast<HBITMAP>(
      LoadImageA(GetModuleHandleA(nullptr), name, IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION));
  if (!loaded) throw std::runtime_error(std::string("picture not found: ") + name);
  BITMAP header{};
  GetObjectA(loaded, sizeof(header), &header);
  const int height = header.bmHeight < 0 ? -header.bmHeight : header.bmHeight;
  Bitmap picture(header.bmWidth, height);
  BITMAPINFO info = TopDown32(picture.Width(), picture.Height());
  const int rows = GetDIBits(picture.Store().dc, loaded, 0, static_cast<UINT>(height),
                             picture.Row(0), &info, DIB_RGB_COLORS);
  DeleteObject(loaded);
  if (rows != height) throw std::runtime_error(std::string("picture unreadable: ") + name);
  return picture;
}

}  // namespace zantu::kit
