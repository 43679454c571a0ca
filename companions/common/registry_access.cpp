#include "companions/common/registry_access.h"

#include <charconv>
#include <cstdint>
#include <limits>
#include <optional>
#include <system_error>
#include <vector>

#include "core/text.h"
#include "platform/files/user_folders.h"
#include "platform/profile/profile.h"

namespace quel {

namespace fs = std::filesystem;

namespace {

constexpr std::string_view kCompanyKey = "SOFTWARE\\Quellarion Software\\";

// The profile name and the section below it of a user path.
std::pair<std::string, std::string> ProfileAndSection(std::string_view key) {
  if (!StartsWithNoCase(key, kCompanyKey)) return {std::string(kDefaultProfileName), std::string(key)};
  const std::string_view rest = key.substr(kCompanyKey.size());
  const std::size_t separator = rest.find('\\');
  if (rest.empty()) return {std::string(kDefaultProfileName), std::string(key)};
  if (separator == std::string_view::npos) return {std::string(rest), {}};
  return {std::string(rest.substr(0, separator)), std::string(rest.substr(separator + 1))};
}

fs::path MachineFileOf(std::string_view profileName) {
  for (const fs::path& folder : SystemConfigFolders()) {
    const fs::path file = Profile::DefaultFile(kDefaultProfileCompany, profileName);
    const fs::path machine = folder / kDefaultProfileCompany / file.filename();
    std::error_code error;
    if (fs::is_regular_file(machine, error)) return machine;
  }
  return {};
}

std::string AtLeastThreeDigits(std::uint32_t number) {
  std::string text = std::to_string(number);
  if (text.size() < 3) text.insert(0, 3 - text.size(), '0');
  return text;
}

std::string HexOfBytes(const std::vector<unsigned char>& bytes) {
  constexpr char kDigits[] = "0123456789ABCDEF";
  std::string text;
  for (unsigned char byte : bytes) {
    text += kDigits[byte >> 4];
    text += kDigits[byte & 0x0F];
  }
  return text;
}

// The text a text-like value gives, its data with the terminating NUL.
std::optional<std::string> TextData(const ProfileValue& value) {
  if (const auto* text = std::get_if<std::string>(&value)) return *text + '\0';
  if (const auto* expandable = std::get_if<ProfileExpandableText>(&value)) return expandable->text + '\0';
  if (const auto* multi = std::get_if<ProfileMultiText>(&value)) {
    std::string data;
    for (const std::string& part : multi->texts) data += part + '\0';
    return data + '\0';
  }
  return std::nullopt;
}

std::optional<int> DwordOf(const RegistryArgument& value) {
  long long number = 0;
  if (const bool* flag = std::get_if<bool>(&value)) {
    number = *flag ? -1 : 0;
  } else if (const long long* whole = std::get_if<long long>(&value)) {
    number = *whole;
  } else {
    const std::string text = Trim(std::get<std::string>(value));
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    if (error != std::errc() || end != text.data() + text.size() || text.empty()) return std::nullopt;
  }
  if (number < std::numeric_limits<std::int32_t>::min() || number > std::numeric_limits<std::uint32_t>::max())
    return std::nullopt;
  return static_cast<int>(static_cast<std::uint32_t>(number));
}

std::string TextOf(const RegistryArgument& value) {
  if (const bool* flag = std::get_if<bool>(&value)) return *flag ? "True" : "False";
  if (const long long* whole = std::get_if<long long>(&value)) return std::to_string(*whole);
  return std::get<std::string>(value);
}

}  // namespace

RegistryKeyPlace PlaceOfRegistryKey(RegistryRoot root, std::string_view key) {
  const auto [profileName, section] = ProfileAndSection(key);
  if (root == RegistryRoot::CurrentUser) {
    return {Profile::DefaultFile(kDefaultProfileCompany, profileName), section, true};
  }
  if (root == RegistryRoot::LocalMachine) return {MachineFileOf(profileName), section, false};
  return {};
}

std::string GetRegValue(RegistryRoot root, std::string_view key, std::string_view valueName,
                        std::string_view defaultValue) {
  const RegistryKeyPlace place = PlaceOfRegistryKey(root, key);
  if (place.file.empty()) return std::string(defaultValue);
  const Profile store(place.file);
  const std::optional<ProfileValue> value = store.GetProfileValue(place.section, valueName);
  if (!value) return std::string(defaultValue);
  if (const int* dword = std::get_if<int>(&*value)) return AtLeastThreeDigits(static_cast<std::uint32_t>(*dword));
  if (const auto* bytes = std::get_if<std::vector<unsigned char>>(&*value)) {
    return bytes->size() > kRegReadBufferBytes ? std::string(defaultValue) : HexOfBytes(*bytes);
  }
  std::string data = TextData(*value).value_or(std::string(1, '\0'));
  if (data.size() > kRegReadBufferBytes) return std::string(defaultValue);
  data.pop_back();
  return data;
}

bool SetRegValue(RegistryRoot root, std::string_view key, std::string_view valueName, int valueType,
                 const RegistryArgument& value) {
  const RegistryKeyPlace place = PlaceOfRegistryKey(root, key);
  if (place.file.empty() || !place.writable) return false;
  Profile store(place.file);
  if (valueType == kRegDword) {
    const std::optional<int> dword = DwordOf(value);
    return dword && store.WriteProfileInt(place.section, valueName, *dword);
  }
  return store.WriteProfileString(place.section, valueName, TextOf(value));
}

bool DeleteRegKey(RegistryRoot root, std::string_view key) {
  const RegistryKeyPlace place = PlaceOfRegistryKey(root, key);
  if (place.file.empty() || !place.writable || place.section.empty()) return false;
  Profile store(place.file);
  if (!store.ListSubSections(place.section).empty()) return false;
  return store.DeleteSection(place.section);
}

}  // namespace quel
