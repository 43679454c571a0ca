/*
 * Carries one MPX import from the question about the planning unit to the final status text.
 * ImportMPX asks, prepares the plan and loads the file, then hands over to ReadMpxFile, which runs
 * the passes in an order where later ones look up what earlier ones stored. A result of 0 at any
 * stage ends the import. Refusals go through one helper, so that the user and the warnings get the
 * same text.
 */
#include "exchange/mpx/mpx_import_driver.h"

#include <algorithm>
#include <string>
#include <string_view>
#include <utility>

#include "core/application_context.h"
#include "core/app/choice_prompt.h"
#include "core/prompt.h"
#include "core/resource_strings.h"
#include "core/text_format.h"
#include "core/app/wait_cursor_scope.h"
#include "document/brenmo_doc.h"
#include "document/definitions/workspace_by_name.h"
#include "document/files/native/native_file_header.h"
#include "document/plan_settings.h"
#include "document/string_ids.h"
#include "exchange/framework/data_date_from_actuals.h"
#include "exchange/framework/import.h"
#include "exchange/framework/import_reader_table.h"
#include "exchange/mpx/mpx_import.h"
#include "exchange/string_ids.h"
#include "model/dates/plan_dates.h"
#include "model/links/logic_loop_check.h"
#include "model/records/plan_records.h"
#include "model/records/task_record.h"
#include "scheduling/calendars/plan_calendars.h"

namespace quel {
namespace {

// Both values are sub-units per day, so they can go straight into SetSubUnitsPerDay: with 24, one
// sub-unit is an hour.
constexpr int kDayPlan = 1;
constexpr int kHourPlan = 24;
constexpr std::string_view kWorkspaceName = "MPX.wkspc";

// Shows the refusal and keeps it, with the file named, in the warnings.
int Refuse(CImport& run, const std::filesystem::path& path, std::string text) {
  // The warning is formatted before the text is moved into the request; the other way round it
  // would be empty. The result is 0 so that callers can return the call itself.
  run.AddWarning(Format("%s: %s", path.string(), text));
  PromptRequest request;
  request.text = std::move(text);
  request.icon = PromptIcon::Warning;
  run.Context().Prompt().Ask(request);
  return 0;
}

// Gives the plan back the date format it had before the import.
class DateFormatKeeper {
 public:
  // The format is 0 while the import runs, unless settings record 12 chooses another. The
  // destructor puts the old one back on each way out of ImportMPX, refusals included.
  explicit DateFormatKeeper(CBrenmoDoc& plan) : plan_(plan), kept_(plan.GetDates().Settings().m_eDateFormat) {
    plan_.GetDates().Settings().m_eDateFormat = 0;
  }
  ~DateFormatKeeper() { plan_.GetDates().Settings().m_eDateFormat = kept_; }
  DateFormatKeeper(const DateFormatKeeper&) = delete;
  DateFormatKeeper& operator=(const DateFormatKeeper&) = delete;

 private:
  CBrenmoDoc& plan_;
  int kept_;
};

// The user is told once, before the first repair. With 3 links the loop makes at most 4 rounds, so
// it ends even if a repair changes nothing.
void RemoveLogicLoops(CMPXImport& mpx) {
  CBrenmoDoc& plan = mpx.Plan();
  if (plan.CheckLogicLoops(false) == kNoLogicLoop) return;
  PromptRequest request;
  request.text = LoadResString(kStrLoopDeleted);
  mpx.Run().Context().Prompt().Ask(request);
  mpx.WarnFile(request.text);
  // Each repair removes one link of a loop; there cannot be more loops
  // than links.
  for (int guard = plan.GetRecords().GetLinkCount(); guard >= 0; --guard) {
    if (plan.CheckLogicLoops(false) == kNoLogicLoop) break;
    plan.CheckLogicLoops(true);
  }
}

}  // namespace

ChoicePromptRequest MakeMpxPlanningUnitsRequest() {
  ChoicePromptRequest request;
  request.dialogId = kMpxPlanningUnitsDialog;
  request.caption = LoadResString(kStrMpxPlanningUnitsCaption);
  // The order of the labels matters: AskMpxPlanningUnits takes selection 1 as hours.
  request.groups.push_back({LoadResString(kStrPlanningUnitGroup), {LoadResString(kStrDay), LoadResString(kStrHour)}, 0, true});
  // Without a user the plan is read in days.
  request.defaultResult = kChoicePromptOk;
  return request;
}

int AskMpxPlanningUnits(ApplicationContext& context) {
  const ChoicePromptAnswer answer = AskChoiceThroughContext(context, MakeMpxPlanningUnitsRequest());
  if (answer.result != kChoicePromptOk) return 0;
  // An OK without a selection counts as days.
  return !answer.selections.empty() && answer.selections[0] == 1 ? kHourPlan : kDayPlan;
}

int ImportMPX(CImport& run, const std::filesystem::path& path) {
  CBrenmoDoc* document = run.GetDocument();
  if (document == nullptr) return 0;
  CBrenmoDoc& plan = *document;
  // Asked before the workspace is opened, so a cancel leaves the plan as it was.
  const int units = AskMpxPlanningUnits(run.Context());
  if (units == 0) return 0;
  OpenWorkspaceByName(plan, kWorkspaceName, DocTypeWorkspace, true, false);
  // Made after the workspace is opened, so the format kept is the one in force at that point.
  DateFormatKeeper dateFormat(plan);

  CMPXImport mpx(run, path);
  mpx.SetSubUnitsPerDay(units);
  std::string error;
  if (!mpx.OpenFile(error)) return Refuse(run, path, Format(LoadResString(kStrCannotRead), path.string(), error));
  WaitCursorScope waitCursor(run.Context());
  return ReadMpxFile(mpx);
}

int ReadMpxFile(CMPXImport& mpx) {
  CImport& run = mpx.Run();
  CBrenmoDoc& plan = mpx.Plan();
  if (!mpx.ReadFileHeader()) return Refuse(run, mpx.Path(), LoadResString(kStrNotMpx));
  // No refusal is shown here: the user has just answered No, and the reader has already added the
  // warning.
  if (!mpx.ReadSettingsRecords()) return 0;
  mpx.ReadProjectRecord();
  mpx.ReadCalendars();
  // Resources look up their calendars by name, so calendars come first; a file that leaves the
  // plan without one gets a seven-day calendar.
  if (plan.GetCalendars().GetCalendarCount() == 0) plan.AddCalendar(LoadResString(kStrSevenDayCalendarName));
  mpx.ReadResources();
  // The reader stops where the plan can take no more tasks: said, not only logged.
  if (!mpx.ReadTasks()) return Refuse(run, mpx.Path(), mpx.TaskRefusal());
  mpx.TakeStartFromTasks();
  // Links wait until all tasks are read, since a predecessor may stand further down the file than
  // the task that names it.
  mpx.ReadLinks();
  plan.FinishImportedLinks(true);
  // Loops can be looked for only when the staged link halves have been finished.
  RemoveLogicLoops(mpx);
  mpx.UseResourceNamesAsIds();
  if (mpx.IsWrittenByMicrosoftProject()) TakeDataDateFromActuals(plan);
  plan.MarkLinkEndsStale();
  mpx.ShowStatus(LoadResString(kStrComplete));
  return 1;
}

void RegisterMpxReader(ImportReaders& readers) {
  readers.Register(ImportReaderKind::Mpx,
                   [](CImport& run, const ImportReaderCall& call) { return ImportMPX(run, call.path); });
}

}  // namespace quel
