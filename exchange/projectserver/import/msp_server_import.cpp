// CImport::ImportMSPServerProject and CImport::ReadMSPServerProject: a
// project of Project Server read from the server's database through its
// read views, with the readers of the project database import.
#include <exception>
#include <functional>
#include <initializer_list>
#include <optional>
#include <system_error>

#include "core/app/macro_hooks.h"
#include "core/app/wait_cursor_scope.h"
#include "core/application_context.h"
#include "core/resource_strings.h"
#include "core/text_format.h"
#include "document/brenmo_doc.h"
#include "document/definitions/workspace_by_name.h"
#include "document/document_messages.h"
#include "document/files/native/native_file_header.h"
#include "document/plan_settings.h"
#include "exchange/framework/import.h"
#include "exchange/framework/import_reader_table.h"
#include "exchange/msp_xml/msp_import_mappings.h"
#include "exchange/msp_xml/msp_mapping_settings.h"
#include "exchange/msp_xml/msp_xml_import.h"
#include "exchange/msproject/database/record_errors.h"
#include "exchange/msproject/database/record_source.h"
#include "exchange/msproject/dbimport/msp_database_import.h"
#include "exchange/msproject/dbimport/msp_db_columns.h"
#include "exchange/msproject/dbimport/msp_db_conversions.h"
#include "exchange/msproject/msp_import_checks.h"
#include "exchange/msproject/msp_plan_values.h"
#include "exchange/projectserver/import/msp_server_logon.h"
#include "exchange/projectserver/import/msp_server_open.h"
#include "exchange/projectserver/import/msp_server_plans.h"
#include "exchange/string_ids.h"
#include "exchange/xml/xml_pending_task_ids.h"
#include "model/dates/plan_dates.h"
#include "model/dates/plan_number_format.h"
#include "platform/automation/class_registry.h"
#include "platform/profile/profile.h"
#include "platform/widgets/progress_window.h"

namespace quel {
namespace {

constexpr int kServerProgressSteps = 11;
constexpr int kServerTimeDisplayWithTime = 2;
constexpr std::string_view kServerMacroModule = "MSProjectEPM";
constexpr std::string_view kServerRiskMacro = "LoadRisksFromProjectServer";
constexpr std::string_view kServerWorkspace = "MSPServer.wkspc";
constexpr const char* kServerWarnings = "QuellarionMSPServerWarnings";
// Appended to a table name to reach its read view: "MSP_PROJECTS" becomes
// "MSP_PROJECTS_PROJ_READVIEW".
constexpr const char* kServerReadSuffix = "_PROJ_READVIEW";

// The broker's class is registered; otherwise the user is told whether its
// module is missing or is there without its registration.
bool FindServerBroker(ApplicationContext& context, const MspServerImportServices& services) {
  // Without a registry the class counts as not registered, and the checks below choose the
  // message.
  if (services.registry != nullptr && services.registry->ResolveClassId(kMspBrokerProgId)) return true;
  std::error_code error;
  // The overload with an error code does not throw for an unreadable folder; the module then
  // counts as missing.
  if (std::filesystem::exists(services.modulesFolder / kMspBrokerLibrary, error))
    ShowDocumentMessage(context, Format(LoadResString(kStrMspServerNotRegistered), std::string(kMspBrokerLibrary)));
  else
    ShowDocumentMessage(context, LoadResString(kStrMspServerNotInstalled));
  return false;
}

// Gives the project back to the server unless the import ended holding it.
class ServerAccessRelease {
 public:
  // The mode is one of the completion modes, not the mode the project was accessed with. The
  // broker is held by reference and must outlive this object.
  ServerAccessRelease(MspBrokerCalls& broker, long projectId, long mode)
      : broker_(broker), projectId_(projectId), mode_(mode) {}
  ~ServerAccessRelease() { Release(); }
  ServerAccessRelease(const ServerAccessRelease&) = delete;
  ServerAccessRelease& operator=(const ServerAccessRelease&) = delete;
  void Release() {
    if (!held_) return;
    // Cleared before the call, so that the destructor does not give the project back a second time
    // after an explicit release.
    held_ = false;
    std::string error;
    ModuleCallResult failure;
    // Neither outcome is shown: this also runs from the destructor, when the result of the import
    // is already settled.
    broker_.AccessProjectComplete(projectId_, mode_, error, failure);
  }
  // The plan keeps the project checked out.
  void Keep() { held_ = false; }

