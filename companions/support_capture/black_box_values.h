#pragma once
// The support logger's values below the program's profile key: "BlackBox"
// (Running, Stop, HWnd, LogSavePath) that the program and a stop program
// read, and the program's own "hwnd"/"main" and "Network"/"Exe_Path". With
// no profile key every read gives its default and nothing is written.
#include <cstdint>
#include <string>
#include <string_view>

namespace quel {

// The uninstall entry of the recorder's installation: the program offers
// recording only while it holds a "DisplayVersion".
inline constexpr std::string_view kBlackBoxUninstallKey =
    "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\{4F1C2B7E-93D5-4A6B-8C21-5E7A0D3B9F46}";

class BlackBoxValues {
 public:
  explicit BlackBoxValues(std::string profileKey) : key_(std::move(profileKey)) {}
  const std::string& ProfileKey() const { return key_; }

  std::int64_t MainWindow() const;
  std::string ExePath() const;
  // "Exe_Path" + "/Others"; empty without "Exe_Path".
  std::string OthersFolder() const;
  int Stop() const;
  int Running() const;
  std::string LogSavePath() const;

  void WriteRunning(int value) const;
  void WriteStop(int value) const;
  void WriteWindow(std::int64_t handle) const;
  void WriteLogSavePath(std::string_view path) const;

 private:
  std::string Read(std::string_view subKey, std::string_view name, std::string_view defaultValue) const;
  void WriteNumber(std::string_view name, long long value) const;
  std::string key_;
};

// The recorder counts as installed while its uninstall entry has a version.
bool IsRecorderInstalled();

}  // namespace quel
