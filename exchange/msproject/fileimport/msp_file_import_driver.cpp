// CMSPFileImport::Import: a Microsoft Project file opened in a hidden
// Microsoft Project, its mappings asked and the project read into the plan.
#include "exchange/msproject/fileimport/msp_file_import_driver.h"

#include <cstdint>
#include <filesystem>
#include <limits>
#include <string>

#include "core/app/macro_hooks.h"
#include "core/application_context.h"
#include "core/resource_strings.h"
#include "core/text_format.h"
#include "document/brenmo_doc.h"
#include "document/definitions/workspace_by_name.h"
#include "document/document_messages.h"
#include "exchange/framework/import.h"
#include "exchange/framework/import_host.h"
#include "exchange/framework/import_reader_table.h"
#include "exchange/msp_xml/msp_file_import_mappings.h"
#include "exchange/msproject/automation/msp_automation.h"
#include "exchange/msproject/fileimport/msp_com_calls.h"
#include "exchange/msproject/fileimport/msp_dispatch_ids.h"
#include "exchange/msproject/fileimport/msp_file_import.h"
#include "exchange/msproject/fileimport/msp_notice_board.h"
#include "exchange/msproject/fileimport/msp_object_model_reader.h"
#include "exchange/msproject/msp_plan_values.h"
#include "exchange/msproject/msp_staged_progress.h"
#include "exchange/string_ids.h"
#include "model/fields/field_name.h"
#include "model/fields/task_fields.h"
#include "model/sorting/sort_spec.h"
#include "platform/files/file_utilities.h"
#include "platform/widgets/progress_window.h"

namespace quel {
namespace {

constexpr std::string_view kMspMacroModule = "MSProject";
constexpr std::string_view kMspImportWorkspace = "MSP.wkspc";
constexpr DispId kResourcePoolName = 43;
constexpr DispId kAppProjectsCollection = 5000;
constexpr DispId kCustomFieldGetName = 2379;
constexpr int kFirstVersionWithDottedNames = 12;
constexpr int kProject2000 = 9;
// "MSP Task Order" is an integer user field.
constexpr int kTaskOrderFieldType = 5;

// The custom names and hours per day of the opened project, as Microsoft
// Project answers for them.
class MspDispatchFacts final : public IMspProjectFacts {
 public:
  // The application may be null, which leaves custom names empty; the project is held by reference
  // and must outlive this object.
  MspDispatchFacts(Dispatch* application, Dispatch& project) : application_(application), project_(project) {}
  std::string CustomFieldName(long fieldConstant) const override {
    if (application_ == nullptr) return {};
    CallArguments call;
    call.positional = {Variant::I4(static_cast<std::int32_t>(fieldConstant))};
    // Invoked directly and not through MspCallMethod, so that a field whose name cannot be fetched
    // yields an empty name where the other would throw.
    const InvokeResult result = application_->Invoke(kCustomFieldGetName, InvokeKind::Method, call);
    return Succeeded(result.hr) ? MspVariantText(result.value) : std::string();
  }
  double HoursPerDay() const override {
    // The fallback covers a value that does not convert and the next line one that is not
    // positive. A failed call still throws MspComError.
    const double hours = MspGetDouble(project_, mspid::kProjectHoursPerDay, 8.0);
    return hours > 0 ? hours : 8.0;
  }

 private:
  Dispatch* application_;
  Dispatch& project_;
};

// The barchart's sort: one key on "MSP Task Order", ascending over the
// whole value, summary tasks keeping their structure.
void ArrangeTaskOrderSort(CTaskFields& fields, const std::string& taskOrderField, CSortSpec& sort) {
  // The field is created when the plan lacks it, so the key below has a field to refer to.
  const int field = fields.FindOrAddUserField(taskOrderField, kTaskOrderFieldType);
  sort.ClearKeys();
  const int slot = sort.AddKey();
  // When no key can be added, the sort stays without keys and keeps its former name and summary
  // setting.
  if (slot < 0) return;
  CSortKey& key = sort.GetKey(slot);
  key.Field = CFieldName(fields, field);
  key.Descending = false;
  key.Position = 1;
  // The largest length makes the key span the whole value from position 1, not a leading part of
  // it.
  key.Length = std::numeric_limits<std::int32_t>::max();
  sort.SetName(LoadResString(kStrMspImportSortName));
  sort.SetKeepSummaryStructure(true);
}

// The notice board of the import in the program's status line, which
// shows it while the window waits for Microsoft Project.
class StatusLineNotices final : public IMspNoticeBoard {
 public:
  explicit StatusLineNotices(ApplicationContext& context) : context_(context) {}
  void Show(const std::string& text) override { context_.SetStatusText(text); }
  // Clears the status line by setting an empty text.
  void Close() override { context_.SetStatusText({}); }

