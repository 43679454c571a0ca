/*
 * Imports a project's risk list into the active plan's register text. Load closes an open register
 * window, opens the log and hands over to Run, which connects to the database, maps the plan's
 * tasks, builds a default register, looks up the risk objects, requests the list and writes the
 * risks. The steps share the run object's members, so their order matters: the server address, the
 * task map and the register text must each be in place before later steps use them. Failures
 * either travel as exceptions up to Load or are reported on the spot and passed back as false.
 */
#include "modules/sharepoint_risks/sharepoint_run.h"

#include <stdexcept>
#include <vector>

#include "core/app/clock.h"
#include "core/dates/ole_date_time.h"
#include "core/text.h"
#include "modules/common/automation_calls.h"
#include "modules/common/module_host.h"
#include "modules/common/module_message.h"
#include "modules/common/module_window.h"
#include "modules/common/register_toolbox.h"
#include "modules/common/wait_pointer_scope.h"
#include "modules/sharepoint_risks/frm_db_login.h"
#include "modules/sharepoint_risks/import_log.h"
#include "modules/sharepoint_risks/plan_task_map.h"
#include "modules/sharepoint_risks/register_writer.h"
#include "modules/sharepoint_risks/risk_list_reader.h"
#include "platform/http/http_request.h"

namespace quel::sharepoint {
namespace {

constexpr int kReopenRegisterCommand = 33573;
constexpr const char* kPermissionText =
    "Your database account has insufficient permissions to access the risk information.\r\n\r\n"
    "If you have a database user account with access to the MSP_WEB_PROJECTS, MSP_WEB_OBJECTS and "
    "MSP_WEB_STS_SERVERS tables please use this account instead.";

// The run's error: what a report names of it.
struct RunError : std::runtime_error {
  // The base class is initialised first and copies the text, so moving it into description
  // afterwards is fine; the order of the two must stay that way.
  RunError(long errorNumber, std::string errorSource, std::string text)
      : std::runtime_error(text), number(errorNumber), source(std::move(errorSource)), description(std::move(text)) {}
  long number;
  std::string source;
  std::string description;
};

// The login was cancelled: the run ends without a report.
struct LoginCancelled {};

// Brings a database error into the run's own type, so that ReportLookupFailure needs to know only
// one kind of error.
RunError FromRecordSource(const RecordSourceError& error) {
  return {static_cast<long>(error.Code()), error.Source(), error.Description()};
}

// Writes year, month and day as digits with a literal 0 behind them: 5 March 2024 becomes
// 202403050. The time of day is dropped, and an invalid date gives an empty text.
std::string OleDateExpiry(double oleDate) {
  const OleDateTime date(oleDate);
  if (!date.IsValid()) return {};
  char text[64];
  std::snprintf(text, sizeof text, "%04d%02d%02d0", date.GetYear(), date.GetMonth(), date.GetDay());
  return text;
}

// The state of a single import. The application and the places are held by reference and must
// outlive the object; LoadRisksFromProjectServer uses it as a temporary that ends with its
// statement.
class SharepointRun {
 public:
  SharepointRun(Dispatch& application, const IClock& clock, const SharepointRunPlaces& places)
      : app_(application), places_(places), log_(clock), store_(places.settings) {}

  void Load() {
    // The register window goes through its own close first (its save
    // question): nothing is read or written while it shows the register.
    if (!CloseProgramWindow("#32770", "Risk Register")) return;
    // Becomes true when Run returns, even after a failure that Run's steps have already reported,
    // and when the login is cancelled. An exception that ends in ReportGeneralFailure leaves it
    // false, so the register is not reopened then.
    bool reopen = false;
    {
      // The surrounding block ends this scope object before the register is reopened, on the error
      // paths too.
      MouseWaitPointerScope wait(app_);
      try {
        plan_ = GetObjectValue(app_, "ActivePlan");
        if (!plan_) throw RunError(91, kSharepointTitle, "There is no active plan.");
        programFolder_ = GetText(app_, "ExePath");
        OpenLog();
        Run();
        reopen = true;
      } catch (const LoginCancelled&) {
        reopen = true;
      } catch (const RunError& error) {
        ReportGeneralFailure(error.number, error.source, error.description);
      } catch (const AutomationFailure& error) {
        ReportGeneralFailure(static_cast<long>(error.Code()), error.Source(), error.Description());
      } catch (const RecordSourceError& error) {
        ReportGeneralFailure(static_cast<long>(error.Code()), error.Source(), error.Description());
      } catch (const std::exception& error) {
        // RunError is a std::exception as well, so this handler has to stay last; placed earlier
        // it would replace the error's own number and source with 5 and the module title.
        ReportGeneralFailure(5, kSharepointTitle, error.what());
      }
    }
    if (reopen) RunProgramCommand(kReopenRegisterCommand);
    log_.Close();
  }

