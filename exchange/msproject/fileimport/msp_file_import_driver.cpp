// CMSPFileImport::Import: a Microsoft Project file opened in a hidden
// Microsoft Project, its mappings asked and the project read into the plan.
#include "exchange/msproject/fileimport/msp_file_import_driver.h"

#include <filesystem>
#include <string>

#include "core/app/macro_hooks.h"
#include "core/application_context.h"
#include "core/resource_strings.h"
#include "core/text_format.h"
#include "document/brenmo_doc.h"
#include "document/definitions/workspace_by_name.h"
#include "document/document_messages.h"
#include "exchange/framework/import.h"
#include "exchange/framework/import_reader_table.h"
#include "exchange/msp_xml/msp_file_import_mappings.h"
#include "exchange/msproject/automation/msp_automation.h"
#include "exchange/msproject/fileimport/msp_com_calls.h"
#include "exchange/msproject/fileimport/msp_dispatch_ids.h"
#include "exchange/msproject/fileimport/msp_file_import.h"
#include "exchange/msproject/fileimport/msp_notice_board.h"
#include "exchange/msproject/fileimport/msp_object_model_reader.h"
#include "exchange/msproject/msp_plan_values.h"
#include "exchange/string_ids.h"
#include "platform/files/file_utilities.h"

namespace quel {
namespace {

constexpr std::string_view kMspMacroModule = "MSProject";
constexpr std::string_view kMspImportWorkspace = "MSP.wkspc";
constexpr DispId kResourcePoolName = 43;
constexpr DispId kAppProjectsCollection = 5000;
constexpr int kFirstVersionWithDottedNames = 12;
constexpr int kProject2000 = 9;

// The hours per day of the opened project; its custom fields keep their
// own names (Microsoft Project answers for aliases only through its
// application, which the mappings page does not need to offer them).
class MspDispatchFacts final : public IMspProjectFacts {
 public:
  explicit MspDispatchFacts(Dispatch& project) : project_(project) {}
  std::string CustomFieldName(long /*fieldConstant*/) const override { return {}; }
  double HoursPerDay() const override {
    const double hours = MspGetDouble(project_, mspid::kProjectHoursPerDay, 8.0);
    return hours > 0 ? hours : 8.0;
  }

 private:
  Dispatch& project_;
};

int CountDots(const std::string& name) {
  int dots = 0;
  for (char c : name) dots += c == '.' ? 1 : 0;
  return dots;
}

int OpenProjectCount(CMSPAutomation& automation) {
  Ref<Dispatch> application = automation.GetApplication();
  if (!application) return 0;
  Ref<Dispatch> projects = MspGetObject(*application, kAppProjectsCollection);
  return projects ? MspCount(*projects) : 0;
}

}  // namespace

int CMSPFileImport::Import(ApplicationContext& context, CBrenmoDoc& plan, const std::string& file,
                           CImportXmlLogFile* importLog, bool& runScheduleCheck, bool& showImportLog,
                           bool fromToolbar) {
  document = &plan;
  path = GetUniversalPath(file);
  if (path.empty()) {
    ShowDocumentMessage(context, LoadResString(kStrMspNoUniversalPath));
    return 0;
  }
  SetMspProjectId(plan, -1);
  log = importLog;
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
  wrapper.EnableAlerts(0);
  if (!wrapper.OpenFile(path, 1, 0)) return abort();
  Ref<Dispatch> project = wrapper.GetProject();
  if (!project) return abort();
  if (Ref<Dispatch> subProjects = MspGetObject(*project, mspid::kProjectSubprojects))
    hasSubProjects = MspCount(*subProjects) > 0;
  usesResourcePool = MspGetText(*project, kResourcePoolName) != MspGetText(*project, mspid::kProjectFullName);
  const bool masterOrPool = hasSubProjects || usesResourcePool;
  if (masterOrPool && wrapper.GetVersion() == kProject2000) {
    ShowDocumentMessage(context, LoadResString(kStrMspMasterProject2000));
    return abort();
  }
  if (!fromToolbar && masterOrPool &&
      ShowDocumentMessage(context, Format("%s", LoadResString(kStrMspMasterProjectQuestion)), PromptButtons::YesNo,
                          PromptIcon::Information, PromptResult::No)
              .result == PromptResult::Yes)
    return abort();

  MspFileImportMappings chosen;
  chosen.scope = {false, true};
  mappings = &chosen;
  const MspDispatchFacts facts(*project);
  closeNotices();
  if (!AskMspFileImportMappings(context, &facts, hasSubProjects, chosen)) {
    wrapper.CloseFile(0);
    return 0;
  }
  SetMspCustomFields(plan, chosen.candidateText);
  RunMacroEvent(context, kMacroSection, kBeforeImportEvent, kMspMacroModule);
  CImportMSP_API reader;
  const bool read = reader.ImportProject_Data(*this, log);
  if (read) {
    SetMspProjectId(plan, 1);
    SetMspSource(plan, file);
    OpenChosenWorkspace(plan, chosen.settings.workspace, kMspImportWorkspace);
    FinalChecks();
    runScheduleCheck = chosen.settings.runScheduleCheck != 0;
    showImportLog = chosen.settings.showImportLog != 0;
    RunMacroEvent(context, kMacroSection, kAfterImportEvent, kMspMacroModule);
  }
  if (OpenProjectCount(wrapper) == 0 && !wrapper.WasRunning()) wrapper.ExitMSP(0);
  automation = nullptr;
  mappings = nullptr;
  return read ? 1 : 0;
}

void RegisterProjectAutomationReader(ImportReaders& readers) {
  readers.Register(ImportReaderKind::ProjectAutomation, [](CImport& run, const ImportReaderCall& call) {
    if (run.GetDocument() == nullptr) return 0;
    CMSPFileImport import;
    bool runScheduleCheck = false;
    bool showImportLog = false;
    const int result = import.Import(run.Context(), *run.GetDocument(), call.path.string(), run.GetXmlLog(),
                                     runScheduleCheck, showImportLog, call.fromAddIn);
    if (result != 0 && showImportLog) run.SetShowImportLog(true);
    return result;
  });
}

}  // namespace quel
