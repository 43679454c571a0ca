#pragma once
// The UN/CEFACT exchange's commands: File > UN/CEFACT > "&Open..." and
// "&Options..." of the application, and the plan's "&Export...". Each
// creates the exchange module's class and calls one of its methods, with
// the module-call flag set so that the module's windows do not make the
// automation layer refuse its calls; a failure shows the module-call
// error box.
#include <string_view>

namespace quel {

class CBrenmoApp;
class CBrenmoDoc;
class CommandTarget;
struct DocumentCommandHandlers;

inline constexpr int kScheduleInterchangeOpenCommand = 35976;
inline constexpr int kScheduleInterchangeExportCommand = 35977;
inline constexpr int kScheduleInterchangeOptionsCommand = 35978;
inline constexpr std::string_view kScheduleInterchangeProgId = "Project1.clsCefact";

void RegisterScheduleInterchangeCommands(CBrenmoApp& app, CommandTarget& target);
// The plan's export, with the application's busy flag set while it runs.
void AddScheduleInterchangeExportHandler(DocumentCommandHandlers& handlers, CBrenmoApp& app, CBrenmoDoc& plan);

}  // namespace quel
