/*
 * Builds failure records, appends them to a per-user log and can show them as messages. A record
 * made with logAsWarning is logged at once; otherwise nothing is written until the caller uses Log
 * or Display. Display logs before it looks at its own switch, so a hidden record still goes to the
 * log while logging is on.
 */
#include "companions/msp_addin/err_debug.h"

#include <cstdlib>
#include <fstream>

#include "companions/msp_addin/addin_messages.h"

namespace quel {

std::filesystem::path AddinLogFile() {
  std::filesystem::path folder;
  // A variable set to an empty text counts as unset, and the next choice is tried.
  if (const char* state = std::getenv("XDG_STATE_HOME"); state && *state)
    folder = state;
  else if (const char* home = std::getenv("HOME"); home && *home)
    folder = std::filesystem::path(home) / ".local" / "state";
  else
    folder = std::filesystem::temp_directory_path();
  return folder / "Quellarion Software" / "MspRiskAddin.log";
}

void clsErrDebug::Log(int eventType) const {
  if (!EnableLogging)
    return;
  const std::filesystem::path file = AddinLogFile();
  std::error_code error;
  // The error code form keeps a folder failure from throwing; the stream then fails to open and
  // the writes do nothing.
  std::filesystem::create_directories(file.parent_path(), error);
  std::ofstream log(file, std::ios::binary | std::ios::app);
  const char* kind = eventType == kErrEventError ? "Error" : eventType == kErrEventWarning ? "Warning" : "Information";
  log << kind << " " << Number << ": " << Description << "\r\n\r\n" << Source << "\r\n";
}

void clsErrDebug::Display(int eventType, IPrompt& prompt) const {
  Log(eventType);
  if (!EnableDisplay)
    return;
  // An event type outside the three gets no icon, though the log calls it Information.
  const PromptIcon icon = eventType == kErrEventError         ? PromptIcon::Error
                          : eventType == kErrEventWarning     ? PromptIcon::Warning
                          : eventType == kErrEventInformation ? PromptIcon::Information
                                                              : PromptIcon::None;
  ShowAddinMessage(prompt, Description + "\r\n\r\n" + Source, icon);
}

clsErrDebug MakeErrorRecord(std::int32_t number, const std::string& description, const std::string& source,
                            const std::string& label, bool logAsWarning) {
  clsErrDebug record;
  record.Number = number;
  record.Description = description;
  record.Source = source.empty() ? label : source + "\r\n" + label;
  if (logAsWarning)
    record.Log(kErrEventWarning);
  return record;
}

}  // namespace quel
