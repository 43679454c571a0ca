/*
 * Sends a plan's mapped task fields and project results to the project server inside one database
 * transaction. UpdateProjectServer takes its broker from a kept session or a fresh logon, checks
 * the project out for writing, then opens the database and begins the transaction. An MspsRun
 * carries the plan, log, database and minutes per day through the edited flags, the task values
 * and the project values. Once the transaction has begun, it is committed or rolled back before
 * the project is checked in.
 */
#include "exchange/projectserver/writeback/msps_update_run.h"

#include <array>
#include <exception>
#include <optional>
#include <string_view>

#include "core/app/wait_cursor_scope.h"
#include "core/application_context.h"
#include "core/resource_strings.h"
#include "core/text_format.h"
#include "document/brenmo_doc.h"
#include "document/document_messages.h"
#include "exchange/msproject/msp_plan_values.h"
#include "exchange/olderplanner/mallor_progress_log.h"
#include "exchange/projectserver/import/msp_broker_calls.h"
#include "exchange/projectserver/import/msp_server_logon.h"
#include "exchange/projectserver/import/msp_server_plans.h"
#include "exchange/projectserver/writeback/msps_project_values.h"
#include "exchange/projectserver/writeback/msps_server_database.h"
#include "exchange/projectserver/writeback/msps_update_model.h"
#include "exchange/projectserver/writeback/msps_values.h"
#include "exchange/string_ids.h"
#include "model/dates/plan_dates.h"
#include "model/fields/field_name.h"
#include "model/fields/task_fields.h"
#include "model/records/task_record.h"

namespace quel {
namespace {

constexpr const char* kMspsConnecting = "Connecting to... %s";
constexpr std::array<std::string_view, 5> kMspsEditedFlags = {"PROJ_EXT_EDITED_DATE", "PROJ_EXT_EDITED_DUR",
                                                              "PROJ_EXT_EDITED_NUM", "PROJ_EXT_EDITED_TEXT",
                                                              "PROJ_EXT_EDITED"};

// The plan's date format for the run, given back however the run ends.
class MspsDateFormatScope {
 public:
  // The old format is read before the body replaces it. Copying is deleted because a second scope
  // would restore the format a second time.
  explicit MspsDateFormatScope(CBrenmoDoc& plan) : plan_(plan), saved_(plan.GetDates().Settings().m_eDateFormat) {
    plan_.GetDates().Settings().m_eDateFormat = edfDD_Mmm_YY_dash;
  }
  ~MspsDateFormatScope() { plan_.GetDates().Settings().m_eDateFormat = saved_; }
  MspsDateFormatScope(const MspsDateFormatScope&) = delete;
  MspsDateFormatScope& operator=(const MspsDateFormatScope&) = delete;

 private:
  CBrenmoDoc& plan_;
  int saved_;
};

void ShowMspsBrokerText(ApplicationContext& context, const std::string& error) {
  if (!error.empty()) ShowDocumentMessage(context, error);
}

}  // namespace

// A mapping takes as many steps as the plan has tasks, and the last step belongs to the closing
// line. With 3 mappings and 200 tasks the mappings start at 1, 201 and 401, and the end is 3 × 200
// + 1 = 601.
int MspsProgressMaximum(const MspsUpdateModel& model) {
  return static_cast<int>(model.TaskItems().size()) * model.Plan().GetTaskCount() + 1;
}

namespace {

// One run's state: the plan, the log, the server database and the project.
struct MspsRun {
  MspsUpdateModel& model;
  CBrenmoDoc& plan;
  MallorProgressLog& log;
  MspsServerDatabase& database;
  long project = 0;
  int minutesPerDay = 480;

  // Lines that only add detail pass -1 in place of a position.
  void Line(int position, std::string_view text, std::string_view argument = {}) {
    log.ReportProgress(position, text, argument);
  }

  // The first refused flag is shown and ends the loop. Nothing is returned, so the run goes on to
  // the task values.
  void EditedFlags() {
    ApplicationContext& context = plan.Context();
    for (const std::string_view column : kMspsEditedFlags) {
      std::string error;
      if (database.SetEditedFlag(column, project, error)) continue;
      ShowDocumentMessage(context, error);
      return;
    }
  }

