// The settings reader on arbitrary file bytes: never a crash, and the value
// it takes is never longer than the system's buffer would hold.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "fuzz_check.h"
#include "ini_text.h"
#include "mode_settings.h"
#include "mode_text.h"
#include "scratch_folder.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace zantu;
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const std::string file = (ScratchFolder() / kSettingsFileName).string();
  PutFile(file, bytes);
  const int mode = ReadProcMode(file);

  const std::string value = ReadIniValue(bytes, kSettingsSection, kProcModeKey);
  FUZZ_CHECK(value.size() <= kIniValueMax);
  FUZZ_CHECK(mode == ProcModeFromText(value));
  if (value.empty()) FUZZ_CHECK(mode == kDefaultProcMode);
  return 0;
}
