#pragma once
// The add-in's error record: what failed and in which handler. Display
// stays off, as the add-in has always had it; every record is written to
// the add-in's per-user log file, so no failure vanishes.
#include <cstdint>
#include <filesystem>
#include <string>

namespace quel {

class IPrompt;

// Event types of a record.
inline constexpr int kErrEventError = 1;
inline constexpr int kErrEventWarning = 2;
inline constexpr int kErrEventInformation = 4;

class clsErrDebug {
 public:
  std::int32_t Number = 0;
  std::string Description;
  std::string Source;
  std::string HelpFile;
  std::int32_t HelpContext = 0;
  bool EnableDisplay = false;
  bool EnableLogging = true;

  // Appends description, two line breaks and source to the log file.
  void Log(int eventType) const;
  // Logs; shows the record only when display is on.
  void Display(int eventType, IPrompt& prompt) const;
};

// The failure of a handler as a record: the source is the label, or the
// error's own source, CR LF and the label. `logAsWarning` logs it at once.
clsErrDebug MakeErrorRecord(std::int32_t number, const std::string& description, const std::string& source,
                            const std::string& label, bool logAsWarning);

// $XDG_STATE_HOME (or ~/.local/state)/Quellarion Software/MspRiskAddin.log.
std::filesystem::path AddinLogFile();

}  // namespace quel