 private:
  MspBrokerCalls& broker_;
  long projectId_;
  long mode_;
  bool held_ = true;
};

}  // namespace

// Returns 1 when a plan was read and 0 when the import stopped; the choice of a file returns the
// result of the file import instead. The stages are logon, choice of project, new document, access
// on the server, header, mappings, the table readers, and last the time analysis. Once the
// document exists, a way out with 0 has to drop it, and once access is granted the project also
// has to go back to the server.
int CImport::ImportMSPServerProject(const MspServerImportServices& services) {
  SetWarningsFileName(kServerWarnings);
  // This macro runs before the checks, so it also runs for an import that ends at once.
  RunMacroEvent(context_, kMacroSection, kBeforeImportEvent, kServerMacroModule);
  if (host_ == nullptr || !FindServerBroker(context_, services)) return 0;

  MspServerLogon logon;
  if (!RunMspServerLogon(context_, false, logon)) return 0;
  MspBrokerCalls broker;
  std::string connection;
  {
    // The wait cursor covers only the connection. It is ended by hand before a message, which
    // would otherwise appear under the busy cursor.
    WaitCursorScope busy(context_);
    std::string error;
    ModuleCallResult failure;
    // Connect is tried only after Create succeeded; whichever of the two fails has filled the
    // failure shown below.
    if (!broker.Create(*services.registry, failure) ||
        !broker.Connect(logon.url, logon.user, logon.password, connection, error, failure)) {
      busy.End();
      ShowDocumentMessage(context_, ModuleCallErrorText(failure));
      return 0;
    }
    // Here the call went through but the broker refused, so its own text is shown.
    if (!error.empty()) {
      busy.End();
      ShowDocumentMessage(context_, error);
      return 0;
    }
  }

  const MspServerOpenChoice choice = RunMspServerOpen(context_, broker);
  // The user turned to a file instead. No document has been made yet, so the ordinary import can
  // start afresh, with a copy of the options set to the project file type.
  if (choice.result == kMspServerOpenFromFile) {
    ImportOptions options = services.fileImport;
    options.importType = kImportEntryMsProject;
    SetImportType(kImportEntryMsProject);
    return Import({}, false, options);
  }
  if (choice.result != kChoicePromptOk) return 0;
  // Decides two modes that belong together: access 2 is completed with 5 when checking out, and
  // access 0 with 0 when only reading.
  const bool checkOut = choice.access == kMspAccessCheckOut;
  MspDatabaseState state;
  state.projectId = static_cast<int>(choice.projectId);

  // Every new plan has its calendar in the first slot: the calendar readers
  // pass over the plan's own calendar by identity.
  document_ = host_->CreateDocument();
  if (document_ == nullptr) return 0;
  CBrenmoDoc& plan = *document_;
  plan.OnNewDocument();
  OpenWorkspaceByName(plan, kServerWorkspace, DocTypeWorkspace, true, false);

  if (services.makeProgressWindow) SetProgressWindow(services.makeProgressWindow());
  // The window is optional, so it can be null from here on.
  IProgressWindow* window = GetProgressWindow();
  if (window != nullptr) {
    window->SetTitle(LoadResString(kStrMspDatabaseProgressTitle));
    window->SetRange(0, kServerProgressSteps);
  }
  progressStep_ = 0;
  // The common way out after the document was made: it reports the failure, drops the plan and
  // yields the 0 to return. Paths that have shown their own message drop the document directly.
  const auto fail = [&] {
    ReportProgress(window, progressStep_++, LoadResString(kStrMspImportFailed), "");
    DropDocument();
    return 0;
  };
  if (ProgressStopped(ReportProgress(window, progressStep_++, LoadResString(kStrMspOpeningProject), logon.url), window))
    return fail();

  std::string accessError;
  ModuleCallResult failure;
  // Access is asked for before any row is read, so a refusal costs no database connection.
  if (!broker.AccessProject(choice.projectId, checkOut ? kAccessReadAndCheckOut : kAccessReadOnly, accessError,
                            failure)) {
    ShowDocumentMessage(context_, ModuleCallErrorText(failure));
    DropDocument();
    return 0;
  }
  if (!accessError.empty()) {
    // The number is searched for anywhere in the text. A match shows the program's own message,
    // other errors appear in the server's words.
    ShowDocumentMessage(context_, accessError.find("1007") != std::string::npos
                                      ? LoadResString(kStrMspServerCheckedOut)
                                      : accessError);
    DropDocument();
    return 0;
  }
  // From here every way out gives the project back, except the one that
  // keeps it checked out with the plan.
  ServerAccessRelease access(broker, choice.projectId,
                             checkOut ? kAccessCompleteReadAndCheckIn : kAccessCompleteReadOnly);
  state.tableSuffix = kServerReadSuffix;
  // For project 12 this gives "PROJ_ID = 12".
  state.projectFilter = Format("PROJ_ID = %d", state.projectId);
  try {
    // Declared inside the try block while the access guard stands outside, so on a failure the
    // database connection closes before the project is given back.
    std::unique_ptr<RecordConnection> records;
    try {
      records = RecordConnection::Open(connection);
    } catch (const RecordSourceError& error) {
      ReportComError(error);
      return fail();
    }
    // Stays 0 when the read throws, so a database error and a refused header take the same way
    // out.
    int header = 0;
    try {
      header = ReadMSPServerProject(*records, state);
    } catch (const RecordSourceError& error) {
      // Nothing of the header is known after a failed read: the import stops.
      ReportComError(error);
    }
    if (header == 0) return fail();
    // The mappings are asked for only after the header was read, as they decide which of the
    // readers below run.
    if (!AskMspImportMappings(context_, state.mappings, true)) return fail();
    SetShowImportLog(state.mappings.showImportLog);
    MspMappingSettings settings = ReadMspMappingSettings(context_.GetProfile());
    MspMappingScope scope;
    UseServerSection(context_.GetProfile(), settings, scope);
    state.importResourceCalendars = settings.importResCal != 0;
    state.runScheduleCheck = settings.runScheduleCheck != 0;

    bool cancelled = false;
    using Reader = int (CImport::*)(RecordConnection&, MspDatabaseState&);
    // Runs readers in order. A reader that returns 0 cancels the import, and later calls of this
    // helper then do nothing. A database error is only reported and the next reader goes on, so
    // one unreadable table does not cost the whole plan.
    const auto run = [&](std::initializer_list<Reader> readers) {
      for (Reader reader : readers) {
        if (cancelled) return;
        try {
          if ((this->*reader)(*records, state) == 0) cancelled = true;
        } catch (const RecordSourceError& error) {
          ReportComError(error);
        }
      }
    };
    // The calendars and resources are read first, and the calendars of the resources follow only
    // when the settings ask for them.
    run({&CImport::ReadMSPCalendars, &CImport::ReadMSPCalendarData, &CImport::ReadMSPResources});
    if (state.importResourceCalendars) run({&CImport::ReadMSPResourceCalendars, &CImport::ReadMSPResourceCalendarData});
    run({&CImport::ReadMSPTasks});
    // Checked straight after the tasks, so that the field, assignment and link readers do not work
    // on an incomplete task list.
    if (state.taskTableFull) return fail();
    // The server's duration and flag fields are not read.
    run({&CImport::ReadMSPConversions, &CImport::ReadMSPOutlineCodes, &CImport::ReadMSPAttributeStrings,
         &CImport::ReadMSPFieldAttributes, &CImport::ReadMSPCodeFields, &CImport::ReadMSPTextFields,
         &CImport::ReadMSPNumberFields, &CImport::ReadMSPDateFields});
    // Assignments are left out when the costRes mapping is set.
    if (!state.mappings.costRes) run({&CImport::ReadMSPAssignments});
    run({&CImport::ReadMSPLinks, &CImport::ImportMSPRiskData});
    // The last point at which a stop ends the import: what follows records the source and settles
    // the access.
    if (cancelled || ProgressStopped(0, window)) return fail();

    // Comes after the readers, when the tasks have been read.
    ApplyPendingTaskIds(plan);
    // The plan remembers its project, server and mappings. Without a profile the mappings are
    // stored as "0", the same text used as default for a missing entry.
    SetMspProjectId(plan, state.projectId);
    SetMspSource(plan, logon.url);
    const Profile* profile = context_.GetProfile();
    SetMspServerTaskMappings(plan, profile ? profile->GetProfileString(kMspServerSection, "MappingsTasks", "0") : "0");
    SetMspServerProjectMappings(plan, profile ? profile->GetProfileString(kMspServerSection, "MappingsProj", "0") : "0");
    std::vector<std::string> checks;
    RunMspImportChecks(context_, plan, checks);
    for (std::string& entry : checks) AddWarning(std::move(entry));
    if (checkOut) {
      // Disarms the guard, so that the release below and the destructor leave the project checked
      // out. The session receives the broker and connection text along with the plan.
      access.Keep();
      if (services.sessions != nullptr) services.sessions->Keep(plan, broker, connection);
    }
    ReportProgress(window, progressStep_++, LoadResString(kStrImportSuccessful), "");
    // Read-only: the server hears that the project was read once the import
    // has succeeded.
    access.Release();
  } catch (const RecordSourceError& error) {
    // Catches database errors raised outside the guarded readers. The access guard is still alive
    // here, so the return gives the project back unless it was already kept or released.
    ShowMspRecordError(context_, error);
    DropDocument();
    return 0;
  }

  SetStatusBarText(LoadResString(kStrAnalyzingPlan));
  // The analysis has its own try block because the plan is complete by now: a failure becomes a
  // warning, and the import still returns 1.
  try {
    plan.RebuildResourceCalendars();
    plan.UpdateTaskLinkEnds(-1);
    plan.RunTimeAnalysis(1, 1);
  } catch (const std::exception& error) {
    // The plan was read; it is only not yet scheduled, and the log says why.
    AddWarning(Format(LoadResString(kStrImportAnalysisFailed), error.what()));
  }
  host_->ResortActiveBarchart(plan, [](CSortSpec&) {});
  plan.RecalcOutlineLevels();
  UpdateDocumentViews();
  host_->ScrollCurrentTaskIntoView(plan);
  // The closing macros run only for an import that succeeded.
  RunMacroEvent(context_, kMacroSection, kAfterImportEvent, kServerMacroModule);
  RunMacroEvent(context_, kMacroSection, kServerRiskMacro, kServerRiskMacro);
  return 1;
}

// Finds the project's row, sets the plan's time unit and dates from it and reads the header. A
// result of 0 stops the import: the user cancelled, the view could not be opened or is empty, or
// no planning unit was chosen.
int CImport::ReadMSPServerProject(RecordConnection& connection, MspDatabaseState& state) {
  IProgressWindow* window = GetProgressWindow();
  const std::string table = "MSP_PROJECTS" + state.tableSuffix;
  if (ProgressStopped(ReportProgress(window, progressStep_++, LoadResString(kStrMspReadingTable), table), window))
    return 0;
  std::optional<Recordset> projects;
  // Only a failure to open is turned into 0 here; errors while reading rows go up to the caller,
  // which reports them.
  try {
    projects.emplace(connection.OpenRecordset(table));
  } catch (const RecordSourceError&) {
    return 0;
  }
  if (!projects->MoveFirst()) return 0;
  CBrenmoDoc& plan = *document_;
  for (bool more = true; more; more = projects->MoveNext()) {
    // The view can list other projects too, so rows are passed over until the id matches.
    if (GetLongColumn(*projects, "PROJ_ID", 0) != state.projectId) continue;
    const OleDateTime start = GetDateTimeColumn(*projects, "PROJ_INFO_START_DATE");
    // The project's keywords are handed to the choice of unit; an empty answer means that the user
    // gave up.
    const std::optional<MspPlanningUnit> unit =
        AskMspPlanningUnit(context_, GetStringColumn(*projects, "PROJ_PROP_KEYWORDS"));
    if (!unit) {
      ShowDocumentMessage(context_, LoadResString(kStrMspServerAborting));
      return 0;
    }
    int perDay = 1;
    if (*unit != MspPlanningUnit::Day) {
      // Units per day: 1 for days, 24 for hours, otherwise 96, which is a quarter of an hour each
      // (1440 minutes / 96 = 15).
      perDay = *unit == MspPlanningUnit::Hour ? 24 : 96;
      plan.GetDates().Settings().m_eDateTimeFormat = kServerTimeDisplayWithTime;
      // With units smaller than a day, the default start is minute 0 of the day.
      plan.GetDates().Settings().DefaultStartTimeMins = 0;
    }
    std::string error;
    // Has to come before the header and status date, whose values are counted in the units set
    // here. An invalid start date is passed as null, and an error becomes a warning while the
    // import goes on.
    plan.RestructureSubUnits(perDay, start.IsValid() ? &start : nullptr, error);
    if (!error.empty()) AddWarning(error);
    PlanInformation& info = plan.PlanInfo();
    // The start date is the data date unless the steps below replace it.
    info.TimeNow = info.StartDate;
    ReadMspProjectHeader(plan, *projects, state);
    // A status date makes the data date the end of that day.
    const int status = GetDateColumn(*projects, "PROJ_INFO_STATUS_DATE", plan);
    // In an hourly plan a status date at unit 240 gives 240 + 24 = 264, in a daily plan 241. A
    // status of 0 means there is no such date.
    if (status != 0) info.TimeNow = status + plan.GetSubUnitsPerDay();
    break;
  }
  return 1;
}

}  // namespace quel