 private:
  ApplicationContext& context_;
};

// A name such as "plan.v2.mpp" gives 2, the count from which Import refuses the file for older
// versions.
int CountDots(const std::string& name) {
  int dots = 0;
  for (char c : name) dots += c == '.' ? 1 : 0;
  return dots;
}

// Gives 0 both when no project is open and when the application or its project collection cannot
// be had.
int OpenProjectCount(CMSPAutomation& automation) {
  Ref<Dispatch> application = automation.GetApplication();
  if (!application) return 0;
  Ref<Dispatch> projects = MspGetObject(*application, kAppProjectsCollection);
  return projects ? MspCount(*projects) : 0;
}

}  // namespace

// Runs in a fixed order: start Microsoft Project, open the file, turn away projects it cannot
// take, ask the mappings, read, then finish the plan. Nonzero is returned only if the reader
// succeeded. Several members point at locals of this call while it runs, so the readers may use
// them only from inside it.
int CMSPFileImport::Import(ApplicationContext& context, CBrenmoDoc& plan, const std::string& file,
                           CImportXmlLogFile* importLog, bool& runScheduleCheck, bool& showImportLog,
                           bool fromToolbar) {
  document = &plan;
  path = GetUniversalPath(file);
  if (path.empty()) {
    ShowDocumentMessage(context, LoadResString(kStrMspNoUniversalPath));
    return 0;
  }
  // Marks the plan as not yet linked to a project; the id becomes 1 only after a successful read.
  SetMspProjectId(plan, -1);
  log = importLog;
  // Dropping the pointer after closing makes a second call harmless, so the normal path and the
  // early exits can share this.
  const auto closeNotices = [this] {
    if (notices != nullptr) notices->Close();
    notices = nullptr;
  };
  if (notices != nullptr) notices->Show(LoadResString(kStrMspPreparingImport));
  const auto abort = [&] {
    closeNotices();
    return 0;
  };

  CMSPAutomation wrapper;
  wrapper.SetClassRegistry(classRegistry);
  automation = &wrapper;
  if (!wrapper.CreateInstance(&plan, 1, 0)) return abort();
  // Older versions cannot open a file whose name has more than the
  // extension's dot.
  if (wrapper.GetVersion() < kFirstVersionWithDottedNames &&
      CountDots(std::filesystem::path(path).filename().string()) >= 2) {
    ShowDocumentMessage(context, LoadResString(kStrMspFileNameDots));
    return abort();
  }
  // Done before the file is opened, so that the setting is already in force while Microsoft
  // Project loads it.
  wrapper.EnableAlerts(0);
  if (!wrapper.OpenFile(path, 1, 0)) return abort();
  Ref<Dispatch> project = wrapper.GetProject();
  if (!project) return abort();
  if (Ref<Dispatch> subProjects = MspGetObject(*project, mspid::kProjectSubprojects))
    hasSubProjects = MspCount(*subProjects) > 0;
  // A pool name that differs from the project's own full name means the resources come from
  // another project.
  usesResourcePool = MspGetText(*project, kResourcePoolName) != MspGetText(*project, mspid::kProjectFullName);
  const bool masterOrPool = hasSubProjects || usesResourcePool;
  // Only this one version is turned away; the test is for equality, so older and newer ones go on.
  if (masterOrPool && wrapper.GetVersion() == kProject2000) {
    ShowDocumentMessage(context, LoadResString(kStrMspMasterProject2000));
    return abort();
  }
  // Asked only when the import was not started from the toolbar. Yes ends the import here, and any
  // other answer continues it.
  if (!fromToolbar && masterOrPool &&
      ShowDocumentMessage(context, Format("%s", LoadResString(kStrMspMasterProjectQuestion)), PromptButtons::YesNo,
                          PromptIcon::Information, PromptResult::No)
              .result == PromptResult::Yes)
    return abort();

  MspFileImportMappings chosen;
  chosen.scope = {false, true};
  // The readers reach the user's choices through this pointer. It refers to a local, which is why
  // it is cleared before the normal return.
  mappings = &chosen;
  // Held in a local because facts keeps only the raw pointer; the reference must last as long as
  // the mappings are being asked.
  Ref<Dispatch> application = wrapper.GetApplication();
  const MspDispatchFacts facts(application.Get(), *project);
  // The waiting notice goes before the mappings are asked, as the import is no longer waiting for
  // Microsoft Project.
  closeNotices();
  // The user can still cancel here: the opened file is closed again and no project data has been
  // read into the plan.
  if (!AskMspFileImportMappings(context, &facts, hasSubProjects, chosen)) {
    wrapper.CloseFile(0);
    return 0;
  }
  SetMspCustomFields(plan, chosen.candidateText);
  // Runs after the mappings are settled but before anything is read, so a macro sees the plan as
  // it was.
  RunMacroEvent(context, kMacroSection, kBeforeImportEvent, kMspMacroModule);
  CImportMSP_API reader;
  MspStagedProgress stages;
  // Without a factory the stages still run and are simply not shown in a window.
  if (makeProgressWindow) stages.ShowIn(makeProgressWindow());
  progress = &stages;
  const bool read = reader.ImportProject_Data(*this, log);
  // The final checks may ask their questions: the window goes first.
  stages.Close();
  // The final checks run after this, so they must not count on a progress object.
  progress = nullptr;
  if (read) {
    SetMspProjectId(plan, 1);
    SetMspSource(plan, file);
    OpenChosenWorkspace(plan, chosen.settings.workspace, kMspImportWorkspace);
    // Comes after the read because it works on the finished tasks and links, and before the sort
    // so that the barchart is arranged over the corrected plan.
    FinalChecks();
    if (host != nullptr)
      host->ResortActiveBarchart(plan, [&](CSortSpec& sort) {
        // The wrapper supplies the name of the order field, so the sort has to happen while the
        // wrapper still exists.
        ArrangeTaskOrderSort(plan.GetTaskFields(), wrapper.m_strTaskOrder, sort);
      });
    // The caller's two flags are written only after a successful read; otherwise they keep the
    // values they came in with.
    runScheduleCheck = chosen.settings.runScheduleCheck != 0;
    showImportLog = chosen.settings.showImportLog != 0;
    RunMacroEvent(context, kMacroSection, kAfterImportEvent, kMspMacroModule);
  }
  // Microsoft Project is ended only if no project remains open and it was not already running
  // before the import, so a user's own session is left alone. The count has to be taken while the
  // wrapper is still connected.
  if (OpenProjectCount(wrapper) == 0 && !wrapper.WasRunning()) wrapper.ExitMSP(0);
  automation = nullptr;
  mappings = nullptr;
  return read ? 1 : 0;
}

void RegisterProjectAutomationReader(ImportReaders& readers, MspProgressWindows makeProgressWindow) {
  // The window factory is captured by copy because the registered reader can be called long after
  // this function has returned.
  readers.Register(ImportReaderKind::ProjectAutomation, [makeProgressWindow](CImport& run, const ImportReaderCall& call) {
    if (run.GetDocument() == nullptr) return 0;
    // A fresh object for each run keeps task maps and sub-project structure from one import out of
    // the next.
    CMSPFileImport import;
    import.host = run.GetHost();
    import.makeProgressWindow = makeProgressWindow;
    // Must outlive the Import call, which shows and closes it through a plain pointer.
    StatusLineNotices notices(run.Context());
    import.notices = &notices;
    bool runScheduleCheck = false;
    bool showImportLog = false;
    const int result = import.Import(run.Context(), *run.GetDocument(), call.path.string(), run.GetXmlLog(),
                                     runScheduleCheck, showImportLog, call.fromAddIn);
    // Only ever switches the log on; a choice not to show it leaves the run's own setting as it
    // was.
    if (result != 0 && showImportLog) run.SetShowImportLog(true);
    return result;
  });
}

}  // namespace quel
