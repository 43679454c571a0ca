// CImport::ImportMSPDatabase and CImport::SelectMSPProject.
#include "exchange/msproject/dbimport/msp_database_import.h"

#include <algorithm>
#include <exception>
#include <initializer_list>

#include "core/app/choice_prompt.h"
#include "core/app/macro_hooks.h"
#include "core/application_context.h"
#include "core/resource_strings.h"
#include "core/text_format.h"
#include "document/brenmo_doc.h"
#include "document/definitions/workspace_by_name.h"
#include "document/document_messages.h"
#include "document/plan_settings.h"
#include "exchange/framework/import.h"
#include "exchange/framework/import_reader_table.h"
#include "exchange/framework/project_choice_list.h"
#include "exchange/msp_xml/msp_import_mappings.h"
#include "exchange/msp_xml/msp_mapping_settings.h"
#include "exchange/msproject/database/record_errors.h"
#include "exchange/msproject/database/record_source.h"
#include "exchange/msproject/dbimport/msp_db_columns.h"
#include "exchange/msproject/dbimport/msp_db_conversions.h"
#include "exchange/msproject/dbimport/msp_task_index.h"
#include "exchange/msproject/msp_import_checks.h"
#include "exchange/xml/xml_pending_task_ids.h"
#include "exchange/string_ids.h"
#include "model/dates/plan_dates.h"
#include "model/dates/plan_number_format.h"
#include "platform/widgets/progress_window.h"