 private:
  // Needs programFolder_ when no log folder is given, so Load reads ExePath first. A log that
  // cannot be opened is reported, and the import goes on.
  void OpenLog() {
    const std::filesystem::path folder =
        places_.logFolder.empty() ? ImportLogFolder(GetAppDataFolderName(programFolder_)) : places_.logFolder;
    std::string error;
    if (!log_.Open(folder, error))
      ShowModuleMessage(kSharepointTitle, "Failed to open log file, Error: " + error, PromptButtons::Ok, PromptIcon::None);
  }

  void Entry(const std::string& text) { log_.WriteLogEntry(text); }

  void Run() {
    // Owned here so that the tables outlive the lookup that RetrieveProjectRiskSharepointLinks
    // builds on them.
    std::unique_ptr<ServerTables> tables = OpenProjectServerConnection();
    Entry("Database connection established");
    BuildTaskMap();
    Entry("Quellarion task list created");
    const Ref<Dispatch> information = GetObjectValue(*plan_, "Information");
    register_ = std::make_unique<SharepointRegisterText>(OleDateExpiry(GetReal(*information, "DataDate")),
                                                         [this](const std::string& line) { Entry(line); });
    register_->WriteRegisterDetails();
    register_->WriteRegisterPid();
    register_->WriteRegisterOptions();
    register_->WriteRegisterQuantData();
    register_->WriteRegisterScenarios();
    Entry("Default Risk Register information created");
    // The stored text is read once and merged twice: here for the log entry, with only the default
    // sections, and again when saving, with the risks included. Both merges start from the same
    // stored text.
    const std::string current = CallMethod(*plan_, "GetCustomData", {Variant::Text("RR2")}).TextValue();
    Entry("RR2 Data: " + register_->MergedInto(current));
    projectName_ = ProjectNameOfTitle(GetText(*information, "Title"));
    // False means the failure has already been shown, so the run ends with the plan's data
    // unsaved. A project without risk objects gives true: the default register is still saved, and
    // the closing message says that nothing was found.
    if (!RetrieveProjectRiskSharepointLinks(*tables)) return;
    // Stored once, only now that every step went through.
    CallMethod(*plan_, "SaveCustomData", {Variant::Text("RR2"), Variant::Text(register_->MergedInto(current))});
    ShowModuleMessage(kSharepointTitle,
                      risksFound_ ? "Successfully retrieved the Risk Register information from the project server for "
                                    "this project.\r\n\r\nThis information can be viewed from the 'Risk -> Register' "
                                    "menu."
                                  : "No Risk Register information found for this project.",
                      PromptButtons::Ok, PromptIcon::Information);
    Entry("Import Complete");
  }

  // Uses the stored login and asks the user only if the server, user or database name is empty or
  // the login is marked to be shown; an empty password alone does not open the dialog.
  std::unique_ptr<ServerTables> OpenProjectServerConnection() {
    serverUrl_ = ReadServerUrl(programFolder_);
    // The source "Setup" also acts as a marker: ReportGeneralFailure recognises it and shows this
    // sentence alone, as a warning, in place of the full report.
    if (serverUrl_.empty()) throw RunError(vbObjectError + 1, "Setup", "Enterprise Server connection has not been configured yet.");
    LoginSettings login = store_.Read(serverUrl_);
    // The stored choice applies until the dialog is done; the second call below takes over what
    // the user chose there.
    log_.SetProgressOn(login.createLog);
    if (login.server.empty() || login.user.empty() || login.name.empty() || login.showLogin) {
      FrmDbLogin form(login);
      ModuleHost* host = CurrentModuleHost();
      // Without a window the dialog's opening state is taken, as its Ok would.
      const bool shown = host != nullptr && host->windows != nullptr && host->windows->ShowModal(form);
      // Leaves before anything is stored, so a cancelled login does not change the saved settings.
      if (shown && !form.accepted) throw LoginCancelled{};
      login = form.values;
      store_.StoreShowLogin(serverUrl_, false);
    }
    log_.SetProgressOn(login.createLog);
    // Stored before the connection is tried, so the values are kept even if opening fails.
    store_.Store(serverUrl_, login);
    // The conditional produces a temporary in both cases, and binding it to a const reference
    // keeps it alive until the function returns.
    const ServerOpener& open = places_.openServer ? places_.openServer : ServerOpener(OpenRecordSourceTables);
    try {
      return open(ServerConnectionText(login));
    } catch (const RecordSourceError& error) {
      throw FromRecordSource(error);
    }
  }

