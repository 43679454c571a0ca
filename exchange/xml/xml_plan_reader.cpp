// Reading an XML plan file into the run's plan: loading and checking the
// file, the version gate and the "Name to ID" update of version 2 files,
// then the sections in their fixed order.
#include "exchange/msproject/msp_import_checks.h"
#include "exchange/xml/xml_plan_reader.h"

#include <chrono>
#include <exception>
#include <string>
#include <string_view>
#include <thread>

#include <libxml/tree.h>

#include "core/application_context.h"
#include "core/dates/number_conversion.h"
#include "core/resource_strings.h"
#include "core/text_format.h"
#include "core/xml/xml_light_tree.h"
#include "document/brenmo_doc.h"
#include "document/definitions/workspace_by_name.h"
#include "document/document_messages.h"
#include "document/files/native/native_file_header.h"
#include "document/files/native/plan_file_parts.h"
#include "document/view_notification.h"
#include "exchange/framework/data_date_from_actuals.h"
#include "exchange/framework/import.h"
#include "exchange/framework/import_reader_table.h"
#include "exchange/string_ids.h"
#include "exchange/xml/xml_legacy_correlations.h"
#include "exchange/xml/xml_pending_task_ids.h"
#include "exchange/xml/xml_plan_format.h"
#include "register/register_format.h"
#include "exchange/xml/xml_step_timer.h"
#include "model/dates/plan_number_format.h"
#include "model/plan_texts.h"
#include "platform/profile/profile.h"
#include "platform/widgets/progress_window.h"
#include "platform/xml/xml_document_wrapper.h"
#include "platform/xml/xml_node_list_wrapper.h"
#include "platform/xml/xml_node_wrapper.h"
#include "platform/xml/xml_parse.h"
#include "risk/inputs/plan_risk_list.h"
#include "risk/risk.h"
#include "scheduling/analysis/time_analysis.h"

namespace quel {
namespace {

// The layouts of plans read by a style sheet from another program's file and
// of plans read from our own XML.
constexpr std::string_view kMspWorkspaceName = "MSP.wkspc";
constexpr std::string_view kStandardWorkspaceName = "Standard.wkspc";
constexpr double kFirstReadableVersion = 2;
constexpr double kNameToIdVersion = 2;
constexpr std::chrono::seconds kLastTextPause{1};

// Shows the step's text on the progress window, when there is one.
void ShowStep(CImport& run, unsigned int text) {
  if (IProgressWindow* window = run.GetProgressWindow()) window->SetProgress(0, LoadResString(text), {});
}

// The file's reason for failing, for the message and the warnings.
std::string LoadFailureText(const std::filesystem::path& path, const XmlParseError& error) {
  if (error.line > 0) return Format("%s: line %d: %s", path.string(), error.line, error.reason);
  return Format("%s: %s", path.string(), error.reason.empty() ? std::string("not an XML document") : error.reason);
}

// The file's version as the root states it.
double RootFileVersion(const xmlNode* root) {
  xmlChar* text = xmlGetNoNsProp(root, reinterpret_cast<const xmlChar*>("XmlFileVersion"));
  const double version = text != nullptr ? ParseDoublePrefix(reinterpret_cast<const char*>(text)) : 0;
  xmlFree(text);
  return version;
}

// The "Tasks" sections go into a light record as they are parsed, the rest
// into the tree. Not those of a version 2 file, whose task names become
// IDs on the tree, nor when the schema is checked, which needs the whole
// tree.
XmlCapture TasksCapture(XmlLightTree& record) {
  XmlCapture capture;
  capture.record = &record;
  capture.rootChildrenOnly = true;
  capture.takes = [](const xmlNode* parent, std::string_view name, bool namespaced) {
    if (namespaced || name != "Tasks" || parent == nullptr || parent->type != XML_ELEMENT_NODE) return false;
    if (parent->parent == nullptr || parent->parent->type != XML_DOCUMENT_NODE) return false;
    return RootFileVersion(parent) != kNameToIdVersion;
  };
  return capture;
}

// Clears the run's hold on the record when the read ends, however it ends.
class TaskRecordHold {
 public:
  TaskRecordHold(const XmlLightTree*& held, const XmlLightTree* record) : held_(held) { held_ = record; }
  ~TaskRecordHold() { held_ = nullptr; }
  TaskRecordHold(const TaskRecordHold&) = delete;
  TaskRecordHold& operator=(const TaskRecordHold&) = delete;

