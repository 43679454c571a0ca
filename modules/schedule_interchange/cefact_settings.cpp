/*
 * Looks settings up in two steps: the program folder's initialisation file names the working
 * profile, and that name selects the current user's registry keys. The class keeps only the
 * program folder, so each call asks for the profile again. A missing value comes back as empty
 * text, which the style sheet lookup and the import option turn into a next place to look or a
 * default.
 */
#include "modules/schedule_interchange/cefact_settings.h"

#include "companions/common/companion_ini.h"
#include "companions/common/registry_access.h"
#include "core/text.h"

namespace quel::cefact {

namespace {
constexpr std::string_view kProfileRoot = "Software\\Quellarion Software\\";
constexpr std::string_view kImportOptionValue = "ImportUserFields";
}  // namespace

std::optional<bool> ParseImportOption(std::string_view stored) {
  if (stored.empty() || EqualsNoCase(stored, "True")) return true;
  if (EqualsNoCase(stored, "False")) return false;
  // An unknown text such as "1" gives no value, so a caller can tell it from a real choice.
  return std::nullopt;
}

std::string CefactSettings::GetWorkingKey() const {
  return ReadIni("RegPath", "WorkingKey", programFolder_ / "quellarion.ini", "");
}

std::string CefactSettings::OptionsKey() const {
  return std::string(kProfileRoot) + GetWorkingKey() + "\\Options";
}

std::string CefactSettings::ExchangeKey() const {
  return std::string(kProfileRoot) + GetWorkingKey() + "\\CEFACT";
}

std::string CefactSettings::GetPlansFolder() const {
  return GetRegValue(RegistryRoot::CurrentUser, OptionsKey(), "PlanPath", "");
}

std::string CefactSettings::GetGlobalOthersFolder() const {
  return GetRegValue(RegistryRoot::CurrentUser, OptionsKey(), "GlobalOthersPath", "");
}

std::filesystem::path CefactSettings::StyleSheetPath(std::string_view fileName) const {
  const std::string global = GetGlobalOthersFolder();
  // Once this folder is set the file is not tested for, and the two later places are not tried.
  if (!global.empty()) return std::filesystem::path(global) / fileName;
  const std::string user = GetRegValue(RegistryRoot::CurrentUser, OptionsKey(), "OtherPath", "");
  std::error_code error;
  // With the error code, a path that cannot be examined counts as no user copy instead of
  // throwing.
  if (!user.empty() && std::filesystem::is_regular_file(std::filesystem::path(user) / fileName, error))
    return std::filesystem::path(user) / fileName;
  return programFolder_ / "Others" / fileName;
}

std::string CefactSettings::ReadImportOptionText() const {
  return GetRegValue(RegistryRoot::CurrentUser, ExchangeKey(), kImportOptionValue, "");
}

bool CefactSettings::ReadDialogOption() const { return ReadImportOptionText() != "False"; }

bool CefactSettings::SaveImportOption(bool include) const {
  return SetRegValue(RegistryRoot::CurrentUser, ExchangeKey(), kImportOptionValue, kRegSz,
                     std::string(include ? "True" : "False"));
}

}  // namespace quel::cefact
