/*
 * Runs the import from connecting to the saved plan. Import creates an empty plan and leads
 * through login, project choice, settings and data dates; a step that returns false or throws
 * ImportAbandoned has closed the plan first. ImportProjects then fills newPlan_ through the
 * loaders, and FinishImport analyses and saves it. Many answers are requested early through
 * answersAhead_ and claimed later by key, with a direct bridge call when none is waiting. The
 * destructor releases the bridge, then writes and offers the warnings.
 */
#include "exchange/enterprise/import/vantry_import.h"

#include <algorithm>
#include <any>
#include <cstdio>
#include <fstream>
#include <optional>
#include <system_error>

#include "core/app/macro_hooks.h"
#include "core/app/shell_port.h"
#include "core/application_context.h"
#include "core/resource_strings.h"
#include "core/text.h"
#include "core/text/text_lines.h"
#include "core/text_format.h"
#include "document/brenmo_doc.h"
#include "document/document_messages.h"
#include "document/files/native/plan_file_parts.h"
#include "document/plan_settings.h"
#include "document/string_ids.h"
#include "document/view_notification.h"
#include "exchange/enterprise/dialogs/import_settings.h"
#include "exchange/enterprise/dialogs/project_selection.h"
#include "exchange/enterprise/dialogs/vantry_login.h"
#include "exchange/enterprise/import/activity_fields.h"
#include "exchange/enterprise/import/activity_links/relationship_fields.h"
#include "exchange/enterprise/import/answer_readers.h"
#include "exchange/enterprise/import/answers/answer_read_ahead.h"
#include "exchange/enterprise/import/answers/answer_stream.h"
#include "exchange/enterprise/import/answers/answer_value.h"
#include "exchange/enterprise/import/answer_records.h"
#include "exchange/enterprise/import/bridge_busy_question.h"
#include "exchange/enterprise/import/bridge_launch.h"
#include "exchange/enterprise/import/data_date_reconciliation.h"
#include "exchange/enterprise/import/import_prompts.h"
#include "exchange/enterprise/import/project_filter.h"
#include "exchange/enterprise/import/vantry_import_lines.h"
#include "exchange/enterprise/settings/import_mappings.h"
#include "exchange/string_ids.h"
#include "model/dates/plan_dates.h"
#include "model/plan_texts.h"
#include "model/records/task_record.h"
#include "platform/automation/result_text.h"
#include "platform/files/atomic_file.h"
#include "platform/profile/profile.h"
#include "platform/widgets/progress_window.h"
#include "platform/xml/xml_node_list_wrapper.h"
#include "platform/xml/xml_node_wrapper.h"
#include "platform/xml/xml_parse.h"

