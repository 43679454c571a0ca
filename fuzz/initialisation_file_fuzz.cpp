// The initialisation file quellarion.ini: any text is read key by key, a
// key is set in it, and the data folder it names is found.
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz/fuzz_targets.h"
#include "platform/profile/ini_file.h"
#include "platform/profile/initialisation_file.h"

namespace quel {
namespace {

// Looks up the same keys in two ways: free functions work on the raw text in memory, while an
// InitialisationFile works on the same bytes written to disk. Both then set a key under Options
// and read it back. The values found are discarded, so an input shows a fault only by crashing or
// hanging, not by a wrong answer.
struct IniKey {
  std::string_view section;
  std::string_view key;
};

// The last pair has an empty section name, which tries the lookup with no section named.
constexpr IniKey kKeys[] = {{"ApplicationDataFolder", "FolderName"},
                            {"ApplicationDataFolder", "Folder"},
                            {"Options", "Language"},
                            {"", "x"}};

}  // namespace

void FuzzInitialisationFile(std::span<const std::uint8_t> input) {
  const std::string_view text(reinterpret_cast<const char*>(input.data()), input.size());
  const std::filesystem::path file = WriteFuzzFile("quellarion.ini", input);
  InitialisationFile ini(file, file.parent_path() / "installed" / "quellarion.ini");
  for (const IniKey& key : kKeys) {
    (void)FindIniLineValue(text, key.section, key.key);
    (void)ini.GetIniString(key.section, key.key, "default");
  }
  (void)GetAppDataFolder(ini, file.parent_path(), true);
  // The changed text comes back as a new string; the input view stays as it was.
  const std::string changed = SetIniLineValue(text, "Options", "Fuzzed", "on");
  (void)FindIniLineValue(changed, "Options", "Fuzzed");
  ini.WriteIniString("Options", "Written", "1");
  (void)ini.GetIniString("Options", "Written", "");
}

std::vector<std::string> InitialisationFileSeeds() {
  std::string text = SetIniLineValue("", "ApplicationDataFolder", "FolderName", "Quellarion8");
  text = SetIniLineValue(text, "Options", "Language", "en");
  // Here C goes into a section that already exists and ends the text.
  return {text, SetIniLineValue("; comment\r\n[Options]\r\nA=1\r\n\r\n[Other]\r\nB = two\r\n", "Other", "C", "3")};
}

}  // namespace quel
