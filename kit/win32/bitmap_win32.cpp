// Pixels in DIB sections, and the pictures built into the executable.
#include <cstdint>
#include <cstring>
#include <new>
#include <span>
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

std::span<const std::uint8_t> BuiltInPicture(const char* name) {
  // A bitmap resource is the DIB itself, header, palette and pixels, in the
  // mapped executable: read in place, not loaded into a GDI bitmap.
  const HMODULE module = GetModuleHandleA(nullptr);
  const HRSRC found = FindResourceA(module, name, MAKEINTRESOURCEA(2));  // RT_BITMAP
  const HGLOBAL loaded = found ? LoadResource(module, found) : nullptr;
  const void* bytes = loaded ? LockResource(loaded) : nullptr;
  if (!bytes) throw std::runtime_error(std::string("picture not found: ") + name);
  return {static_cast<const std::uint8_t*>(bytes), SizeofResource(module, found)};
}

}  // namespace zantu::kit
