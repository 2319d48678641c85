// The settings file in a web page: the text of one entry in the page's local
// storage, named after where "zantu.ini" would stand beside the page. The
// text is the file's bytes in code page 932, as Unicode, so that our own INI
// reader and editor work on it as on the file of the desktop programs.
#include <emscripten/emscripten.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "ansi_codepage.h"
#include "ini_text.h"
#include "mode_settings.h"
#include "mode_text.h"

namespace zantu {
namespace {

// JavaScript, which clang-format does not know.
// clang-format off
// 1 with *text and *length set (the caller frees *text), 0 when there is no
// such entry, -1 when the page may not use its storage at all.
EM_JS(int, StorageRead, (const char* name, char16_t** text, int* length), {
  let value;
  try {
    value = globalThis.localStorage.getItem(UTF8ToString(name));
  } catch (error) {
    return -1;
  }
  if (value === null) return 0;
  const units = _malloc(value.length * 2 + 2);
  for (let i = 0; i < value.length; ++i) HEAPU16[(units >> 1) + i] = value.charCodeAt(i);
  HEAPU32[text >> 2] = units;
  HEAP32[length >> 2] = value.length;
  return 1;
});

// Whether the storage took the text; it refuses when it is full or disabled.
EM_JS(int, StorageWrite, (const char* name, const char16_t* text, int length), {
  let value = "";
  for (let i = 0; i < length; i += 4096) {
    const end = Math.min(length, i + 4096);
    value += String.fromCharCode.apply(null, HEAPU16.subarray((text >> 1) + i, (text >> 1) + end));
  }
  try {
    globalThis.localStorage.setItem(UTF8ToString(name), value);
    return 1;
  } catch (error) {
    return 0;
  }
});

EM_JS(char*, PageFolderFileName, (const char* file), {
  const name = new URL(UTF8ToString(file), globalThis.location.href).href;
  const size = lengthBytesUTF8(name) + 1;
  const bytes = _malloc(size);
  stringToUTF8(name, bytes, size);
  return bytes;
});
// clang-format on

// The stored file's bytes; nullopt when the storage cannot be read, an empty
// file when there is none.
std::optional<std::string> ReadStored(const std::string& name) {
  char16_t* text = nullptr;
  int length = 0;
  const int found = StorageRead(name.c_str(), &text, &length);
  if (found < 0) return std::nullopt;
  if (found == 0) return std::string();
  std::string bytes = Utf16ToAnsi(std::u16string_view(text, static_cast<std::size_t>(length)));
  std::free(text);
  return bytes;
}

bool TryWrite(const std::string& name, int mode) {
  const std::optional<std::string> bytes = ReadStored(name);
  if (!bytes) return false;
  const std::optional<std::string> edited =
      SetIniValue(*bytes, kSettingsSection, kProcModeKey, ProcModeText(mode));
  if (!edited) return true;
  const std::u16string text = AnsiToUtf16(*edited);
  return StorageWrite(name.c_str(), text.data(), static_cast<int>(text.size())) != 0;
}

}  // namespace

std::string SettingsFileFullPath() {
  char* bytes = PageFolderFileName(kSettingsFileName);
  std::string name(bytes);
  std::free(bytes);
  return name;
}

int ReadProcMode(const std::string& ini_path) {
  const std::optional<std::string> bytes = ReadStored(ini_path);
  if (!bytes) return kDefaultProcMode;
  return ProcModeFromText(ReadIniValue(*bytes, kSettingsSection, kProcModeKey));
}

void WriteProcMode(const std::string& ini_path, int mode) {
  if (!TryWrite(ini_path, mode)) throw SettingsWriteError(WriteFailureMessage(ini_path));
}

}  // namespace zantu
