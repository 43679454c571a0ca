#include "companions/common/companion_ini.h"

#include "core/prompt.h"
#include "core/text.h"
#include "platform/files/user_folders.h"
#include "platform/profile/initialisation_file.h"
#include "platform/profile/profile.h"

namespace quel {

namespace fs = std::filesystem;

namespace {

fs::path NormalisedIniPath(const fs::path& file) {
  if (EqualsNoCase(file.filename().string(), kIniFileName)) return file.parent_path() / kIniFileName;
  return file;
}

InitialisationFile CompanionIniFile(const fs::path& file) {
  const fs::path installed = NormalisedIniPath(file);
  return InitialisationFile(UserIniCopy(installed), installed);
}

}  // namespace

fs::path CompanionProgramFolder(const fs::path& companionFolder) {
  fs::path folder = companionFolder;
  if (!folder.empty() && !folder.has_filename()) folder = folder.parent_path();
  if (EqualsNoCase(folder.filename().string(), "RiskRegister")) return folder.parent_path();
  return folder;
}

fs::path UserIniCopy(const fs::path& installedFile) {
  return ConfigHome() / kDefaultProfileCompany / NormalisedIniPath(installedFile).filename();
}

std::string ReadIni(std::string_view section, std::string_view key, const fs::path& file,
                    std::string_view defaultValue) {
  std::string value = CompanionIniFile(file).GetIniString(section, key, "");
  if (Utf16Length(value) > kIniValueMaxLength) value = Utf16Left(value, kIniValueMaxLength);
  return value.empty() ? std::string(defaultValue) : value;
}

bool WriteIni(std::string_view section, std::string_view key, std::string_view value, const fs::path& file) {
  CompanionIniFile(file).WriteIniString(section, key, value);
  return true;
}

std::string GetRegPath(const fs::path& programFolder, IPrompt& prompt) {
  const std::string workingKey = ReadIni("RegPath", "WorkingKey", programFolder / kIniFileName, "");
  if (!workingKey.empty()) return "SOFTWARE\\Quellarion Software\\" + workingKey;
  PromptRequest request;
  request.text = "No working key in 'Quellarion.ini' file.";
  request.buttons = PromptButtons::Ok;
  request.icon = PromptIcon::Warning;
  prompt.Ask(request);
  return {};
}

}  // namespace quel
