// Opening the project's files, progress reports and date conversion.
#include <algorithm>
#include <cctype>
#include <sstream>
#include <system_error>

#include "core/application_context.h"
#include "core/prompt.h"
#include "core/resource_strings.h"
#include "core/text_format.h"
#include "document/brenmo_doc.h"
#include "exchange/framework/import.h"
#include "exchange/olderplanner/btrieve_reader.h"
#include "exchange/olderplanner/mallor_import.h"
#include "exchange/olderplanner/mallor_import_steps.h"
#include "exchange/string_ids.h"
#include "model/dates/plan_dates.h"
#include "model/records/task_record.h"
#include "platform/files/file_utilities.h"
#include "platform/profile/profile.h"

namespace quel {

MallorImport::MallorImport(CImport& run, CBrenmoDoc& plan, std::filesystem::path folder, std::string project,
                           std::filesystem::path working)
    : run_(run), plan_(plan), folder_(std::move(folder)), project_(std::move(project)), working_(std::move(working)) {
  codeLengths_.fill(0);
  // Not 0, because 0 is a valid position in titles_.
  titleOfCode_.fill(-1);
  // Without a profile trimIdsLeft_ keeps its default of false.
  const Profile* profile = run.Context().GetProfile();
  trimIdsLeft_ = profile != nullptr && profile->GetProfileInt("Varendel", "MallorAlwaysTrimTaskID", 0) != 0;
}

// Project "ABCD" and code "DIR" look for "ABCDDIR.mallor". When nothing matches, the exact name
// comes back all the same, so the caller still has a path to open and to show in its messages.
std::filesystem::path MallorProjectFilePath(const std::filesystem::path& folder, const std::string& project,
                                            std::string_view code) {
  const std::string name = project + std::string(code) + ".mallor";
  const std::filesystem::path found = FindFileNoCase(folder, name);
  return found.empty() ? folder / name : found;
}

std::filesystem::path MallorImport::ProjectFile(std::string_view code) const {
  return MallorProjectFilePath(folder_, project_, code);
}

// The step moves on before the window is told, so each call uses up one step even when the user
// stops there. ReportProgress answers 0 to go on, which becomes true here.
bool MallorImport::Report(std::string_view text, std::string_view argument) {
  const int step = run_.GetProgressStep();
  run_.SetProgressStep(step + 1);
  return run_.ReportProgress(run_.GetProgressWindow(), step, std::string(text), std::string(argument)) == 0;
}

// Converts one project file into the shared working file. Each call writes to the same path, so a
// reader must be done with its records before the next file is opened.
MallorFileState MallorImport::OpenMallorFile(std::string_view code, bool withLengths) {
  const std::filesystem::path path = ProjectFile(code);
  if (!Report(LoadResString(kStrMallorReadingFile), path.string())) return MallorFileState::Stop;
  std::ostringstream console;
  std::ostringstream errors;
  const BtrieveConversion conversion = ConvertBtrieveFile(path, working_, withLengths, console, errors);
  // What the reader has to say about the file goes to the import log.
  for (const std::string& text : {errors.str(), console.str()}) {
    if (!text.empty()) run_.AddWarning(text);
  }
  // Missing stands for any failed conversion, not just an absent file. The failure is shown as a
  // progress step and the caller may go on with the next file.
  if (conversion.result != BtrieveResult::Converted) {
    Report(Format(LoadResString(kStrMallorCannotRead), path.string()));
    return MallorFileState::Missing;
  }
  // Lost records don't end the import: the user is told, the log gets the same text, and the
  // records that were written are still read.
  if (conversion.RecordsLost()) {
    PromptRequest request;
    request.text = Format(LoadResString(kStrMallorFileDamaged), path.string());
    request.icon = PromptIcon::Warning;
    run_.Context().Prompt().Ask(request);
    run_.AddWarning(request.text);
  }
  // Set by the ACT file alone; other files leave the count as it was. With 120 records counted and
  // 117 written it is 3, and a surplus of written records gives 0 instead of a negative count.
  missingActivities_ =
      code == "ACT" ? std::max<std::int64_t>(0, conversion.recordsCounted - conversion.recordsWritten) : missingActivities_;
  if (!Report(LoadResString(kStrMallorLoadingFile), path.string())) return MallorFileState::Stop;
  return MallorFileState::Ready;
}

bool MallorImport::IsHourly() const { return plan_.GetSubUnitsPerDay() > 1; }

int MallorImport::Duration(int value) const { return ConvertMallorDuration(value, unitCode_, plan_.GetSubUnitsPerDay()); }

// Answers 0 both for an empty date and for one the plan's calendar refuses, so callers need to
// check just for 0. Quarter hours are cut to whole hours: 34 quarters give hour 8.
int MallorImport::MallorDateToPlan(std::int32_t value, bool finish) const {
  if (value == 0) return 0;
  const MallorDate parts = DecodeMallorDate(value);
  const int hour = parts.HasTime() ? parts.quarterHours / 4 : 0;
  int date = 0;
  if (!plan_.GetDates().PartsToDate(parts.year, parts.month, parts.day, hour, 0, finish, date)) return 0;
  return date;
}

// Differs from MallorDateToPlan in two ways: a missing time is passed on as kMallorNoTime instead
// of hour 0, and the date is always converted as a finish.
int MallorImport::MallorFinishToPlan(std::int32_t value) const {
  if (value == 0) return 0;
  const MallorDate parts = DecodeMallorDate(value);
  // "No time" goes on as an hour the conversion refuses in plans of hours.
  const int hour = parts.HasTime() ? parts.quarterHours / 4 : kMallorNoTime;
  int date = 0;
  if (!plan_.GetDates().PartsToDate(parts.year, parts.month, parts.day, hour, 0, true, date)) return 0;
  return date;
}

std::string MallorImport::ActivityId(const MallorRecord& record, std::size_t at) const {
  return record.Trimmed(at, kMallorIdLength, trimIdsLeft_);
}

int MallorImport::PlanCalendarOf(int mallorCalendar) const {
  if (mallorCalendar < 1 || mallorCalendar > kMallorCalendars) return -1;
  // A unit of 0 is the initial value, so a calendar number that was never set up gives -1 rather
  // than the index 0 its other array starts with.
  if (calendarUnit_[static_cast<std::size_t>(mallorCalendar)] == 0) return -1;
  return calendarIndex_[static_cast<std::size_t>(mallorCalendar)];
}

// A date of 0 means not set and is skipped; otherwise it would count as the earliest. Actual dates
// 40, 0 and 55 give 40 and 55, and tasks without actual dates leave both at 0.
void MallorImport::ActualDateRange(int& earliest, int& latest) const {
  earliest = 0;
  latest = 0;
  for (int t = 0; t < plan_.GetTaskCount(); ++t) {
    const CTask& task = *plan_.GetTask(t);
    for (const int date : {task.ActualStart, task.ActualFinish}) {
      if (date == 0) continue;
      if (earliest == 0 || date < earliest) earliest = date;
      latest = std::max(latest, date);
    }
  }
}

}  // namespace quel