  // Collects the plan's tasks by Project Server number for GetRiskTaskMappings, so it has to run
  // before any risk is linked.
  void BuildTaskMap() {
    const Ref<Dispatch> tasks = GetObjectValue(*plan_, "Tasks");
    ForEachMember(*tasks, [this](Dispatch& task) {
      const std::int32_t external = GetLong(task, "ExternalUniqueID");
      // A task of the plan's own has no Project Server number.
      if (external == 0) return;
      taskMap_.Add(external, GetText(task, "ID"));
    });
    // Finish names the tasks whose number another task already holds. If tasks 5 and 12 both carry
    // number 7 and 5 is kept, the line reads "Task 12 has the Project Server number 7 of task 5
    // and is left out of the task map".
    for (const PlanTaskMap::LeftOut& left : taskMap_.Finish())
      log_.WriteLogLine(ReplaceParams("Task %x has the Project Server number %x of task %x and is left out of the task map",
                                      {left.id, std::to_string(left.number), left.keptId}));
  }

  // For a denied permission the advice about the account replaces the caller's text, and the
  // report appears in the message box only; other errors are written to the log as well.
  void ReportLookupFailure(const std::string& procedure, const std::string& otherText, const RunError& error) {
    const bool denied = error.number == static_cast<long>(kPermissionDenied);
    const std::string report =
        MakeReportText(procedure, denied ? kPermissionText : otherText, error.description, error.source, error.number);
    if (!denied) log_.WriteLogLine(report);
    ShowModuleMessage(kSharepointTitle, report, PromptButtons::Ok, PromptIcon::Warning);
    // Turns the login dialog back on for this server, so that the next run lets the user change
    // the account.
    store_.StoreShowLogin(serverUrl_, true);
  }

  bool RetrieveProjectRiskSharepointLinks(ServerTables& tables) {
    ServerLookup lookup(tables);
    register_->ResetImpactCounter();
    ProjectRiskObjects objects;
    try {
      objects = lookup.FindProjectRiskObjects(projectName_);
    } catch (const RecordSourceError& error) {
      ReportLookupFailure("RetrieveProjectRiskSharepointLinks", "Failed to retrieve Sharepoint links", FromRecordSource(error));
      return false;
    }
    // Only selects the closing message in Run; it does not decide whether the register is saved.
    risksFound_ = objects.rows > 0;
    Entry(ReplaceParams("Found %x Web Objects for project %x", {std::to_string(objects.rows), projectName_}));
    Entry("These represent the number of risks that are mapped to tasks in the project");
    if (objects.rows == 0) return true;
    std::vector<SharepointRisk> risks;
    if (!GetRisks(objects, risks)) return false;
    return WriteSharepointRisks(lookup, risks);
  }

  bool GetRisks(const ProjectRiskObjects& objects, std::vector<SharepointRisk>& risks) {
    // A copy, so that switching the option off affects this request alone.
    HttpOptions options = places_.http;
    options.negotiateOverHttp = false;
    HttpRequest request(options);
    // Serves to process waiting window messages whenever the request asks; the answer is always
    // false, so the request is never cancelled from here.
    request.SetCancelCheck([] {
      ProcessModuleMessages();
      return false;
    });
    ListReadFailure failure;
    std::string sent;
    std::string received;
    const std::string address = ListAddressWithServerScheme(objects.listAddress, serverUrl_);
    const bool read = sharepoint::GetProjectRisks(request, address, objects.listName, objects.links, risks, failure, sent, received);
    // Both texts are logged before the result is tested, so a failed read leaves its exchange in
    // the log too.
    if (!sent.empty()) Entry("Soap request sent : \r\n" + sent);
    if (!received.empty()) Entry("Soap response received : \r\n" + received);
    if (read) return true;
    const std::string report =
        MakeReportText("GetProjectRisks", "Failed for risk list: " + objects.listName, failure.description, failure.source, 0);
    log_.WriteLogLine(report);
    ShowModuleMessage(kSharepointTitle, report, PromptButtons::Ok, PromptIcon::None);
    return false;
  }