namespace quel {
namespace {

constexpr int kProgressSteps = 11;
constexpr int kTimeDisplayWithTime = 2;
constexpr std::string_view kMspMacroModule = "MSProject";
constexpr const char* kMspSelectProjectCaption = "Select Project";
constexpr std::string_view kMspDatabaseWorkspace = "MSP.wkspc";

// "Select Project": the slot number (1-based) chosen, nothing when cancelled.
std::optional<int> AskMspProject(ApplicationContext& context, const std::vector<std::string>& slots) {
  // Empty slots are gaps in the project ids; GetLines gives the lines that can be offered.
  const ProjectChoiceList list(slots);
  ChoicePromptRequest request;
  request.dialogId = kMspProjectChoiceDialogId;
  request.caption = kMspSelectProjectCaption;
  request.groups.push_back({"", slots});
  if (!list.GetLines().empty()) {
    request.defaultResult = kChoicePromptOk;
    // Project numbers start at 1 and prompt selections at 0, so project 3 is preselected as 2.
    request.defaultSelections = {list.GetLines().front().project - 1};
  }
  const ChoicePromptAnswer answer = AskChoiceThroughContext(context, request);
  if (answer.result != kChoicePromptOk || answer.selections.empty()) return std::nullopt;
  const int slot = answer.selections.front();
  // The answer is checked against the slots again: an index out of range or a slot without a name
  // counts as cancelled.
  if (slot < 0 || slot >= static_cast<int>(slots.size()) || slots[static_cast<std::size_t>(slot)].empty())
    return std::nullopt;
  return slot + 1;
}

// Positions 2 and 3 are 0 and 1 with a space on the inner side of the symbol, so the space is
// stored in the symbol itself: "$" at 2 becomes "$ " and at 3 becomes " $". An unknown position
// sets the symbol and leaves the plan's position as it was.
void SetMspCurrency(PlanNumberFormat& numbers, int position, const std::string& symbol) {
  switch (position) {
    case 0: numbers.SetCurrencySymbol(symbol), numbers.SetCurrencyPosition(0); break;
    case 1: numbers.SetCurrencySymbol(symbol), numbers.SetCurrencyPosition(1); break;
    case 2: numbers.SetCurrencySymbol(symbol + " "), numbers.SetCurrencyPosition(0); break;
    case 3: numbers.SetCurrencySymbol(" " + symbol), numbers.SetCurrencyPosition(1); break;
    default: numbers.SetCurrencySymbol(symbol); break;
  }
}

}  // namespace

void ShowMspRecordError(ApplicationContext& context, const RecordSourceError& error) {
  // Going through 32 unsigned bits keeps a failure code at eight hex digits; widening the negative
  // value directly would sign-extend it where long has 64 bits.
  const auto code = static_cast<unsigned long>(static_cast<std::uint32_t>(error.Code()));
  ShowDocumentMessage(context, Format(LoadResString(kStrMspDatabaseError), code, error.Description(), error.Source(),
                                      error.Description()));
}

// Reads the current row, so the caller must have moved projects to the chosen project first.
void ReadMspProjectHeader(CBrenmoDoc& plan, const Recordset& projects, MspDatabaseState& state) {
  PlanInformation& info = plan.PlanInfo();
  const std::string name = GetStringColumn(projects, "PROJ_NAME");
  // A project without a name keeps the title the plan already has.
  if (!name.empty()) plan.SetTitle(name);
  info.Planner = GetStringColumn(projects, "PROJ_PROP_AUTHOR");
  info.Company = GetStringColumn(projects, "PROJ_PROP_COMPANY");
  // One slack limit feeds both float limits, so critical and very critical start out equal.
  const int slack = static_cast<int>(GetLongColumn(projects, "PROJ_OPT_CRITICAL_SLACK_LIMIT", 0));
  plan.Settings().options.CriticalFloat = slack;
  plan.Settings().options.VeryCriticalFloat = slack;
  SetMspCurrency(plan.GetNumberFormat(), static_cast<int>(GetLongColumn(projects, "PROJ_OPT_CURRENCY_POSITION", 0)),
                 GetStringColumn(projects, "PROJ_OPT_CURRENCY_SYMBOL"));
  // 480 minutes, an eight-hour day, is the fallback.
  state.minutesPerDay = static_cast<int>(GetLongColumn(projects, "PROJ_OPT_MINUTES_PER_DAY", 480));
  state.projectCalendarName = GetStringColumn(projects, "PROJ_INFO_CAL_NAME");
  info.SubTitle1 = GetStringColumn(projects, "PROJ_PROP_SUBJECT");
  info.Title = GetStringColumn(projects, "PROJ_PROP_TITLE");
  // The stored day counts from 0 and is raised by one for ConvertWeekDay, so 0 is passed as 1.
  plan.Settings().display.m_nWeekDay =
      ConvertWeekDay(static_cast<int>(GetLongColumn(projects, "PROJ_OPT_WEEK_START_DAY", 0)) + 1);
}

bool ProgressStopped(int reported, const IProgressWindow* window) {
  // Either a positive result of ReportProgress or a closed window stops the import. Without a
  // window only the reported value counts.
  return reported > 0 || (window != nullptr && window->IsClosed());
}

// Puts each name at index id - 1, so the list is as long as the highest accepted id. Ids 1 and 3
// give three slots with the second empty; a repeated id keeps the last name.
std::vector<std::string> MspProjectSlots(const std::vector<std::pair<long, std::string>>& rows) {
  std::vector<std::string> slots;
  for (const auto& [id, name] : rows) {
    // Ids are checked before they size the list.
    if (id <= 0 || id > kMaxMspProjects) continue;
    const auto slot = static_cast<std::size_t>(id);
    if (slots.size() < slot) slots.resize(slot);
    slots[slot - 1] = name;
  }
  return slots;
}

void RegisterProjectDatabaseReader(ImportReaders& readers,
                                   std::function<std::unique_ptr<IProgressWindow>()> makeProgressWindow) {
  // The factory is captured by value because the reader is called after this function has
  // returned.
  readers.Register(ImportReaderKind::ProjectDatabase, [makeProgressWindow](CImport& run, const ImportReaderCall& call) {
    if (run.GetDocument() == nullptr) return 0;
    // The window must be in place before ImportMSPDatabase, which fetches it once near its start.
    if (makeProgressWindow) run.SetProgressWindow(makeProgressWindow());
    return run.ImportMSPDatabase(*run.GetDocument(), call.path);
  });
}

// Returns 1 for a finished import and 0 for a failed or stopped one. The readers run in a fixed
// order and share state, which SelectMSPProject fills first. The plan is changed along the way and
// not rolled back here, so a 0 can leave it partly filled. The after-import macro event runs only
// on success.
int CImport::ImportMSPDatabase(CBrenmoDoc& plan, const std::filesystem::path& path) {
  // SelectMSPProject takes the plan from document_, so this must be set before it is called.
  document_ = &plan;
  SetWarningsFileName(kMspDatabaseWarnings);
  RunMacroEvent(context_, kMacroSection, kBeforeImportEvent, kMspMacroModule);
  MspDatabaseState state;
  IProgressWindow* window = GetProgressWindow();
  if (window != nullptr) {
    window->SetTitle(LoadResString(kStrMspDatabaseProgressTitle));
    window->SetRange(0, kProgressSteps);
  }
  // The step counter is a member because SelectMSPProject and ReportComError use it too; it
  // restarts for each import.
  progressStep_ = 0;
  // Reports the failure as a last progress step and gives the 0 that the callers below return.
  const auto fail = [&] {
    ReportProgress(window, progressStep_++, LoadResString(kStrMspImportFailed), "");
    return 0;
  };
  try {
    if (ProgressStopped(ReportProgress(window, progressStep_++, LoadResString(kStrMspOpeningProject), path.string()),
                        window))
      return fail();
    std::unique_ptr<RecordConnection> connection = RecordConnection::Open(Format(kMspDatabaseConnection, path.string()));
    // 0 means no project was selected, 1 that the header is read and the import can go on, 2 that
    // the mapping prompt was declined.
    const int selected = SelectMSPProject(*connection, state);
    if (selected == 0) {
      ShowDocumentMessage(context_, LoadResString(kStrMspNotProject2000));
      return fail();
    }
    // Declining the mappings ends the import without the message shown for 0.
    if (selected == 2) return fail();
    // Has to follow SelectMSPProject, which fills state.mappings with the chosen workspace.
    OpenChosenWorkspace(plan, state.mappings.workspace, kMspDatabaseWorkspace);
    bool cancelled = false;
    // Runs one reader so that a record error, such as a missing table, costs that reader's data
    // and not the whole import. Other exception types pass through. Once cancelled is set, the
    // remaining readers are skipped.
    const auto guarded = [&](const std::function<int(RecordConnection&, MspDatabaseState&)>& reader) {
      if (cancelled) return;
      try {
        // A reader returns 0 only when the progress window stopped it.
        if (reader(*connection, state) == 0) cancelled = true;
      } catch (const RecordSourceError& error) {
        ReportComError(error);
      }
    };
    using Reader = int (CImport::*)(RecordConnection&, MspDatabaseState&);
    // Calls the member functions in the order listed, each through guarded.
    const auto run = [&](std::initializer_list<Reader> readers) {
      for (Reader reader : readers)
        guarded([this, reader](RecordConnection& c, MspDatabaseState& s) { return (this->*reader)(c, s); });
    };
    run({&CImport::ReadMSPCalendars, &CImport::ReadMSPCalendarData, &CImport::ReadMSPResources});
    // The flag comes from the mapping settings read in SelectMSPProject.
    if (state.importResourceCalendars) run({&CImport::ReadMSPResourceCalendars, &CImport::ReadMSPResourceCalendarData});
    run({&CImport::ReadMSPTasks});
    // A full task table leaves no structure to build on.
    if (state.taskTableFull) return fail();
    run({&CImport::ReadMSPConversions, &CImport::ReadMSPOutlineCodes, &CImport::ReadMSPAttributeStrings,
         &CImport::ReadMSPFieldAttributes, &CImport::ReadMSPCodeFields, &CImport::ReadMSPTextFields,
         &CImport::ReadMSPNumberFields, &CImport::ReadMSPDurationFields, &CImport::ReadMSPFlagFields,
         &CImport::ReadMSPDateFields});
    // Assignments are skipped when costRes is set; the same setting is passed on to
    // RemoveMspSummaryCosts below.
    if (!state.mappings.costRes) run({&CImport::ReadMSPAssignments});
    run({&CImport::ReadMSPLinks, &CImport::ImportMSPRiskData});
    // A cancelled window leaves a partial plan: the import fails.
    if (cancelled || ProgressStopped(0, window)) return fail();
    ApplyPendingTaskIds(plan);
    plan.SetPlanDataValue("IMPORT_MSP", "MspRiskAddin", "ProjPath", path.string());
    FillEmptyMspFlagFields(plan, state.flagFields);
    std::vector<std::string> checks;
    // The findings become warnings of this import and do not make it fail.
    RunMspImportChecks(context_, plan, checks);
    for (std::string& entry : checks) AddWarning(std::move(entry));
    RemoveMspSummaryCosts(plan, state.mappings.costRes, state.mappings.costDefType);
    ReportProgress(window, progressStep_++, LoadResString(kStrImportSuccessful), "");
    plan.RecalcOutlineLevels();
    UpdateDocumentViews();
    RunMacroEvent(context_, kMacroSection, kAfterImportEvent, kMspMacroModule);
    return 1;
  } catch (const RecordSourceError& error) {
    ShowMspRecordError(context_, error);
    return 0;
  }
}

// Makes two passes over MSP_PROJECTS: the first collects ids and names for the choice, the second
// finds the chosen row and reads its settings. The mappings are asked for only once that row is
// found.
int CImport::SelectMSPProject(RecordConnection& connection, MspDatabaseState& state) {
  IProgressWindow* window = GetProgressWindow();
  if (ProgressStopped(ReportProgress(window, progressStep_++, LoadResString(kStrMspReadingTable), "MSP_PROJECTS"),
                      window))
    return 0;
  std::optional<Recordset> projects;
  try {
    projects.emplace(connection.OpenRecordset("MSP_PROJECTS" + state.tableSuffix));
  } catch (const RecordSourceError&) {
    return 0;
  }
  // Stays 1 when the list below has at most one slot, since a single slot can only be id 1.
  state.projectId = 1;
  std::vector<std::pair<long, std::string>> rows;
  for (bool more = projects->MoveFirst(); more; more = projects->MoveNext())
    rows.emplace_back(GetLongColumn(*projects, "PROJ_ID", 0), GetStringColumn(*projects, "PROJ_NAME"));
  const std::vector<std::string> slots = MspProjectSlots(rows);
  // The size is the highest id, not the number of projects, so a lone project with id 3 still
  // brings up the prompt.
  if (slots.size() > 1) {
    const std::optional<int> chosen = AskMspProject(context_, slots);
    if (!chosen) return 0;
    state.projectId = *chosen;
  }
  // Kept in state as condition text for the chosen project.
  state.projectFilter = Format("PROJ_ID = %d", state.projectId);
  CBrenmoDoc& plan = *document_;
  // The first pass left the recordset at its end, so it is rewound. The loop stops on the matching
  // row, which the header and date reads below depend on.
  for (bool more = projects->MoveFirst(); more; more = projects->MoveNext()) {
    if (GetLongColumn(*projects, "PROJ_ID", 0) != state.projectId) continue;
    const OleDateTime start = GetDateTimeColumn(*projects, "PROJ_INFO_START_DATE");
    // Comes before the plan is restructured, so a declined prompt leaves the plan's dates and
    // header untouched.
    if (!AskMspImportMappings(context_, state.mappings)) return 2;
    SetShowImportLog(state.mappings.showImportLog);
    const MspMappingSettings settings = ReadMspMappingSettings(context_.GetProfile());
    state.importResourceCalendars = settings.importResCal != 0;
    state.runScheduleCheck = settings.runScheduleCheck != 0;
    int perDay = 1;
    // For 24 and 96 the setting itself is the number of units per day handed to
    // RestructureSubUnits, and times are shown with the dates. Other values keep one unit per day.
    if (settings.lastPlanningUnit == 24 || settings.lastPlanningUnit == 96) {
      perDay = settings.lastPlanningUnit;
      plan.GetDates().Settings().m_eDateTimeFormat = kTimeDisplayWithTime;
      plan.GetDates().Settings().DefaultStartTimeMins = 0;
    }
    std::string error;
    // An invalid start date is passed as null. A failure here is recorded as a warning and the
    // import goes on.
    plan.RestructureSubUnits(perDay, start.IsValid() ? &start : nullptr, error);
    if (!error.empty()) AddWarning(error);
    ReadMspProjectHeader(plan, *projects, state);
    const OleDateTime status = GetDateTimeColumn(*projects, "PROJ_INFO_STATUS_DATE");
    // A missing or zero status date leaves TimeNow as it was, so an empty field does not become a
    // real date.
    if (status.IsValid() && status.GetValue() != 0) plan.PlanInfo().TimeNow = plan.GetDates().OleDateToDate(status, false);
    return 1;
  }
  // No row carries the chosen id, as with an empty table or one whose ids were all rejected.
  return 0;
}

void CImport::ReportComError(const RecordSourceError& error) {
  // Reading a field with no current row is passed over silently; other record errors are shown.
  if (error.Code() == kRecordNoCurrentRow) return;
  // The step is not advanced, so an error message does not use up one of the progress steps.
  ReportProgress(GetProgressWindow(), progressStep_, LoadResString(kStrMspComError), error.Description());
}

}  // namespace quel
