#pragma once
// The per-user store of application settings that companions keep by
// application, section and key ("QuellarionProgress", "ReportBrowser"): one
// file, $XDG_CONFIG_HOME/Quellarion Software/Application Settings.ini, that
// several processes share through the profile's locked read-modify-write.
// A damaged file reads as defaults.
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace quel {

class Profile;

class ApplicationSettings {
 public:
  ApplicationSettings();
  explicit ApplicationSettings(const std::filesystem::path& file);
  ~ApplicationSettings();
  ApplicationSettings(const ApplicationSettings&) = delete;
  ApplicationSettings& operator=(const ApplicationSettings&) = delete;

  static std::filesystem::path DefaultFile();

  std::string GetSetting(std::string_view application, std::string_view section, std::string_view key,
                         std::string_view defaultValue = {}) const;
  // False (the reason in LastError) when the file cannot be written.
  bool SaveSetting(std::string_view application, std::string_view section, std::string_view key,
                   std::string_view value);
  // Several values of one section in one locked write, so a reader never
  // sees some of them new and some old.
  bool SaveSettings(std::string_view application, std::string_view section,
                    const std::vector<std::pair<std::string, std::string>>& values);
  // One value, or the whole section when `key` is empty; false when absent.
  bool DeleteSetting(std::string_view application, std::string_view section, std::string_view key = {});
  std::string LastError() const;

 private:
  std::unique_ptr<Profile> store_;
};

}  // namespace quel
