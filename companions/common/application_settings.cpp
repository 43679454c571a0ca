#include "companions/common/application_settings.h"

#include "platform/files/user_folders.h"
#include "platform/profile/profile.h"

namespace quel {

namespace {
std::string SectionOf(std::string_view application, std::string_view section) {
  std::string name(application);
  if (!section.empty()) name += '\\' + std::string(section);
  return name;
}
}  // namespace

ApplicationSettings::ApplicationSettings() : ApplicationSettings(DefaultFile()) {}
ApplicationSettings::ApplicationSettings(const std::filesystem::path& file) : store_(std::make_unique<Profile>(file)) {}
ApplicationSettings::~ApplicationSettings() = default;

std::filesystem::path ApplicationSettings::DefaultFile() {
  return ConfigHome() / kDefaultProfileCompany / "Application Settings.ini";
}

std::string ApplicationSettings::GetSetting(std::string_view application, std::string_view section,
                                            std::string_view key, std::string_view defaultValue) const {
  return store_->GetProfileString(SectionOf(application, section), key, defaultValue);
}

bool ApplicationSettings::SaveSetting(std::string_view application, std::string_view section,
                                      std::string_view key, std::string_view value) {
  return store_->WriteProfileString(SectionOf(application, section), key, value);
}

bool ApplicationSettings::SaveSettings(std::string_view application, std::string_view section,
                                       const std::vector<std::pair<std::string, std::string>>& values) {
  ProfileWriteBatch batch(store_.get());
  const std::string name = SectionOf(application, section);
  bool written = true;
  for (const auto& [key, value] : values) written = store_->WriteProfileString(name, key, value) && written;
  return batch.End() && written;
}

bool ApplicationSettings::DeleteSetting(std::string_view application, std::string_view section,
                                        std::string_view key) {
  if (key.empty()) return store_->DeleteSection(SectionOf(application, section));
  return store_->DeleteValue(SectionOf(application, section), key);
}

std::string ApplicationSettings::LastError() const { return store_->LastError(); }

}  // namespace quel
