#include "platform/profile/registry_values.h"

#include <system_error>

#include "core/application_context.h"
#include "core/resource_strings.h"
#include "core/string_ids.h"
#include "core/text.h"
#include "platform/profile/profile.h"
#include "platform/string_ids.h"
#include "platform/files/user_folders.h"

namespace quel {

namespace fs = std::filesystem;

namespace {

constexpr long long kUserBufferBytes = 520;
constexpr long long kMachineBufferBytes = 500;

// The profile section of a registry key path.
std::string SectionOfKey(std::string_view key) {
  const std::string ownKey =
      "Software\\" + std::string(kDefaultProfileCompany) + "\\" + std::string(kDefaultProfileName);
  if (!StartsWithNoCase(key, ownKey)) return std::string(key);
  std::string_view rest = key.substr(ownKey.size());
  if (rest.empty()) return {};
  if (rest.front() != '\\') return std::string(key);
  return std::string(rest.substr(1));
}

std::string ReadLimited(const Profile& profile, std::string_view key, std::string_view valueName,
                        std::string_view defaultValue, long long bufferBytes) {
  const std::string section = SectionOfKey(key);
  // A value of another type is no text value.
  const std::string missing = "\x01";
  const std::string value = profile.GetProfileString(section, valueName, missing);
  if (value == missing) return std::string(defaultValue);
  if ((Utf16Length(value) + 1LL) * 2 > bufferBytes) return std::string(defaultValue);
  return value;
}

void ShowRegistryError(ApplicationContext& context, unsigned int message) {
  PromptRequest request;
  request.text = LoadResString(message);
  request.caption = LoadResString(kStrProductName);
  request.icon = PromptIcon::Error;
  context.Prompt().Ask(request);
}

}  // namespace

fs::path MachineProfileFile() {
  for (const fs::path& folder : SystemConfigFolders()) {
    fs::path file = folder / kDefaultProfileCompany / (std::string(kDefaultProfileName) + ".ini");
    std::error_code error;
    if (fs::is_regular_file(file, error)) return file;
  }
  return {};
}

std::string GetUserRegString(const Profile& profile, std::string_view key, std::string_view valueName,
                             std::string_view defaultValue) {
  return ReadLimited(profile, key, valueName, defaultValue, kUserBufferBytes);
}

std::string GetMachineRegString(std::string_view key, std::string_view valueName, std::string_view defaultValue) {
  const fs::path file = MachineProfileFile();
  if (file.empty()) return std::string(defaultValue);
  const Profile machine(file);
  return ReadLimited(machine, key, valueName, defaultValue, kMachineBufferBytes);
}

bool MachineRegKeyExists(std::string_view key) {
  const fs::path file = MachineProfileFile();
  if (file.empty()) return false;
  const Profile machine(file);
  const std::string section = SectionOfKey(key);
  return machine.SectionExists(section);
}

bool SetRegString(ApplicationContext& context, std::string_view key, std::string_view valueName,
                  std::string_view text, bool machineWide) {
  Profile* profile = context.GetProfile();
  if (!machineWide && profile != nullptr && profile->WriteProfileString(SectionOfKey(key), valueName, text))
    return true;
  ShowRegistryError(context, kStrCouldNotOpenRegistry);
  ShowRegistryError(context, kStrCouldNotWriteRegistry);
  return false;
}

}  // namespace quel
