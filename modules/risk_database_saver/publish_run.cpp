/*
 * Runs one publish from the user's questions to the final message. PublishNow settles the plan's
 * saved state, the target file and the options, then hands over to WriteRiskDatabase, which passes
 * the data on through two work files: the exported plan and the reporting XML. WriteRiskDatabase
 * tells its own failures and returns null, so PublishNow adds a message only when it gets a
 * database back.
 */
#include "modules/risk_database_saver/publish_run.h"

#include <chrono>
#include <ctime>

#include "modules/common/automation_calls.h"
#include "modules/common/module_host.h"
#include "modules/common/module_message.h"
#include "modules/common/register_toolbox.h"
#include "modules/risk_database_saver/frm_options.h"
#include "modules/risk_database_saver/reporting_database.h"
#include "modules/risk_database_saver/saver_support.h"
#include "platform/xml/xml_document_wrapper.h"
#include "platform/xml/xml_node_list_wrapper.h"
#include "platform/xml/xml_node_wrapper.h"

namespace quel::dbsaver {
namespace {

constexpr int kReopenRegisterCommand = 33573;

PromptResult AskSaver(const std::string& text) {
  return ShowModuleMessage(kSaverTitle, text, PromptButtons::YesNo, PromptIcon::Warning);
}

void TellSaver(const std::string& text, PromptIcon icon) { ShowModuleMessage(kSaverTitle, text, PromptButtons::Ok, icon); }

bool TellParseFailure(const CXmlDocumentWrapper& document) {
  TellSaver(ReplaceParams("ERROR: %x\r\nSOURCE: %x", {document.GetParseError().reason, document.GetParseError().sourceText}),
            PromptIcon::Warning);
  return false;
}

// Gives local time with a 24-hour clock, so seven past two in the afternoon ends in 14:07:00. A
// four-digit year makes 19 characters, well within the buffer.
std::string RunTimeStamp(const IClock& clock) {
  const std::time_t now = std::chrono::system_clock::to_time_t(clock.Now());
  std::tm local{};
  localtime_r(&now, &local);
  char text[64];
  std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &local);
  return text;
}

// The plan's own save dialog for a plan never saved; false for Cancel.
bool SaveNewPlan(Dispatch& plan) {
  ModuleFileRequest request;
  request.title = "Save As";
  request.filterName = "Plans (*.plan)";
  request.pattern = "*.plan";
  request.defaultExtension = "plan";
  const std::string chosen = ChooseModuleFileIn(request, ModulePlansFolder(), true);
  if (chosen.empty()) return false;
  CallMethod(plan, "SaveAs", {Variant::Text(chosen)});
  return true;
}

}  // namespace

// The chosen file is touched only by the last two steps, SaveAs and ImportXML. A plan without
// risks, a failed style sheet or an incomplete report therefore ends the run with that file
// unchanged.
std::unique_ptr<clsDatabase> WriteRiskDatabase(Dispatch& application, bool overwrite, const std::string& projectId,
                                               const std::string& databasePath, const IClock& clock) {
  try {
    // ExePath is used as a folder here: "Others" and the ini file are looked up directly below it.
    const std::filesystem::path program = GetText(application, "ExePath");
    auto database = std::make_unique<clsDatabase>(SharedOthersFolder(program));
    const std::filesystem::path work = GetWorkFolder(program);
    // The names are fixed, so each publish reuses the work files of the last one, and they stay in
    // the folder afterwards.
    const std::string planFile = (work / "db.plnx").string();
    const std::string reportFile = (work / "db.xml").string();
    // The plan is written as it is in memory and keeps its own path.
    CallMethod(*GetObjectValue(application, "ActivePlan"), "Export", {Variant::Text(planFile)});
    CXmlDocumentWrapper plan;
    // The comma expression tells the failure, drops its false and returns nullptr.
    if (!plan.Load(planFile)) return TellParseFailure(plan), nullptr;
    const CXmlNodeListWrapper risks = plan.AsNode().SelectNodesAsWritten("qlp:Plan/RiskRegister/Risks/Risk");
    // Checked on the exported plan, before the slower transform and before any file of the user is
    // replaced.
    if (!risks.IsValid() || risks.GetCount() == 0) {
      TellSaver("No risks are present in the current Risk Register.", PromptIcon::Information);
      return nullptr;
    }
    if (!database->Transform(planFile, database->GetXSLFileLocation(), reportFile)) return nullptr;
    CXmlDocumentWrapper report;
    if (!report.Load(reportFile)) return TellParseFailure(report), nullptr;
    if (!report.AsNode().SelectNodeAsWritten("qlrptdb:Quellarion").IsValid())
      throw std::runtime_error("The reporting data are no qlrptdb:Quellarion document.");
    const CXmlNodeListWrapper ids = report.AsNode().SelectNodesAsWritten("//PlanID");
    // Covers PlanID elements at any depth. An empty project ID leaves them empty, and the import
    // then stores null for them.
    for (int i = 0; ids.IsValid() && i < ids.GetCount(); ++i) ids.GetItem(i).SetText(projectId);
    CXmlNodeWrapper stamp = report.AsNode().SelectNodeAsWritten("qlrptdb:Quellarion/Plan/LastModified");
    if (!stamp.IsValid()) throw std::runtime_error("The reporting data hold no Plan/LastModified element.");
    stamp.SetText(RunTimeStamp(clock));
    // ImportXML loads the report from disk, not from this document, so the project ID and the time
    // reach the database only through this save.
    if (!report.Save(reportFile)) throw std::runtime_error("The file '" + reportFile + "' could not be written.");
    // Has to come before ImportXML, because it sets the file that the import opens.
    if (!database->SaveAs(databasePath, overwrite)) return nullptr;
    // One import, no second try: the first one either went in whole or left
    // the database as it was.
    if (!database->ImportXML(reportFile)) {
      TellSaver("The risk register could not be written to the database " + databasePath + "\r\n" +
                    database->LastError(),
                PromptIcon::None);
      return nullptr;
    }
    return database;
  } catch (const AutomationFailure& failure) {
    // The text of an automation failure comes from Description(), that of other exceptions from
    // what(). Both end in a message and the nullptr below.
    TellSaver(failure.Description(), PromptIcon::None);
  } catch (const std::exception& failure) {
    TellSaver(failure.what(), PromptIcon::None);
  }
  return nullptr;
}