namespace quel::enterprise {
namespace {

constexpr std::string_view kMacroOwner = "VarendelVantry";
// The name under which WriteWarningsFile keeps the warnings inside the plan.
constexpr std::string_view kImportWarningsData = "ImportWarnings";
// SendDisconnection and DisconnectBridge must use the same key, or the bridge would be told to
// disconnect twice.
constexpr std::string_view kDisconnectKey = "Disconnect";

// The bridge's error as the program has always shown it: the method, then
// the code, its meaning, the source and the description.
std::string BridgeErrorDetails(const std::string& text, const BridgeError& error) {
  // The step through 32 bits matters where long has 64: a code of -1 is shown as 4294967295, not
  // as a number with the upper half filled too.
  return Format(LoadResString(kStrVantryBridgeCallFailed), text, static_cast<unsigned long>(static_cast<std::uint32_t>(error.hresult)),
                ResultCodeMeaning(error.hresult), error.source, error.description);
}

bool EndsWithNoCase(std::string_view text, std::string_view end) {
  // The length is compared first, since the unsigned subtraction would wrap for a text shorter
  // than the ending.
  return text.size() >= end.size() && EqualsNoCase(text.substr(text.size() - end.size()), end);
}

}  // namespace

// The log's callback holds this object's address, so an importer must stay where it was built.
CVantryJImport::CVantryJImport(ImporterVersion version, VantryImportSetup setup)
    : version_(version), setup_(std::move(setup)), log_([this](int position, const std::string& text) {
        // The window is made later, in Import, and may not be made at all; until then lines reach
        // the log without a bar to move.
        if (progress_) progress_->SetProgress(position, text, {});
      }) {
  CreateWorkingFolders(setup_.folders);
  // Created empty; the bridge appends its own lines while the import runs.
  std::ofstream(setup_.warningsFile, std::ios::trunc);
}

// The order matters. The requests and the watch were made on the bridge, so they go before it. The
// bridge appends to the warnings file, so it is gone before the file is completed, and only the
// finished file is offered.
CVantryJImport::~CVantryJImport() {
  answersAhead_.reset();
  bridgeWatch_.reset();
  bridge_.reset();
  WriteWarningsFile();
  OfferWarnings();
  if (progress_) progress_->Close();
}

// ---- Log lines ------------------------------------------------------------------

void CVantryJImport::LogProgress(int position, std::string_view format, std::string_view argument, bool flag,
                                 bool addToLog) {
  log_.LogProgress(position, format, argument, flag, addToLog);
}

// Marks the beginning of a step: the line is shown at the current position and the bar's next line
// stands one further. LogDone leaves the position alone, so only beginnings count towards the
// range set by Import and SelectProjects.
void CVantryJImport::LogStart(unsigned int stringId, std::string_view argument) {
  LogProgress(progressPosition_++, LoadResString(stringId), argument);
}

void CVantryJImport::LogDone(unsigned int stringId, std::string_view argument) {
  LogProgress(kProgressLeaveBar, LoadResString(stringId), argument);
}

// With start set this counts as a step, like LogStart; otherwise it leaves the bar, like LogDone.
// The time stands in front of the text.
void CVantryJImport::LogTimed(bool start, unsigned int stringId, std::string_view argument) {
  const std::string format = GetNowText(setup_.context.Clock().Now()) + LoadResString(stringId);
  LogProgress(start ? progressPosition_++ : kProgressLeaveBar, format, argument);
}

void CVantryJImport::LogTimedText(bool start, std::string_view text, std::string_view argument) {
  const std::string format = GetNowText(setup_.context.Clock().Now()) + std::string(text);
  LogProgress(start ? progressPosition_++ : kProgressLeaveBar, format, argument);
}

// ---- Failures ---------------------------------------------------------------------

void CVantryJImport::DropPlan() {
  // May be called again after the plan is gone; it then does nothing.
  if (newPlan_ == nullptr) return;
  CBrenmoDoc* plan = newPlan_;
  // Cleared before the close, so nothing that runs during it can reach the plan through this
  // object. Later code, such as WriteWarningsFile, reads the null as "no plan".
  newPlan_ = nullptr;
  setup_.host.CloseDocument(*plan);
}

// Shows the failure, closes the plan and throws ImportAbandoned, which Import catches. It does not
// return, so code after a catch block that calls it may count on the call having worked. Without
// details only the given text is shown.
void CVantryJImport::ReportBridgeFailure(const BridgeError& error, const std::string& text, bool details) {
  ShowDocumentMessage(setup_.context, details ? BridgeErrorDetails(text, error) : text);
  LogProgress(kProgressLeaveBar, LoadResString(kStrVantryImportFailed));
  DropPlan();
  log_.RaiseWarnings();
  // SelectProjects sets the wait cursor, and FinishImport, which would end it, is not reached on
  // this way out.
  setup_.context.SetWaitCursor(false);
  throw ImportAbandoned{};
}

// The same way out for failures that are no bridge error, such as an answer that cannot be parsed
// or an empty project list. It does not return either.
void CVantryJImport::AbortImport(const std::string& text) {
  ShowDocumentMessage(setup_.context, text);
  LogProgress(kProgressLeaveBar, LoadResString(kStrVantryImportFailed));
  DropPlan();
  log_.RaiseWarnings();
  setup_.context.SetWaitCursor(false);
  throw ImportAbandoned{};
}

// Queues the disconnection without waiting for it, so the bridge can end while FinishImport saves
// the plan. DisconnectBridge collects the result.
void CVantryJImport::SendDisconnection() {
  if (!bridge_ || !connected_) return;
  // The request needs a queue, even when none was set up for the answers.
  if (!answersAhead_) answersAhead_.emplace(*bridge_);
  answersAhead_->Send(std::string(kDisconnectKey), {}, &IVantryJLinkInterface::Disconnect);
}

void CVantryJImport::DisconnectBridge() {
  if (!bridge_ || !connected_) return;
  // Cleared at once, so a second call does nothing: after a successful import FinishImport has
  // disconnected already when DisconnectOnExit calls again.
  connected_ = false;
  // Answers not taken are passed over; the bridge ends their calls before
  // the disconnection.
  bool ended = false;
  try {
    // True when SendDisconnection had queued the call and it has ended; false sends us to the
    // direct call below.
    ended = TakeAnswerAhead(kDisconnectKey);
  } catch (const BridgeError&) {
    // A disconnection that was tried and failed is not tried again.
    ended = true;
  }
  answersAhead_.reset();
  answersReadAhead_.clear();
  if (ended) return;
  try {
    // An error here is dropped: the import is over either way, and DisconnectOnExit calls this
    // from its destructor, where an exception would end the program.
    bridge_->Disconnect();
  } catch (const BridgeError&) {
  }
}

// One counter serves all prefixes and is never set back, so no two names of an import are equal:
// with the counter at 4, "WBS" gives "WBS5.xml" and a following "ACT" gives "ACT6.xml".
std::filesystem::path CVantryJImport::WorkingFileName(std::string_view prefix) {
  return setup_.folders.working / (std::string(prefix) + std::to_string(++workingFileCount_) + ".xml");
}

// Gives the file named when the request was sent ahead, or else a new one. Callers ask for it
// before they take the answer, then read this same file whichever way it was written.
std::filesystem::path CVantryJImport::AnswerFileFor(std::string_view key, std::string_view prefix) {
  if (answersAhead_)
    if (std::optional<std::filesystem::path> file = answersAhead_->File(key)) return *file;
  return WorkingFileName(prefix);
}

// Queues the requests that ImportProjects needs first, in the order in which it uses them:
// resources and roles, then structure and activities project by project. The keys carry the
// project's ObjectId, as in "GetActivities 12", and must match the texts used when the answers are
// taken.
void CVantryJImport::SendAnswersAhead() {
  AnswersAhead& ahead = answersAhead_.emplace(*bridge_);
  SendResourceAnswersAhead(ahead);
  std::string ignored;
  for (const int objectId : projectObjectIds_) {
    const std::string id = std::to_string(objectId);
    if (importWbs_) {
      const std::filesystem::path file = WorkingFileName("WBS");
      ahead.Send("GetWBS " + id, file, &IVantryJLinkInterface::GetWBS, id, file.string(), &ignored);
    }
    // The older interface brings code and user-field values with each activity.
    Variant additional = version_ == ImporterVersion::V4 ? BuildAdditionalFields() : Variant();
    const std::filesystem::path file = WorkingFileName("ACT");
    ahead.Send("GetActivities " + id, file, &IVantryJLinkInterface::GetActivities, id, &additional, file.string(),
               &ignored);
  }
}

// Queues the second group: code assignments and user field values for the newer interface, then
// links and resource assignments. ImportProjects calls it once, when the last project's activities
// have been read, so that these are written while that project's tasks go in.
void CVantryJImport::SendLaterAnswersAhead() {
  if (!answersAhead_) return;
  AnswersAhead& ahead = *answersAhead_;
  std::string ignored;
  if (version_ == ImporterVersion::V6) {
    const std::string codes = BuildCodeAssignmentWhereClause(settings_.codeTypes);
    for (const int objectId : projectObjectIds_) {
      // The clause is the same for every project, so an empty one ends the loop at the first.
      if (codes.empty()) break;
      const std::string id = std::to_string(objectId);
      const std::filesystem::path file = WorkingFileName("ACA");
      ahead.Send("GetActivityCodeAssignments " + id, file, &IVantryJLinkInterface::GetActivityCodeAssignments, id,
                 file.string(), codes, &ignored);
    }
    // ImportUdfValues makes the same test and then asks for nothing.
    if (const std::string condition = BuildUdfWhereClause(); !condition.empty()) {
      const std::filesystem::path file = WorkingFileName("UDF");
      ahead.Send("GetUDFValues", file, &IVantryJLinkInterface::GetUDFValues, file.string(),
                 BuildUdfValuesWhereClause(projectObjectIds_, condition));
    }
  }
  for (const int objectId : projectObjectIds_) {
    const std::string id = std::to_string(objectId);
    const std::filesystem::path file = WorkingFileName("REL");
    ahead.Send("GetRelationships " + id, file, &IVantryJLinkInterface::GetRelationships, id, file.string(), &ignored);
    // Read while the tasks go in.
    if (ahead.File("GetRelationships " + id))
      answersReadAhead_.emplace("GetRelationships " + id,
                                std::make_unique<AnswerReadAhead>(file, "Relationship", [](const AnswerRecords& read) {
                                  // Turns the records into fields beside the main work. Whoever
                                  // takes the result through ReadAnswerSentAhead must cast the
                                  // std::any to exactly this vector type.
                                  std::vector<RelationshipFields> fields;
                                  fields.reserve(read.Count());
                                  for (std::size_t i = 0; i < read.Count(); ++i)
                                    fields.push_back(ReadRelationshipFields(read[i]));
                                  return std::any(std::move(fields));
                                }));
  }
  for (const int objectId : projectObjectIds_) {
    // Assignments are only wanted together with resource costs; the test does not depend on the
    // project, so it ends the loop at once.
    if (resourceCosts_ != 1) break;
    const std::string id = std::to_string(objectId);
    const std::filesystem::path file = WorkingFileName("ASS");
    ahead.Send("GetResourceAssignments " + id, file, &IVantryJLinkInterface::GetResourceAssignments, id, file.string(),
               &ignored);
    // Reading beside the import starts only when the request really was queued, since otherwise
    // nobody would be writing the file.
    if (ahead.File("GetResourceAssignments " + id))
      answersReadAhead_.emplace("GetResourceAssignments " + id,
                                std::make_unique<AnswerReadAhead>(file, "ResourceAssignment"));
  }
}

// Gives the records read beside the import, or loads the file into own when there are none. The
// reference points into answersReadAhead_ or to own, so it is good only while both last;
// DisconnectBridge clears the first. On the second way workResult is not written, so the caller
// has to set it to null beforehand.
const AnswerRecords& CVantryJImport::ReadAnswerSentAhead(std::string_view key, const std::filesystem::path& file,
                                                         const std::string& methodText, AnswerRecords& own,
                                                         const std::any** workResult) {
  if (const auto ahead = answersReadAhead_.find(key); ahead != answersReadAhead_.end())
    if (const AnswerRecords* read = ahead->second->Finish()) {
      if (workResult != nullptr) *workResult = &ahead->second->Result();
      return *read;
    }
  // Reached when nothing was read ahead under the key, and also when that reading gave no records.
  LoadAnswer(file, methodText, own);
  return own;
}

// Loads a whole answer as a tree, for callers that select by path or climb to parents. A broken
// file does not come back as an empty document: it ends the import.
CXmlDocumentWrapper CVantryJImport::LoadAnswer(const std::filesystem::path& file, const std::string& methodText) {
  XmlCapture deep;
  return LoadAnswerWith(file, methodText, deep);
}

// Loads only the records that the given AnswerRecords looks for. The quick reader is tried first;
// when it declines, the general parser goes over the same file.
void CVantryJImport::LoadAnswer(const std::filesystem::path& file, const std::string& methodText,
                                AnswerRecords& records) {
  std::string bytes, error;
  if (ReadWholeFile(file, bytes, error) && records.ReadOwn(bytes)) return;
  // Markup the bridge does not write, or a broken answer: the general
  // parser reads it, or says what is wrong. Only the document's frame is
  // left for its tree.
  XmlCapture capture = records.Capture();
  // The returned document is not needed, because the capture has taken the records out during the
  // parse; Collect then makes them available through records. A file that cannot be parsed throws
  // here.
  LoadAnswerWith(file, methodText, capture);
  records.Collect();
}

CXmlDocumentWrapper CVantryJImport::LoadAnswerWith(const std::filesystem::path& file, const std::string& methodText,
                                                   XmlCapture& capture) {
  // Both forms of LoadAnswer come through here, so the depth setting and the error text are the
  // same for trees and for records.
  CXmlDocumentWrapper document(&setup_.context);
  // The bridge's answers nest as deep as the database's structures (a WBS
  // of thousands of levels).
  capture.ownDeepDocument = true;
  if (!document.Load(file.string(), capture)) {
    // The parse error is copied into the message before AbortImport throws: the failed method, an
    // empty line, then the reason with its line and position.
    const XmlParseError& parse = document.GetParseError();
    AbortImport(methodText + "\n\n" + Format("%s (line %d, position %d)", parse.reason, parse.line, parse.linePosition));
  }
  return document;
}

// ---- The driver -------------------------------------------------------------------

int CVantryJImport::Import() {
  // Every way out of the import ends the connection it opened.
  struct DisconnectOnExit {
    // The guard is declared before the try block, so it still runs when the catch below returns 0,
    // and also when some other exception passes through.
    CVantryJImport& import;
    ~DisconnectOnExit() { import.DisconnectBridge(); }
  } disconnect{*this};
  try {
    RunMacroEvent(setup_.context, kMacroSection, kBeforeImportEvent, kMacroOwner);
    newPlan_ = setup_.host.CreateDocument();
    // No plan was made, so there is none to close and nothing has been connected yet.
    if (newPlan_ == nullptr) return 0;
    newPlan_->OnNewDocument();
    newPlan_->PlanInfo().Notes = Format(LoadResString(kStrImportedSourceNote), LoadResString(kStrVantryApiSource));
    if (setup_.makeProgressWindow) progress_ = setup_.makeProgressWindow();
    if (progress_) {
      progress_->SetTitle(LoadResString(kStrProgressTitle));
      // The steps before the number of projects is known. SelectProjects sets the range anew once
      // it has counted them.
      progress_->SetRange(0, 7);
    }
    progressPosition_ = 0;

    // From here on each step relies on what the one before has stored: the bridge, the version,
    // the connection, the projects, then the settings. A step that returns false has already
    // closed the plan.
    if (!CreateBridge()) return 0;
    {
      // What the steps up to the settings remember goes to the profile in
      // one write, whichever way they end: each write waits for the disk.
      ProfileWriteBatch remembered(setup_.context.GetProfile());
      LogStart(kStrVantryConnecting);
      if (!CheckBridgeVersion()) return 0;
      LogDone(kStrVantryCheckingConfiguration);
      const std::string url = ServerUrl();
      if (!Login(url)) return 0;
      if (!SelectProjects()) return 0;
      if (!ChooseSettings()) return 0;
    }
    // Stands outside the block above, so the profile has been written before the planner is asked
    // about the data dates.
    if (!ReconcileProjectDataDates()) return 0;
    ImportProjects();
    FinishImport();
    return 1;
  } catch (const ImportAbandoned&) {
    // The one who threw has shown the message and closed the plan, so only the result is left to
    // give.
    return 0;
  }
}

// Tries twice. If the first try leaves no bridge, the bridge is registered from the program folder
// and created again. A BridgeError in either try ends the import at once instead.
bool CVantryJImport::CreateBridge() {
  const auto create = [this] {
    try {
      bridge_ = CreateVantryBridge(std::string(kDefaultProfileName), setup_.warningsFile);
    } catch (const BridgeError& error) {
      ReportBridgeFailure(error, LoadResString(kStrVantryBridgeMissing), true);
    }
  };
  create();
  if (!bridge_) {
    RegisterVantryBridge(setup_.programFolder);
    create();
  }
  // Still nothing after registering; AbortImport throws, so the watch below is always given a
  // bridge.
  if (!bridge_) AbortImport(LoadResString(kStrVantryBridgeNotRegistered));
  bridgeWatch_.emplace(*bridge_, BridgeBusyQuestion(setup_.context));
  return true;
}

// Asks the bridge for its version and lets the verdict decide: stop with a message, go on after
// showing one, or go on silently.
bool CVantryJImport::CheckBridgeVersion() {
  LogProgress(kProgressLeaveBar, LoadResString(kStrVantryCheckingVersion));
  std::string version;
  try {
    bridge_->Call(&IVantryJLinkInterface::GetVersionNumber, evtFull, &version);
  } catch (const BridgeError& error) {
    ReportBridgeFailure(error, "Method CVantryJLink::GetVersionNumber(evtFull) Failed", true);
  }
  const BridgeVersionVerdict verdict = CheckStoredBridgeVersion(*setup_.context.GetProfile(), version_, version);
  if (!verdict.goOn) AbortImport(verdict.message);
  if (!verdict.message.empty()) ShowDocumentMessage(setup_.context, verdict.message);
  // ChooseSettings uses this to decide whether the bridge can be asked about calendar time
  // periods.
  apiVersion_ = verdict.apiVersion;
  return true;
}

// Builds the address of a remote server from the profile, with the bridge's help. Without a server
// name the address is empty and the connection counts as local.
std::string CVantryJImport::ServerUrl() {
  Profile& profile = *setup_.context.GetProfile();
  const std::string server = profile.GetProfileString(kVantrySection, "JavaServerName", "");
  const std::string port = profile.GetProfileString(kVantrySection, "JavaPortNumber", "");
  const int mode = profile.GetProfileInt(kVantrySection, "JavaAPIMode", 1);
  const std::string httpPort = profile.GetProfileString(kVantrySection, "JavaHTTPPort", "");
  // Set back first, so that leaving early means a local connection; it becomes true only when the
  // bridge has given an address.
  connection_.remote = false;
  if (server.empty()) return {};
  std::string url;
  // A port that is empty or no number becomes 0.
  const int portNumber = std::atoi(port.c_str());
  try {
    // These two modes need the HTTP port as well as the server port, so they go through a call of
    // their own.
    if (mode == 4 || mode == 5)
      bridge_->Call(&IVantryJLinkInterface::GetRMIHTTPURL, mode, server, portNumber, std::atoi(httpPort.c_str()), &url);
    else
      url = bridge_->GetRMIURL(mode, server, portNumber);
  } catch (const BridgeError& error) {
    ReportBridgeFailure(error,
                        mode == 4 || mode == 5
                            ? Format("Method CVantryJLink::GetRMIHTTPURL(%s,%s,%s) Failed", server, port, httpPort)
                            : Format("Method CVantryJLink::GetRMIURL(%s,%s) Failed", server, port),
                        true);
  }
  connection_.remote = true;
  return url;
}

// Settles database, user and password in one of three ways: at once when the model needs no
// question, through the host's dialog, or through plain prompts. Then it fills connection_ and
// connects.
bool CVantryJImport::Login(const std::string& url) {
  Profile& profile = *setup_.context.GetProfile();
  VantryLoginModel model(profile, url,
                         setup_.handedOver ? std::optional<std::string>(setup_.handedOver->password) : std::nullopt);
  // The model lists the databases through the bridge here. When that leaves nothing to choose
  // from, its message is shown and the import ends without an exception.
  if (!model.Start([this](const std::string& at) { return bridge_->ListDatabases(at); })) {
    ShowDocumentMessage(setup_.context, model.ErrorMessage());
    if (model.ListingFailed()) log_.RaiseWarnings();
    DropPlan();
    return false;
  }
  bool accepted = false;
  if (model.ConfirmsAtOnce()) {
    // Confirm gives an empty result when it accepts, hence the negation.
    accepted = !model.Confirm(0, model.InitialUser(), model.InitialPassword(), model.RememberPassword());
  } else if (setup_.dialogs.login) {
    accepted = setup_.dialogs.login(model);
  } else if (const std::optional<LoginAnswer> asked =
                 AskLogin(setup_.context, model.Databases(), profile.GetProfileString(kVantrySection, "LastVantryDB", ""),
                          model.InitialUser())) {
    const auto& list = model.Databases();
    // The prompt returns a database, while Confirm wants its position in the list, so it is looked
    // up again by ID.
    const auto chosen = std::find_if(list.begin(), list.end(),
                                     [&](const BridgeClient::Database& d) { return d.id == asked->database.id; });
    accepted = !model.Confirm(static_cast<int>(chosen - list.begin()), asked->user, asked->password,
                              model.RememberPassword());
  }
  // Cancelled or not accepted: the plan is closed without a failure message.
  if (!accepted) {
    DropPlan();
    return false;
  }
  std::optional<LoginAnswer> login =
      LoginAnswer{{model.DatabaseId(), model.DatabaseName()}, model.UserName(), model.Password()};
  // Stored before connecting, because the call below reads it from here. Later steps need
  // databaseName to find the mappings of this database.
  connection_.user = login->user;
  connection_.password = login->password;
  connection_.databaseId = login->database.id;
  connection_.databaseName = login->database.name;
  connection_.url = url;
  connection_.batchSize = profile.GetProfileInt(kVantrySection, "JavaAPIBatchSize", 1024);
  connection_.udfSection = UdfSectionOf(login->database.name);
  try {
    std::int16_t success = 0;
    // Automation writes true as -1, hence the -1 for a remote server.
    bridge_->Call(&IVantryJLinkInterface::Connect, connection_.databaseId, connection_.user, connection_.password,
                  static_cast<std::int16_t>(connection_.remote ? -1 : 0), url,
                  static_cast<std::int32_t>(connection_.batchSize), &success);
    // Not reached when the call throws, so DisconnectBridge then leaves a connection that was
    // never opened alone.
    connected_ = true;
  } catch (const BridgeError& error) {
    const std::string invalid = LoadResString(kStrVantryInvalidLogin);
    // When the description ends with the known text for a wrong name or password, only that text
    // is shown. Any other failure gets full details with the address and user; that second report
    // is not reached after the first, which throws.
    if (EndsWithNoCase(error.description, invalid))
      ReportBridgeFailure(error, invalid, false);
    ReportBridgeFailure(error, Format(LoadResString(kStrVantryLoginFailed), url, connection_.user), true);
  }
  return true;
}

// Obtains the project list by the same three ways as Login, then stores the chosen projects in
// selectedProjects_, projectObjectIds_ and projectIds_, on which all later steps rely.
bool CVantryJImport::SelectProjects() {
  Profile& profile = *setup_.context.GetProfile();
  ProjectSelectionModel model(setup_.context, *bridge_, [this](std::string_view prefix) { return WorkingFileName(prefix); });
  model.Start();
  bool chosen = false;
  if (model.ConfirmsAtOnce()) {
    chosen = true;
  } else if (setup_.dialogs.projects) {
    chosen = setup_.dialogs.projects(model);
  } else {
    for (const std::string& message : model.TakeMessages()) ShowDocumentMessage(setup_.context, message);
    const std::vector<int> remembered =
        ParseProjectFilter(profile.GetProfileString(kVantrySection, "LastProj", "")).value_or(std::vector<int>{});
    if (const std::optional<std::vector<int>> ids = AskProjectIds(setup_.context, remembered)) {
      const std::string filter = BuildProjectFilter(*ids);
      // Remembered as the proposal for the next import, even if the call below fails.
      profile.WriteProfileString(kVantrySection, "LastProj", filter);
      const std::filesystem::path file = WorkingFileName("PRJ");
      const std::string method = Format("Method CVantryJLink::GetProjectList(%s, %s) Failed", file.string(), filter);
      try {
        std::string result;
        bridge_->Call(&IVantryJLinkInterface::GetProjectList, file.string(), filter, &result);
      } catch (const BridgeError& error) {
        ReportBridgeFailure(error, method, true);
      }
      selectedProjects_ = LoadAnswer(file, method);
      chosen = true;
    }
  }
  // Nothing was chosen. This returns false quietly, unlike an empty list further down, which is
  // reported.
  if (!chosen) {
    if (model.ListingFailed()) log_.RaiseWarnings();
    DropPlan();
    return false;
  }
  // The prompts have loaded their own answer above; for the other two ways the model holds it.
  if (model.ConfirmsAtOnce() || setup_.dialogs.projects) selectedProjects_ = model.Result();

  setup_.context.SetWaitCursor(true);
  // The bar starts again with a range that fits the number of projects: three projects give 7 * 3
  // + 4 = 25 steps.
  progressPosition_ = 0;
  LogStart(kStrVantryLoadingProjects);
  CXmlNodeListWrapper projects = selectedProjects_.AsNode().SelectNodes("/BusinessObjects/Project");
  const int count = projects.IsValid() ? projects.GetCount() : 0;
  // Throws, so at least one project exists below and front() and back() may be used.
  if (count == 0) AbortImport(LoadResString(kStrVantryNoProjectSelected));
  if (progress_) progress_->SetRange(0, 7 * count + 4);
  for (int i = 0; i < count; ++i) {
    const CXmlNodeWrapper project = projects.GetItem(i);
    // Both lists grow together, so position k means the same project in each.
    // ReconcileProjectDataDates and ImportProjects depend on that.
    projectObjectIds_.push_back(ReadChildInt(project, "ObjectId"));
    projectIds_.push_back(ReadChildTextPlain(project, "Id"));
  }
  PlanFileValues& values = newPlan_->GetFileCompanion().values;
  values.vantryProjectId = projectObjectIds_.front();
  // 0 for a single project, 1 for several.
  values.carried.vantry5 = projectObjectIds_.size() == 1 ? 0 : 1;
  return true;
}

// Takes over the planner's import settings and then completes the plan's own settings with two
// answers from the bridge. It must follow SelectProjects, since the dialog is given the chosen
// projects.
bool CVantryJImport::ChooseSettings() {
  Profile& profile = *setup_.context.GetProfile();
  // "Varendel Import Settings" brings the stored field lists up to date as
  // it opens, unless the planner chose not to see it.
  CVantryImportUDFMappings dialog({.context = setup_.context,
                                   .mode = CVantryImportUDFMappings::kImportMode,
                                   .url = connection_.url,
                                   .projects = projectObjectIds_,
                                   .bridge = &*bridge_,
                                   .programFolder = setup_.programFolder,
                                   .workingFile = [this](std::string_view prefix) { return WorkingFileName(prefix); },
                                   .login = {},
                                   .createBridge = {}});
  bool accepted = true;
  // False means that the dialog is not to be shown; accepted then stays true and the stored
  // settings are used.
  if (dialog.Start()) {
    if (setup_.dialogs.settings) {
      accepted = setup_.dialogs.settings(dialog);
    } else {
      // Without a user the dialog's opening state stands when OK accepts it.
      accepted = dialog.Confirm();
      if (!accepted) dialog.Cancel();
    }
  }
  // Read even after a refusal, because the failed flag counts in both cases.
  settings_ = dialog.Choice();
  if (settings_.failed) log_.RaiseWarnings();
  if (!accepted) {
    DropPlan();
    return false;
  }
  planningUnit_ = settings_.planningUnit;
  hoursPerDay_ = settings_.hoursPerDay;
  importWbs_ = settings_.importWbs;
  // Only the value 1 means days.
  durationsInDays_ = settings_.days == 1;
  prefixTaskIds_ = settings_.prefix;
  codePage_ = profile.GetProfileInt(kVantrySection, "CodePage", 0);
  resourceCosts_ = settings_.resourceCosts;
  // The plan's own lists of the write-back mappings start from the
  // database's defaults.
  PlanFileValues& values = newPlan_->GetFileCompanion().values;
  const std::string global = GlobalFieldsSectionOf(connection_.databaseName);
  values.textListA = SplitMappingList(profile.GetProfileString(global, "JavaVantryTaskMappings", "0"));
  values.textListB = SplitMappingList(profile.GetProfileString(global, "JavaVantryProjMappings", "0"));
  // Has to come before the hours per week are used, which are divided by this value below.
  newPlan_->GetDates().SetHoursPerDay(hoursPerDay_);
  // Both questions go to the bridge together.
  const bool askPeriods = version_ == ImporterVersion::V6 && apiVersion_ >= 7.0;
  // A queue of its own for these two questions; answersAhead_ is not set up until ImportProjects.
  AnswersAhead ahead(*bridge_);
  double sentHours = 0.0;
  std::int32_t sentUse = 0;
  ahead.Send("GetHoursPerWeek", {}, &IVantryJLinkInterface::GetHoursPerWeek, &sentHours);
  if (askPeriods) ahead.Send("GetUseCalendarTimePeriods", {}, &IVantryJLinkInterface::GetUseCalendarTimePeriods, &sentUse);
  try {
    double hoursPerWeek = 0.0;
    // Without an answer waiting, the same question is put directly.
    if (Variant value; ahead.Take("GetHoursPerWeek", &value))
      hoursPerWeek = AnswerValueAs(value, VT_R8).RealValue();
    else
      bridge_->Call(&IVantryJLinkInterface::GetHoursPerWeek, &hoursPerWeek);
    const double hoursPerDay = newPlan_->GetDates().Settings().m_dHoursPerDay;
    // 40 hours a week at 8 a day give 5 days; 168 at 8 would give 21 and is held at 7. The tests
    // for more than 0 avoid a division by zero and keep the plan's own value when the bridge knows
    // none.
    if (version_ == ImporterVersion::V6 && hoursPerDay > 0.0 && hoursPerWeek > 0.0)
      newPlan_->Settings().display.m_dDaysPerWeek = std::min(hoursPerWeek / hoursPerDay, 7.0);
    if (askPeriods) {
      std::int32_t use = 0;
      if (Variant value; ahead.Take("GetUseCalendarTimePeriods", &value))
        use = static_cast<std::int32_t>(AnswerValueAs(value, VT_I4).IntValue());
      else
        bridge_->Call(&IVantryJLinkInterface::GetUseCalendarTimePeriods, &use);
      newPlan_->Settings().display.m_bUseCalendarTimePeriods = use != 0;
    }
  } catch (const BridgeError& error) {
    // Reported like every other failed call rather than left to the command.
    ReportBridgeFailure(error, "Method CVantryJLink::GetHoursPerWeek() Failed", true);
  }
  return true;
}

// Finds one data date for the plan from those of all projects, and asks the planner when the
// reconciliation calls for it.
bool CVantryJImport::ReconcileProjectDataDates() {
  LogStart(kStrVantrySettingDataDates);
  std::vector<ProjectDates> dates;
  for (std::size_t k = 0; k < projectObjectIds_.size(); ++k) {
    // Selected by ObjectId, so the dates match projectIds_[k] whatever the order of elements in
    // the answer.
    const CXmlNodeWrapper project = selectedProjects_.AsNode().SelectNode(
        "//BusinessObjects/Project[ObjectId=\"" + std::to_string(projectObjectIds_[k]) + "\"]");
    dates.push_back({projectIds_[k], ReadChildDate(project, "StartDate"), ReadChildDate(project, "DataDate")});
  }
  const PlanDates& planDates = newPlan_->GetDates();
  // The reconciliation writes its summary with this function, so its dates look as they do
  // elsewhere in the plan. The time is shown only when asked for.
  const DataDateReconciliation result = ReconcileDataDates(dates, planningUnit_, [&](const OleDateTime& date, bool withTime) {
    return planDates.FormatDateParts(5, date.GetYear(), date.GetMonth(), date.GetDay(), withTime ? edtf24h : edtfNoTime,
                                     date.GetHour(), date.GetMinute());
  });
  // Stored before the question, so the values are in place whichever way the method goes on.
  earliestProjectStart_ = result.earliestStart;
  planDataDate_ = result.planDataDate;
  if (!result.ask) return true;
  const OleDateTime& to = planDataDate_;
  const std::string question =
      Format(LoadResString(kStrVantryDataDateMoved),
             planDates.FormatDateParts(5, to.GetYear(), to.GetMonth(), to.GetDay(),
                                       planningUnit_ == 0 ? edtfNoTime : edtf24h, to.GetHour(), to.GetMinute()),
             result.summary);
  // Any answer but Yes ends the import and closes the plan.
  if (ShowDocumentMessage(setup_.context, question, PromptButtons::YesNo, PromptIcon::Warning, PromptResult::Yes).result !=
      PromptResult::Yes) {
    DropPlan();
    return false;
  }
  return true;
}

// Fills the plan in an order that each step needs: project record, resources and roles, structure
// and tasks of each project, then whatever refers to tasks, and last the checks over the whole
// plan. The requests sent ahead save waiting only; without them each step calls the bridge itself.
void CVantryJImport::ImportProjects() {
  LogStart(kStrVantryImportingPlanData);
  ImportProjectRecord(planningUnit_, SelectedCodeTypes());
  LogDone(kStrVantryLoadedPlanData);
  // The bridge writes the structure and the activities while the resources
  // and roles are read.
  SendAnswersAhead();
  LogStart(kStrVantryImportingResources);
  // Loaded before any assignment is imported, because the lookups by ObjectId work on these
  // indexes only.
  LoadResources();
  LogDone(kStrVantryLoadedResources);
  LogStart(kStrVantryImportingRoles);
  LoadRoles();
  LogDone(kStrVantryLoadedRoles);
  AddDefaultCostResources(resourceCosts_);
  for (std::size_t k = 0; k < projectObjectIds_.size(); ++k) {
    const std::string id = std::to_string(projectObjectIds_[k]);
    const std::string key = "GetActivities " + id;
    // The activities are read while the bridge writes them, from the
    // structure's step on.
    std::optional<AnswerStream> stream;
    // Streaming needs a request already under way, whose file the bridge is filling. Otherwise
    // stream stays empty and the finished file is loaded further down.
    if (answersAhead_)
      if (const std::optional<std::filesystem::path> ahead = answersAhead_->File(key))
        stream.emplace(*ahead, "Activity", [expenses = ReadsExpenseCosts()](const AnswerRecords& part) {
          // Runs on each part as it is read. The expense setting is captured as a value, so the
          // function does not use the importer. The any_cast below must name this same vector
          // type.
          std::vector<ActivityFields> fields;
          fields.reserve(part.Count());
          for (std::size_t i = 0; i < part.Count(); ++i) fields.push_back(ReadActivityFields(part[i], expenses));
          return std::any(std::move(fields));
        });
    // The structure goes in before the activities of its project.
    if (importWbs_) {
      LogTimed(true, kStrVantryImportingWbs, id);
      const CXmlNodeWrapper project =
          selectedProjects_.AsNode().SelectNode("//BusinessObjects/Project[ObjectId=\"" + id + "\"]");
      ImportWbs(id, ReadChildText(project, "Id"), ReadChildText(project, "Name"),
                ReadChildTextPlain(project, "SequenceNumber"));
    }
    LogTimed(true, kStrVantryLoadingActivities, id);
    const std::filesystem::path file = AnswerFileFor(key, "ACT");
    const std::string method = Format("Method CVantryJLink::GetActivities(%s, %s) Failed", id, file.string());
    try {
      // Even when the activities are streamed, the call's own result is collected here, so that a
      // failure of the bridge is reported as one.
      if (!TakeAnswerAhead(key)) {
        // The older interface brings code and user-field values with each activity.
        Variant additional = version_ == ImporterVersion::V4 ? BuildAdditionalFields() : Variant();
        std::string result;
        bridge_->Call(&IVantryJLinkInterface::GetActivities, id, &additional, file.string(), &result);
      }
    } catch (const BridgeError& error) {
      // Reading stops first, since the failed call will not complete the file and the message
      // below waits for the planner.
      stream.reset();
      ReportBridgeFailure(error, method, true);
    }
    AnswerRecords own("Activity");
    const AnswerRecords* streamed = stream ? stream->Finish() : nullptr;
    // No stream, or one that could not finish: the whole file is read instead, and only this way
    // can report a parse error.
    if (streamed == nullptr) LoadAnswer(file, method, own);
    const AnswerRecords& activities = streamed != nullptr ? *streamed : own;
    // Read beside the answer, part by part: each record's, where its part keeps them.
    std::vector<const ActivityFields*> fields;
    if (streamed != nullptr) {
      fields.reserve(activities.Count());
      // Collects pointers in the order of the parts. They lead into the stream's results, which
      // last until the end of this turn of the loop, so ImportActivities must be done with them by
      // then.
      for (const std::any& part : stream->PartResults())
        for (const ActivityFields& read : std::any_cast<const std::vector<ActivityFields>&>(part)) fields.push_back(&read);
    }
    // Null tells the callees that no fields were read ahead and that they have to read the records
    // themselves.
    const std::vector<const ActivityFields*>* readAhead = streamed != nullptr ? &fields : nullptr;
    SendCalendarsAhead(activities, readAhead);
    // Only in the last project's turn, so the later requests are queued once, each covering its
    // projects.
    if (k + 1 == projectObjectIds_.size()) SendLaterAnswersAhead();
    LogTimed(true, kStrVantryImportingTasks, id);
    ImportActivities(id, activities, projectIds_[k], readAhead);
    LogTimed(false, kStrVantryLoadedTasks, id);
  }
  // The older interface has brought these values with the activities already.
  if (version_ == ImporterVersion::V6) {
    for (int objectId : projectObjectIds_) {
      LogStart(kStrVantryImportingCodeAssignments, std::to_string(objectId));
      ImportActivityCodeAssignments(std::to_string(objectId));
      LogDone(kStrVantryLoadedCodeAssignments, std::to_string(objectId));
    }
    // One query fetches the user field values of all projects; the ID only labels the progress
    // lines.
    const std::string last = std::to_string(projectObjectIds_.back());
    LogStart(kStrVantryImportingUdfValues, last);
    ImportUdfValues();
    LogDone(kStrVantryLoadedUdfValues, last);
  }
  // A loop of its own after all projects, so that the tasks at both ends of a link can be in the
  // plan.
  for (int objectId : projectObjectIds_) {
    LogStart(kStrVantryImportingLinks, std::to_string(objectId));
    ImportRelationships(std::to_string(objectId));
    LogDone(kStrVantryLoadedLinks, std::to_string(objectId));
  }
  // The older interface assigns resources at the very end.
  const auto importAssignments = [this] {
    // The same condition under which the resource answers and assignments are requested.
    if (resourceCosts_ != 1) return;
    for (int objectId : projectObjectIds_) ImportResourceAssignments(std::to_string(objectId));
  };
  // The newer interface assigns before the structure is finished and the risk inputs are applied;
  // the call for the older one stands at the end of this method.
  if (version_ == ImporterVersion::V6) importAssignments();
  // The older importer runs it without the structure too: without summaries
  // it changes nothing.
  if (importWbs_ || version_ == ImporterVersion::V4) FinishProjectStructures();
  // Risk inputs once every task is in; branches and correlations name
  // other tasks, so they go in after all others.
  if (version_ == ImporterVersion::V6) ApplyMappedRiskInputs();
  ApplyPendingBranches();
  ApplyPendingCorrelations();
  CheckLevelOfEffortTasks();
  MoveFutureActualDates();
  // A single project has only one data date, so there is nothing to compare.
  if (projectObjectIds_.size() > 1) RunMultipleDataDatesCheck();
  LogStart(kStrProjectRisks);
  ImportProjectRisks();
  LogDone(kStrVantryImportedRisks);
  if (version_ == ImporterVersion::V4) importAssignments();
}

void CVantryJImport::CheckLevelOfEffortTasks() {
  // Each line is logged with its flag set and goes to the log; the tasks are not changed by this
  // loop.
  for (const std::string& line : LevelOfEffortWarnings(*newPlan_)) {
    log_.LogProgress(kProgressLeaveBar, line, {}, true, true);
  }
}

void CVantryJImport::MoveFutureActualDates() {
  // Unlike the check above this works on the plan itself; each returned line is logged with its
  // flag set.
  for (const std::string& line : MoveFutureActuals(*newPlan_)) LogProgress(kProgressLeaveBar, line, {}, true, true);
}

// Brings the filled plan to a state that can be shown and saved: calendars, link ends, summaries,
// then the time analysis. Only then are the views told and the plan saved.
void CVantryJImport::FinishImport() {
  CBrenmoDoc& plan = *newPlan_;
  LogStart(kStrAnalyzing);
  plan.Settings().options.MinimiseStretch = 2;
  plan.RebuildResourceCalendars();
  plan.UpdateTaskLinkEnds(-1);
  plan.RollUpAllSummaryDates(false);
  // Run a second time because the roll-up has just set summary dates, on which link ends may
  // depend.
  plan.UpdateTaskLinkEnds(-1);
  plan.RunTimeAnalysis(1, 1);
  setup_.context.SetWaitCursor(false);
  LogStart(kStrLoadComplete);
  // Sent before the saving, so that the bridge closes its side meanwhile; DisconnectBridge below
  // picks up the result.
  SendDisconnection();
  LogTimed(true, kStrVantryProjectsImported, "");
  plan.SetModifiedAndUpdate(false, true, true, nullptr, kHintPlanRebuilt);
  plan.UpdateViewBases(nullptr, kHintRescheduled);
  // With a target given the plan is saved there; otherwise it takes the way of the ordinary Save
  // command.
  if (setup_.saveAsTarget)
    plan.DoSave(*setup_.saveAsTarget, true);
  else
    plan.OnFileSave();
  DisconnectBridge();
  // Reached only after a complete import; a failed or cancelled one has run the "before" event
  // without this one.
  RunMacroEvent(setup_.context, kMacroSection, kAfterImportEvent, kMacroOwner);
}

// ---- The end of the import ----------------------------------------------------------

void CVantryJImport::WriteWarningsFile() {
  // Everything is caught, since this runs in the destructor, where an escaping exception would end
  // the program.
  try {
    {
      // Opened for appending because the bridge has written its own lines to the same file. Binary
      // mode keeps each "\r\n" as written. The inner block closes the file before it is read back
      // below.
      std::ofstream out(setup_.warningsFile, std::ios::binary | std::ios::app);
      for (const std::string& line : log_.WarningLines()) out << line << "\r\n";
      Profile* profile = setup_.context.GetProfile();
      const std::string errorName = profile != nullptr
                                        ? profile->GetProfileString(kVantrySection, "JavaAPIStdErrFile",
                                                                    "QuellarionVantryStderr.txt")
                                        : std::string("QuellarionVantryStderr.txt");
      std::string errorText;
      std::string readError;
      // Only the file name of the profile's entry counts: a folder in it is cut off and the file
      // is looked for in the log folder.
      ReadWholeFile(setup_.folders.log / std::filesystem::path(errorName).filename(), errorText, readError);
      // A missing or empty error file adds no section.
      if (!errorText.empty()) {
        out << "\r\nThe following errors have been written to the Java Console:\r\n\r\n";
        for (std::string_view line : SplitTextLines(errorText)) out << line << "\r\n";
        out << "\r\n\r\nEnd of Java errors\r\n\r\n";
      }
    }
    // After a failed import the plan is gone, and the warnings stand in the file only.
    if (newPlan_ == nullptr) return;
    std::string text;
    std::string readError;
    ReadWholeFile(setup_.warningsFile, text, readError);
    // The plan's copy holds the bridge's lines, the import's own and the error section, with a
    // plain "\n" after each line.
    std::string joined;
    for (std::string_view line : SplitTextLines(text)) joined.append(line).append("\n");
    newPlan_->GetPlanTexts().SetPlanData(kImportWarningsData, joined);
  } catch (...) {
    // A warnings file that cannot be written is not reported.
  }
}

// Asks whether to show the warnings, when the import raised its flag or the profile wants the
// question every time. It must follow WriteWarningsFile, whose result it shows.
void CVantryJImport::OfferWarnings() {
  Profile* profile = setup_.context.GetProfile();
  const bool always = profile != nullptr && profile->GetProfileInt(kVantrySection, "DisplayLogFile", 0) != 0;
  if (!always && !log_.WarningsFlag()) return;
  if (ShowDocumentMessage(setup_.context, LoadResString(kStrVantryImportWarnings), PromptButtons::YesNo,
                          PromptIcon::Question, PromptResult::No)
          .result != PromptResult::Yes)
    return;
  // With a plan the host shows the warnings for it; without one the file itself is opened.
  if (newPlan_ != nullptr)
    setup_.host.ShowImportWarnings(*newPlan_);
  else
    setup_.context.Shell().OpenDocument(setup_.warningsFile);
}

}  // namespace quel::enterprise