 private:
  const XmlLightTree*& held_;
};

}  // namespace

void ConvertXmlPlanNamesToIds(CXmlNodeWrapper& root) {
  const CXmlNodeListWrapper tasks = root.SelectNodes("Tasks//Task");
  for (int i = 0; i < tasks.GetCount(); ++i) {
    CXmlNodeWrapper task = tasks.GetItem(i);
    const CXmlNodeWrapper name = task.FindNode("Name");
    if (!name.IsValid()) return;
    const std::string text = name.GetText();
    CXmlNodeWrapper id = task.InsertElementBefore(name, "ID");
    id.SetText(text);
    task.RemoveChild(name);
    task.RemoveNodes("@Name");
    task.SetAttribute("ID", text);
  }
}

XmlPlanTitle XmlPlanTitleOf(const std::filesystem::path& path) { return {path.stem().string(), path.parent_path()}; }

void RegisterXmlPlanReader(ImportReaders& readers) { RegisterXmlPlanReader(readers, {}); }

void RegisterXmlPlanReader(ImportReaders& readers, std::function<std::unique_ptr<IProgressWindow>()> makeProgressWindow) {
  readers.Register(ImportReaderKind::XmlPlan, [makeProgressWindow](CImport& run, const ImportReaderCall& call) {
    if (run.GetDocument() == nullptr) return 0;
    if (makeProgressWindow) run.SetProgressWindow(makeProgressWindow());
    return run.ReadXmlPlan(*run.GetDocument(), call.path);
  });
}

int CImport::ReadXmlPlan(CBrenmoDoc& plan, const std::filesystem::path& path) {
  if (document_ == nullptr) document_ = &plan;
  if (Profile* profile = context_.GetProfile()) profile->DeleteSection(kXmlStepTimesSection);
  xmlStyleSheetImport_ = false;
  xmlFileVersion_ = 0;
  xmlProgramVersion_ = 0;

  const auto refuse = [&](unsigned int message, const std::string& reason) {
    AddWarning(reason);
    ShowDocumentMessage(context_, LoadResString(message) + "\n\n" + reason);
    return 0;
  };
  try {
    CXmlDocumentWrapper document(&context_);
    XmlStepTimer timer(context_);
    XmlLightTree taskRecord;
    const bool recorded = !IsXmlSchemaCheckOn(&context_);
    const bool loaded = recorded ? document.Load(path.string(), TasksCapture(taskRecord)) : document.Load(path.string());
    if (!loaded) return refuse(kStrErrorReading, LoadFailureText(path, document.GetParseError()));
    // A version 2 file keeps its sections in the tree: the record is empty.
    const TaskRecordHold hold(xmlTaskRecord_, recorded && taskRecord.Size() > 0 ? &taskRecord : nullptr);
    timer.Log("xml load");

    CXmlNodeWrapper root = document.GetRoot();
    xmlProgramVersion_ = XmlProgramVersionNumber(GetXmlChildText(root, "@QuellarionVersion"));
    xmlFileVersion_ = ParseDoublePrefix(root.GetAttribute("XmlFileVersion"));
    if (xmlFileVersion_ < kFirstReadableVersion)
      return refuse(kStrOldVersion, Format("%s: \"XmlFileVersion\" is missing or below 2", path.string()));
    if (root.GetBaseName() != "Plan")
      return refuse(kStrErrorReading, Format("%s: the root element is not a plan", path.string()));
    if (xmlFileVersion_ == kNameToIdVersion) {
      timer.Start();
      ConvertXmlPlanNamesToIds(root);
      timer.Log("version 8.0.0102 update (Name to ID)");
    }
    timer.Start();
    const std::filesystem::path schema = context_.m_strProgramFolder / kXmlSchemaFileName;
    if (!document.ValidateAgainstSchema(schema, kXmlPlanNamespace)) return 0;
    timer.Log("xml validation");
    const std::size_t warnings = GetWarnings().size();
    if (ReadXmlPlanSections(document) == 0) {
      const std::string reason = GetWarnings().size() > warnings ? GetWarnings().back() : std::string();
      ShowDocumentMessage(context_, LoadResString(kStrErrorReading) + "\n\n" + path.string() + ": " + reason);
      return 0;
    }
    plan.SetTitle(XmlPlanTitleOf(path).title);
    return 1;
  } catch (const std::exception& error) {
    return refuse(kStrErrorReading, Format("%s: %s", path.string(), error.what()));
  }
}

int CImport::ReadXmlPlanSections(CXmlDocumentWrapper& document) {
  if (document_ == nullptr) return 0;
  CBrenmoDoc& plan = *document_;
  if (!xmlWorkspace_.empty())
    OpenChosenWorkspace(plan, xmlWorkspace_, kMspWorkspaceName);
  else
    OpenWorkspaceByName(plan, IsXmlStyleSheetImport() ? kMspWorkspaceName : kStandardWorkspaceName, DocTypeWorkspace,
                        true, false);
  if (IProgressWindow* window = GetProgressWindow()) window->SetTitle(LoadResString(kStrReadingTitle));
  int result = 0;
  try {
    const CXmlNodeWrapper root = document.GetRoot();
    // Numbers in the file always have the point as decimal symbol.
    plan.GetNumberFormat().SetRegional(false);
    bool autoTimeAnalyse = plan.GetTimeAnalysis().GetAutoTimeAnalyse();
    ReadXmlBool(root, "AutoTimeAnalyse", autoTimeAnalyse);
    plan.GetTimeAnalysis().SetAutoTimeAnalyse(autoTimeAnalyse);

    ShowStep(*this, kStrImportingInformation);
    ReadXmlPlanInformation(root);

    ShowStep(*this, kStrImportingCalendars);
    XmlStepTimer timer(context_);
    ReadXmlCalendars(root);
    timer.Log("xml calendars");

    ShowStep(*this, kStrImportingOptions);
    ReadXmlOptions(root);
    bool modified = plan.IsModified();
    ReadXmlBool(root, "IsModified", modified);
    plan.SetModifiedFlag(modified);
    ReadXmlInt(root, "VantryProject", plan.GetFileCompanion().values.vantryProjectId);

    ShowStep(*this, kStrImportingResources);
    timer.Start();
    ReadXmlResources(root, false);
    timer.Log("xml resources");
    ShowStep(*this, kStrImportingRiskAnalysis);
    ReadXmlRiskAnalysisOptions(root);

    ShowStep(*this, kStrImportingRegister);
    const CXmlNodeWrapper registerElement = root.FindNode(kRiskRegisterElement);
    if (registerElement.IsValid()) {
      CXmlDocumentWrapper registerDocument;
      CXmlNodeWrapper registerRoot =
          CreatePrefixedRoot(registerDocument, kRiskRegisterRootPrefix, kRiskRegisterRootName, kRiskRegisterNamespace);
      registerRoot.InsertCopy(0, registerElement);
      plan.GetPlanTexts().SetPlanData(kRiskRegisterPlanData, registerRoot.GetXml());
    }

    ShowStep(*this, kStrImportingTasks);
    timer.Start();
    ReadXmlTasks(root);
    timer.Log("tasks");
    ShowStep(*this, kStrImportingUserFields);
    timer.Start();
    ReadXmlPlanUserFields(root);
    timer.Log("plan user fields");
    ShowStep(*this, kStrSettingUpCorrelations);
    timer.Start();
    // Each section numbers its risks from 1: the risks take their places
    // in the plan's list as their numbers. Older files keep the written
    // numbers, which their correlations name.
    if (GetXmlProgramVersion() >= kXmlCurrentCorrelationVersion) {
      for (int r = 0; r < plan.GetRiskList().GetCount(); ++r) plan.GetRisk(r)->m_nOwnIndex = r;
    } else {
      SetUpLegacyCorrelations(plan.GetRiskList());
      plan.ApplyPendingCorrelations();
    }
    timer.Log("risk correlations");
    if (IsXmlStyleSheetImport()) {
      ShowStep(*this, kStrRenamingTasks);
      timer.Start();
      ApplyPendingTaskIds(plan);
      timer.Log("renaming tasks");
      // A file without a status date still carries its progress: the data
      // date must not fall before it.
      if (GetXmlChildText(root.FindNode("PlanInformation"), "TimeNow").empty()) TakeDataDateFromActuals(plan);
      ShowStep(*this, kStrFinalSanityCheck);
      timer.Start();
      std::vector<std::string> checks;
      RunMspImportChecks(context_, plan, checks);
      for (std::string& entry : checks) AddWarning(std::move(entry));
      timer.Log("sanity check");
    }

    ShowStep(*this, kStrImportSuccessful);
    UpdateDocumentViews();
    result = 1;
    SetStatusBarText(LoadResString(kStrImportSuccessful));
  } catch (const std::exception& error) {
    AddWarning(Format("%s: %s", LoadResString(kStrImportFailed), error.what()));
    ShowStep(*this, kStrImportFailed);
    SetStatusBarText(LoadResString(kStrImportFailed));
    result = 0;
  }
  if (IProgressWindow* window = GetProgressWindow()) {
    // The last text stays readable for a moment before the window goes.
    std::this_thread::sleep_for(kLastTextPause);
    window->Close();
  }
  return result;
}

}  // namespace quel