  bool GetRiskTaskMappings(ServerLookup& lookup, SharepointRisk& risk) {
    // An item the database does not link to a risk object has no task links.
    if (risk.webObject == 0) return true;
    try {
      const std::span<const std::string> numbers = lookup.FindRiskTaskNumbers(risk.webObject);
      if (numbers.empty()) return true;
      Entry(ReplaceParams("Found %x mappings for risk object %x",
                          {std::to_string(numbers.size()), std::to_string(risk.webObject)}));
      // Filled separately and moved into the risk only when every number has been resolved, so a
      // failure halfway leaves the risk's links as they were. Each link carries the impact and
      // cost of the whole risk, not a share per task.
      std::vector<RiskTaskLink> links;
      links.reserve(numbers.size());
      for (std::size_t k = 0; k < numbers.size(); ++k) {
        const std::string* task = taskMap_.Find(numbers[k]);
        // A number missing from the task map counts as a failed lookup: the handler below reports
        // it and returns false, which in the end keeps Run from saving.
        if (task == nullptr)
          throw RecordSourceError(kRecordItemNotFound, "The plan holds no task of Project Server number " + numbers[k] + ".");
        links.push_back({numbers[k], *task, risk.impact, risk.cost});
        Entry(ReplaceParams("Mapping %x is for task %x", {std::to_string(k + 1), numbers[k]}));
      }
      risk.taskLinks = std::move(links);
      return true;
    } catch (const RecordSourceError& error) {
      ReportLookupFailure("GetRiskTaskMappings", "Failed to retrieve task links to Sharepoint", FromRecordSource(error));
      return false;
    }
  }

  // Goes on after a risk whose task lookup failed, so one run reports the failures of all risks. A
  // single failure is enough to return false, and the text built so far is then not saved.
  bool WriteSharepointRisks(ServerLookup& lookup, std::vector<SharepointRisk>& risks) {
    bool all = true;
    const std::string count = std::to_string(risks.size());
    for (std::size_t i = 0; i < risks.size(); ++i) {
      const int n = static_cast<int>(i + 1);
      Entry(ReplaceParams("Processing Risk: %x of %x", {std::to_string(n), count}));
      register_->WriteQualitativeRisk(risks[i], n);
      if (!GetRiskTaskMappings(lookup, risks[i])) {
        all = false;
        continue;
      }
      // Comes after GetRiskTaskMappings, which fills the task links of the risk passed here.
      register_->WriteRiskImpacts(risks[i]);
      register_->WriteRiskMitigations(risks[i], n);
    }
    return all;
  }

  void ReportGeneralFailure(long number, const std::string& source, const std::string& description) {
    const std::string report = MakeReportText("LoadRisksFromProjectServer", "Failed to Import Risks", description, source, number);
    log_.WriteLogLine(report);
    if (source == "Setup")
      ShowModuleMessage(kSharepointTitle, description, PromptButtons::Ok, PromptIcon::Warning);
    else
      ShowModuleMessage(kSharepointTitle, report, PromptButtons::Ok, PromptIcon::None);
    // The address is still empty if the run failed before reading it or none is configured; there
    // is then no server to keep the mark for.
    if (!serverUrl_.empty()) store_.StoreShowLogin(serverUrl_, true);
  }

  // Visual Basic's base for custom error numbers, 0x80040000 as a signed 32-bit value. The "Setup"
  // error is therefore reported as -2147221503.
  static constexpr long vbObjectError = -2147221504;

  Dispatch& app_;
  const SharepointRunPlaces& places_;
  ImportLog log_;
  LoginStore store_;
  Ref<Dispatch> plan_;
  std::filesystem::path programFolder_;
  std::string serverUrl_;
  std::string projectName_;
  bool risksFound_ = false;
  PlanTaskMap taskMap_;
  // Declared last and so destroyed first: its callback writes to log_, which must still exist.
  std::unique_ptr<SharepointRegisterText> register_;
};

}  // namespace

// The values fill the %x marks in the order listed, so the text and the list have to be changed
// together.
std::string MakeReportText(const std::string& procedure, const std::string& message, const std::string& description,
                           const std::string& source, long number) {
  return ReplaceParams("An Error occurred in %x:\r\nMessage: %x\r\nDescription: %x\r\nSource: %x\r\nID: %x\r\n",
                       {procedure, message, description, source, std::to_string(number)});
}

std::string ListAddressWithServerScheme(const std::string& listAddress, const std::string& serverUrl) {
  const bool secure = MakeLower(serverUrl.substr(0, 8)) == "https://";
  if (!secure || !listAddress.starts_with("http://")) return listAddress;
  return "https://" + listAddress.substr(7);
}

void LoadRisksFromProjectServer(Dispatch& application, const IClock& clock, const SharepointRunPlaces& places) {
  SharepointRun(application, clock, places).Load();
}

}  // namespace quel::sharepoint