void PublishNow(Dispatch& application, const IClock& clock) {
  // A false here ends the publish before the plan is looked at, and the register is not opened
  // again.
  if (!CloseProgramWindow("#32770", "Risk Register")) return;
  const Ref<Dispatch> plan = GetObjectValue(application, "ActivePlan");
  if (!plan) throw AutomationFailure(E_FAIL, kSaverTitle, "There is no active plan.");
  // Asks only about a modified plan that already has a file; one without a file gets the next
  // question instead. After "No" the publish goes on, since the export takes the plan from memory.
  if (GetBool(*plan, "IsModified") && FileExists(GetText(*plan, "Path"), false) &&
      AskSaver("The plan has been modified, would you like to save your changes now ?\r\nIf you select 'No' your "
               "changes are published but not saved.") == PromptResult::Yes)
    CallMethod(*plan, "Save");
  // "No" or a cancelled save dialog ends the publish here, without the command at the end of this
  // method.
  if (!FileExists(GetText(*plan, "Path"), false)) {
    if (AskSaver("The plan has not been saved, would you like to save it now ?\r\nIf you select 'No' the plan will "
                 "not be saved to a database.") != PromptResult::Yes ||
        !SaveNewPlan(*plan))
      return;
  }
  const std::filesystem::path program = GetText(application, "ExePath");
  std::string folder = GetPlanPath(GetWorkingKey(program));
  if (folder.empty()) folder = program.string();
  const std::string chosen =
      ShowFileDialog("Save As", folder, "Reporting database (*.db)", "*.db", "RiskRegisterDB.db", true);
  // ShowFileDialog appends the extension even to an empty result, so a cancelled dialog arrives
  // here as ".db".
  if (!chosen.empty() && chosen != ".db") {
    FrmPublishOptions options;
    const int projectId = GetLong(*plan, "VantryProjectID");
    // A project ID of -1 leaves the text empty; 42 is offered as "42".
    if (projectId != -1) options.projectId = std::to_string(projectId);
    ModuleHost* host = CurrentModuleHost();
    // Without a host or its windows the options cannot be shown, which counts as a cancel.
    const bool shown = host != nullptr && host->windows != nullptr && host->windows->ShowModal(options);
    if (shown && !options.blnCancelled) {
      const auto database = WriteRiskDatabase(application, !options.append, options.projectId, chosen, clock);
      // IsImportErrors covers this import only, so an ImportErrors table from an earlier publish
      // does not bring up this message.
      if (database && database->IsImportErrors())
        TellSaver("Some problems were encountered writing information to the database.\r\n\r\nThe errors have been "
                  "written to the ImportErrors table in the selected database " +
                      database->GetDBFileLocation(),
                  PromptIcon::Information);
      else if (database)
        TellSaver("Risk Register information successfully written to database \r\n" + database->GetDBFileLocation(),
                  PromptIcon::Information);
    }
  }
  // Also reached when the file choice or the options were cancelled; only the early returns above
  // skip it.
  RunProgramCommand(kReopenRegisterCommand);
}

}  // namespace quel::dbsaver