  // The value's statements; a refused one leaves its two lines in the log.
  void Write(const MspsDefinition& definition, long reference, const MspsWriteValue& value) {
    std::string error;
    if (value.empty) {
      database.DeleteValue(definition, project, reference, error);
      return;
    }
    // A refusal does not stop the run: it is logged below and the caller goes on to the next task.
    if (database.WriteValue(definition, project, reference, value.value, error)) return;
    Line(-1, LoadResString(kStrMspComError), MspsServerDatabase::WriteText(definition, project, reference, value.text));
    Line(-1, LoadResString(kStrMspComError), error);
    // The row's duration format went with the refused statement.
    if (definition.kind != "DUR") return;
    Line(-1, LoadResString(kStrMspComError), MspsServerDatabase::DurationFormatText(definition, project, reference));
    Line(-1, LoadResString(kStrMspDurationRefused));
  }
};

}  // namespace

void WriteMspsTaskValues(MspsUpdateModel& model, MallorProgressLog& log, MspsServerDatabase& database, long project,
                         int minutesPerDay) {
  MspsRun run{model, model.Plan(), log, database, project, minutesPerDay};
  CBrenmoDoc& plan = model.Plan();
  CTaskFields& fields = plan.GetTaskFields();
  const int tasks = plan.GetTaskCount();
  const std::vector<MspsDefinition>& definitions = model.TaskDefinitions();
  for (std::size_t m = 0; m < model.TaskItems().size(); ++m) {
    const std::string& item = model.TaskItems()[m];
    // The last bar divides the item, so a field reference may hold bars itself: "a|b|4" gives the
    // reference "a|b" and definition 4.
    const std::size_t bar = item.rfind('|');
    CFieldName reference;
    reference.FromText(item.substr(0, bar));
    const int fieldId = reference.Resolve(fields);
    const long index = std::strtol(item.c_str() + bar + 1, nullptr, 10);
    // Stored items can outlive the data map or the field they name; such a mapping is passed over
    // without a line. The negative test has to come before the cast, which would turn -1 into a
    // huge index.
    if (index < 0 || static_cast<std::size_t>(index) >= definitions.size() || fieldId < 0) continue;
    const MspsDefinition& definition = definitions[static_cast<std::size_t>(index)];
    // The log moves its bar only with a line: it stands at the mapping's start.
    run.Line(static_cast<int>(m) * tasks + 1, LoadResString(kStrMspUpdatingField), definition.name);
    for (int t = 0; t < tasks; ++t) {
      const CTask& task = *plan.GetTask(t);
      // Tasks the project did not give have no row to write.
      if (task.ExternalUnique == -1) continue;
      std::string problem;
      const std::optional<MspsWriteValue> value =
          MspsTaskValue(plan, fieldId, task, definition.kind, minutesPerDay, problem);
      // An unreadable value costs only this task its update: the log names the task and the
      // offending text, and no statement is sent.
      if (!value) {
        run.Line(-1, LoadResString(kStrMspComError), task.ID + ": " + problem);
        continue;
      }
      run.Write(definition, task.ExternalUnique, *value);
    }
  }
}

bool UpdateProjectServer(MspsUpdateModel& model, MallorProgressLog& log, const MspsUpdateServices& services) {
  CBrenmoDoc& plan = model.Plan();
  ApplicationContext& context = plan.Context();
  // Only the task mappings are counted, so project mappings alone do not start a run.
  if (model.TaskItems().empty()) {
    ShowDocumentMessage(context, LoadResString(kStrMspNothingToUpdate));
    return false;
  }
  const long project = GetMspProjectId(plan);
  const MspServerSessions::Session* session = services.sessions ? services.sessions->Find(plan) : nullptr;
  MspBrokerCalls broker;
  std::string connection;
  ModuleCallResult failure;
  std::string error;
  if (session == nullptr) {
    MspServerLogon logon;
    if (!RunMspServerLogon(context, false, logon)) return false;
    WaitCursorScope busy(context);
    // The order matters: Connect needs the broker that Create made, and whichever of them fails
    // fills the failure shown below.
    if (services.registry == nullptr || !broker.Create(*services.registry, failure) ||
        !broker.Connect(logon.url, logon.user, logon.password, connection, error, failure)) {
      busy.End();
      ShowDocumentMessage(context, ModuleCallErrorText(failure));
      return false;
    }
    // Broker calls report on two levels: a false result means the call itself failed, while a true
    // result can still bring back an error text. Both have to be tested.
    if (!error.empty()) {
      busy.End();
      ShowDocumentMessage(context, error);
      return false;
    }
  } else {
    broker = session->broker;
    connection = session->connection;
    // The read check-out the import left makes way for the write one.
    if (broker.AccessProjectComplete(project, kAccessCompleteReadAndCheckIn, error, failure)) ShowMspsBrokerText(context, error);
  }
  WaitCursorScope busy(context);
  MspsServerDatabase database;
  MspsRun run{model, plan, log, database, project, 480};
  // Moves the bar to its end and returns false, so an exit can log and leave in one statement.
  const auto failed = [&] {
    run.Line(MspsProgressMaximum(model), LoadResString(kStrMspsUpdateFailed));
    return false;
  };
  // A plan whose write check-out is refused keeps the read check-out it had.
  const auto writeRefused = [&](const std::string& message) {
    ShowDocumentMessage(context, message);
    std::string text;
    ModuleCallResult ignored;
    if (session != nullptr && broker.AccessProject(project, kAccessReadAndCheckOut, text, ignored))
      ShowMspsBrokerText(context, text);
    return failed();
  };
  // The text of the read check-in above may still be in here and would be taken for a refused
  // write check-out.
  error.clear();
  if (!broker.AccessProject(project, kAccessReadWriteAndCheckOut, error, failure))
    return writeRefused(ModuleCallErrorText(failure));
  if (!error.empty()) return writeRefused(error);
  // From here every way out checks the project in, and the plan that kept a
  // read check-out gets it back.
  const auto checkIn = [&] {
    // The write check-out has to be given up before the read one is asked for. Failures of either
    // call are ignored, as the outcome of the run is already settled.
    std::string text;
    ModuleCallResult ignored;
    if (broker.AccessProjectComplete(project, kAccessCompleteReadWriteAndCheckIn, text, ignored))
      ShowMspsBrokerText(context, text);
    // Keeps a message of the check-in from being shown again after the next call.
    text.clear();
    if (session != nullptr && broker.AccessProject(project, kAccessReadAndCheckOut, text, ignored))
      ShowMspsBrokerText(context, text);
  };
  const std::string source = GetMspSource(plan);
  run.Line(1, kMspsConnecting, source);
  std::string reason;
  // Begin runs only after a successful Open, and either failure leaves its reason for the log. No
  // values have been sent yet, so this exit has only the check-out to undo.
  if (!run.database.Open(connection, reason) || !run.database.Begin(reason)) {
    run.Line(1, LoadResString(kStrMspsCouldNotOpen), source);
    if (!reason.empty()) run.Line(-1, LoadResString(kStrMspComError), reason);
    checkIn();
    return failed();
  }
  // From here on session is only compared with null, never followed, and checkIn works through the
  // local broker. Keep may therefore replace the stored entry.
  if (session != nullptr && services.sessions != nullptr) services.sessions->Keep(plan, broker, connection);
  // Declared outside the try block, so the format also holds during the catch and the final
  // check-in, and is restored on each return below.
  const MspsDateFormatScope dates(plan);
  // Stays false after an exception or a refused commit, so both end in the failure exit below.
  bool completed = false;
  try {
    std::string minutesError;
    // False without an error text is no failure: the run goes on with run.minutesPerDay, which
    // started at 480.
    if (!run.database.MinutesPerDay(project, run.minutesPerDay, minutesError) && !minutesError.empty()) {
      ModuleCallResult refused;
      // The database gives only a text, so a call result is filled by hand to show it in the same
      // form as a broker failure.
      refused.succeeded = false;
      refused.code = 0x80004005u;
      refused.source = "MSP_PROJECTS_PROJ_WRITEVIEW";
      refused.description = minutesError;
      ShowDocumentMessage(context, ModuleCallErrorText(refused));
      // The transaction ends before the check-in, so the project is not released while its changes
      // are still pending.
      run.database.Rollback();
      checkIn();
      return failed();
    }
    run.EditedFlags();
    WriteMspsTaskValues(model, log, run.database, project, run.minutesPerDay);
    // With no project mappings the step counts as done, and the task values are still committed.
    const MspsProjectValuesOutcome outcome =
        model.ProjectItems().empty() ? MspsProjectValuesOutcome::Done
                                     : WriteMspsProjectValues(model, log, run.database, project, run.minutesPerDay);
    // A stop drops the task values too. It returns without failed(), so this function adds no
    // failure line and leaves the bar where it is.
    if (outcome == MspsProjectValuesOutcome::Stopped) {
      run.database.Rollback();
      checkIn();
      return false;
    }
    std::string commitError;
    completed = run.database.Commit(commitError);
    if (!completed) run.Line(-1, LoadResString(kStrMspComError), commitError);
  } catch (const std::exception& exception) {
    // Half the values are no update: nothing of the run stays.
    run.database.Rollback();
    run.Line(-1, LoadResString(kStrMspComError), exception.what());
  }
  checkIn();
  if (!completed) return failed();
  run.Line(MspsProgressMaximum(model), LoadResString(kStrMspUpdateComplete));
  return true;
}

}  // namespace quel
