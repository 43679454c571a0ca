// Table "SCHEDOPTIONS": retained logic, the calendar of link lags and how
// start-to-start lags of started tasks run, from the row of the first
// chosen project.
#include <optional>
#include <string>
#include <string_view>

#include "core/resource_strings.h"
#include "core/text.h"
#include "core/text_format.h"
#include "core/text/text_trim.h"
#include "document/brenmo_doc.h"
#include "document/plan_settings.h"
#include "exchange/framework/import.h"
#include "exchange/string_ids.h"
#include "exchange/xer/xer_import.h"
#include "exchange/xer/readers/xer_table_readers.h"
#include "model/links/lag_calendars.h"

namespace quel {
namespace {

// The first chosen project in the file's order and its calendar number
// (empty when it names none).
struct FirstProject {
  std::string id;
  std::string calendar;
};

std::optional<FirstProject> FindFirstChosenProject(XerImport& xer) {
  XerTableAccess& file = xer.Tables();
  if (!file.SeekXERTable(kXerTableProject)) return std::nullopt;
  file.ReadXERFieldNames();
  while (file.ReadXERRecord()) {
    const std::string id = file.GetXERValue("proj_id");
    if (xer.IsChosenProject(id)) return FirstProject{id, Trim(file.GetXERText("clndr_id"))};
  }
  return std::nullopt;
}

// The plan's code for the project's default calendar: its plan index plus
// one; no calendar when the project names none or names the file's
// "no calendar" entry.
int ProjectCalendarCode(XerImport& xer, const std::string& calendar) {
  if (calendar.empty()) return kLagCalendarCodeNone;
  const int index = xer.Run().FindImportedCalendar(XerIdentifier(calendar));
  return index < 0 ? kLagCalendarCodeNone : index + 1;
}

struct LagCalendarChoice {
  std::optional<int> code;  // none: the value is not known
  std::string word;
};

LagCalendarChoice ReadLagCalendar(XerImport& xer, const std::string& calendar) {
  const std::string value = MakeUpper(TrimView(xer.Tables().GetXERText("sched_calendar_on_relationship_lag")));
  if (value.empty() || value == "RCAL_24HOUR") return {kLagCalendarCodeNone, LoadResString(kStrNoCalendarWord)};
  if (value == "RCAL_PREDECESSOR") return {kLagCalendarCodePredecessor, LoadResString(kStrPredecessorWord)};
  if (value == "RCAL_SUCCESSOR") return {kLagCalendarCodeSuccessor, LoadResString(kStrSuccessorWord)};
  if (value == "RCAL_PROJDEFAULT") return {ProjectCalendarCode(xer, calendar), LoadResString(kStrDefaultWord)};
  return {};
}

void ApplyOptions(XerImport& xer, const FirstProject& project) {
  XerTableAccess& file = xer.Tables();
  PlanScheduleOptions& options = xer.Plan().Settings().options;
  // Both ways: a new plan made from a template may have it on already.
  const std::string retained = file.GetXERValue("sched_retained_logic");
  if (!retained.empty()) options.RetainedLogic = retained == "Y";

  const LagCalendarChoice lag = ReadLagCalendar(xer, project.calendar);
  xer.ReportWarning(LoadResString(kStrLagCalendarInfo) + lag.word);
  if (lag.code) {
    options.SSLinkCalType = *lag.code;
    options.SFLinkCalType = *lag.code;
    options.FSLinkCalType = *lag.code;
    options.FFLinkCalType = *lag.code;
  } else {
    xer.Run().AddWarning(Format(LoadResString(kStrUnknownLagCalendar), file.GetCurrentLine(),
                                file.GetCurrentTable(), file.GetXERValue("sched_calendar_on_relationship_lag")));
  }

  ApplyXERLagCalendarsOfLinkTypes(xer, project.id, options);

  options.UseActualStartForSS = file.GetXERValue("sched_lag_early_start_flag") != "Y";
  xer.ReportWarning(LoadResString(kStrActualStartInfo) +
                    LoadResString(options.UseActualStartForSS ? kStrTrue : kStrFalse));
}

}  // namespace

void ReadXERScheduleOptions(XerImport& xer) {
  CImport& run = xer.Run();
  XerTableAccess& file = xer.Tables();
  xer.ReportProgress(LoadResString(kStrLoadingOptions));
  const std::optional<FirstProject> project = FindFirstChosenProject(xer);
  if (project && file.SeekXERTable(kXerTableSchedOptions)) {
    file.ReadXERFieldNames();
    while (file.ReadXERRecord()) {
      if (file.GetXERValue("proj_id") != project->id) continue;
      ApplyOptions(xer, *project);
      break;
    }
  }
  run.ReportProgress(run.GetProgressWindow(), run.GetProgressStep(), LoadResString(kStrOptionsLoaded),
                     std::string());
}

}  // namespace quel
