/*
 * Runs the module's commands, of which building the matrix is the long one. It turns down
 * unsuitable plans, starts a hidden Excel, opens the template and hands over to BuildWorkbook,
 * which reads the plan, fills the estimate sheet and derives the matrix sheet from it. The
 * workbook is then saved under a new name and Excel is shown. Two pieces of state span these
 * steps: the progress window, stopped at the latest by its destructor, and the calculation mode,
 * saved before the bulk writing and put back afterwards.
 */
#include "modules/cost_loader/cost_loader_command.h"

#include <unistd.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "companions/common/progress_window_client.h"
#include "modules/common/automation_calls.h"
#include "modules/common/module_host.h"
#include "modules/common/module_message.h"
#include "modules/common/wait_pointer_scope.h"
#include "modules/cost_loader/matrix_plan_reading.h"
#include "platform/files/user_folders.h"
#include "platform/spreadsheet/excel/excel_application.h"

namespace quel::costload {

namespace fs = std::filesystem;

namespace {

constexpr std::string_view kVersion = "v1.9";
constexpr std::string_view kProgressLabel = "Creating cost loading matrix";
// Messages "of no title of their own" carry the module's name.
constexpr std::string_view kModuleName = "CostLoader";
constexpr std::string_view kSupportContact = "contact Quellarion (support@quellarion.com)";

void SayCostLoader(const std::string& text, PromptIcon icon = PromptIcon::None) {
  ShowModuleMessage(kCostLoaderTitle, text, PromptButtons::Ok, icon);
}

// Turns a failed property read into an empty reference, so callers test the result instead of
// catching AutomationFailure.
Ref<Dispatch> MemberOrNone(Dispatch& object, std::string_view member) {
  const InvokeResult got = CallMember(object, member, InvokeKind::PropertyGet);
  if (Failed(got.hr)) return {};
  return Ref<Dispatch>(got.value.ObjectValue());
}

// The plan's active view when it is a Gantt chart; none otherwise.
Ref<Dispatch> GetActiveGanttChart(Dispatch& plan) {
  const Ref<Dispatch> view = MemberOrNone(plan, "ActiveView");
  if (!view) return {};
  const std::string& kind = view->Interface().name;
  return kind == "_GanttChart" || kind == "GanttChart" ? view : Ref<Dispatch>();
}

// The plan counts as impacted when its SourcePlan setting holds any text.
bool IsImpactedRiskPlan(Dispatch& plan) {
  const Variant source = CallMethod(plan, "GetCustomSetting", {Variant::Text("RR2BUILTPLAN"), Variant::Text("RR2"),
                                                               Variant::Text("SourcePlan"), Variant::Text("")});
  return !source.TextValue().empty();
}

// Compares counts, not the tasks themselves: a view listing 40 of a plan's 55 tasks is filtered or
// collapsed.
bool ViewShowsEveryTask(Dispatch& plan, Dispatch& gantt) {
  const std::int32_t shown = GetLong(*GetObjectValue(*GetObjectValue(gantt, "TaskList"), "Tasks"), "Count");
  return shown == GetLong(*GetObjectValue(plan, "Tasks"), "Count");
}

// The "please wait" window over the program's, from start to stop or the
// end of the scope, whichever comes first.
class MatrixProgressWindow {
 public:
  explicit MatrixProgressWindow(Dispatch& application) {
    std::int64_t window = 0;
    std::string folder;
    try {
      // Read before ExePath, so the window handle is still passed on when only the folder cannot
      // be had.
      window = GetLong(application, "HWnd");
      folder = GetText(application, "ExePath");
    } catch (const AutomationFailure&) {
      // Without the program's window the progress window centres on the screen.
    }
    StartProgressWindow(kProgressLabel, window, static_cast<std::int64_t>(::getpid()), folder);
  }
  ~MatrixProgressWindow() { Stop(); }
  MatrixProgressWindow(const MatrixProgressWindow&) = delete;
  MatrixProgressWindow& operator=(const MatrixProgressWindow&) = delete;
  // May be called repeatedly: the flag lets the first call through, so an explicit stop before a
  // message is not repeated by the destructor.
  void Stop() {
    if (running_) StopProgressWindow();
    running_ = false;
  }

 private:
  bool running_ = true;
};

// A name that no earlier matrix holds: "<plan> Cost Loading Matrix.xlsx",
// else with " (2)", " (3)", ... before the extension, so a matrix the user
// has edited is never replaced.
fs::path NewMatrixFile(const fs::path& folder, const std::string& planName) {
  const std::string stem = planName + " Cost Loading Matrix";
  fs::path file = folder / (stem + ".xlsx");
  std::error_code error;
  // With "Bridge Cost Loading Matrix.xlsx" and its " (2)" already in the folder, the loop ends on
  // " (3)".
  for (int number = 2; fs::exists(file, error) && number < 10000; ++number)
    file = folder / (stem + " (" + std::to_string(number) + ").xlsx");
  return file;
}

// Drops the folder and the last extension, so "/plans/Bridge.v2.xyz" gives "Bridge.v2". A plan
// with an empty path is called "Plan".
std::string PlanName(Dispatch& plan) {
  const std::string path = GetText(plan, "Path");
  const std::string stem = fs::path(path).stem().string();
  return stem.empty() ? std::string("Plan") : stem;
}

// False, after its message, when the plan is no longer there.
bool BuildWorkbook(Dispatch& application, ExcelWorkbook& book, const TemplateLayout& layout) {
  // Fetched again instead of passed in, because starting Excel and opening the template took place
  // after the command's own checks.
  const Ref<Dispatch> plan = MemberOrNone(application, "ActivePlan");
  if (!plan) {
    ShowModuleMessage(kModuleName, "ERROR: There is no active plan in Quellarion", PromptButtons::Ok, PromptIcon::None);
    return false;
  }
  const Ref<Dispatch> gantt = GetActiveGanttChart(*plan);
  std::vector<CostResource> resources = ReadCostResources(*plan);
  std::vector<std::string> names;
  names.reserve(resources.size());
  for (const CostResource& resource : resources) names.push_back(resource.name);
  const std::vector<EstimateRowSource> sources = PlanEstimateRows(names);
  // Must come after the row plan, which says whose costs are needed, and before MakeEstimateRow,
  // which copies remainingCost into the row.
  ReadRemainingCosts(*plan, sources, resources);
  std::vector<EstimateRow> rows;
  rows.reserve(sources.size());
  for (const EstimateRowSource& source : sources) rows.push_back(MakeEstimateRow(resources, source));
  // The estimate has to be on its sheet before CreateMatrixSheet runs, since the matrix columns
  // are read back from those cells.
  FillCostEstimate(book, layout, rows);
  MatrixLists lists;
  // If the view has stopped being a Gantt chart meanwhile, the matrix is built without task rows.
  const std::vector<MatrixTask> tasks = gantt ? ReadViewTasks(*gantt) : std::vector<MatrixTask>();
  CreateMatrixSheet(book, layout, GetText(*plan, "Path"), tasks, lists);
  // Needs the lists CreateMatrixSheet has just filled, which translate task IDs and item names
  // into cells.
  LoadCurrentShares(book, ReadPlanTaskCosts(*plan, lists), lists);
  return true;
}

}  // namespace

void createCostLoaderMatrix(Dispatch& application) {
  const Ref<Dispatch> plan = MemberOrNone(application, "ActivePlan");
  if (plan && IsImpactedRiskPlan(*plan)) {
    SayCostLoader("You cannot create a cost loading matrix for an impacted risk plan.\r\n"
                  "Close the impacted risk plan, and try again on the original plan.");
    return;
  }
  // A missing plan passes the impacted check above and ends here, so both cases share one message.
  const Ref<Dispatch> gantt = plan ? GetActiveGanttChart(*plan) : Ref<Dispatch>();
  if (!gantt) {
    SayCostLoader("The cost loading matrix needs a plan shown in a Gantt chart.");
    return;
  }
  // The question is asked only when the counts differ, and any answer other than Yes ends the
  // command before Excel is started.
  if (!ViewShowsEveryTask(*plan, *gantt) &&
      ShowModuleMessage(kCostLoaderTitle,
                        "This view does not include all the tasks in the plan as it has a filter applied or some "
                        "summaries are collapsed.\r\nDo you want to continue?\r\n\r\nIf you press Yes, the cost "
                        "loading matrix will only include the tasks showing in this view.\r\n\r\nIf you want all the "
                        "tasks to be included in the cost loading matrix, press No and remove the filter and expand "
                        "all tasks in the view.",
                        PromptButtons::YesNo, PromptIcon::None) != PromptResult::Yes)
    return;

  // Created after the questions, so the returns above never open it. From here on its destructor
  // closes it on a return or an exception.
  MatrixProgressWindow progress(application);
  ModuleHost* host = CurrentModuleHost();
  // No host, a host without spreadsheet support and a failed start all leave excel null and lead
  // to the same message.
  std::unique_ptr<ExcelApplication> excel =
      host != nullptr && host->excel != nullptr ? host->excel->CreateExcelApplication() : nullptr;
  if (!excel) {
    progress.Stop();
    SayCostLoader("Either Microsoft Excel is not installed or there is a problem starting it.\r\n\r\nPlease " +
                  std::string(kSupportContact) + " for support.");
    return;
  }
  excel->SetVisible(false);
  const fs::path templatePath = fs::path(GetText(application, "ExePath")) / "Templates" / kTemplateFile;
  const std::string missing = "The file " + templatePath.string() + " does not exist or can't be opened";
  // Stays empty until a workbook is open, so finish restores the mode only if it was changed.
  std::optional<int> savedCalculation;
  // Refused: the spreadsheet program shows what it has (the template, or
  // nothing) and the progress window goes.
  const auto finish = [&] {
    if (savedCalculation) excel->SetCalculation(*savedCalculation);
    excel->SetVisible(true);
    progress.Stop();
  };
  std::error_code error;
  // With an error code passed, exists reports false instead of throwing, so a path that cannot be
  // examined gets the same message as a missing file.
  if (!fs::exists(templatePath, error)) {
    SayCostLoader(missing, PromptIcon::Error);
    finish();
    return;
  }
  // The template is only read: the matrix is saved as a file of its own.
  ExcelWorkbook* book = excel->Workbooks().Open(templatePath);
  if (book == nullptr) {
    SayCostLoader(missing, PromptIcon::Error);
    finish();
    return;
  }
  savedCalculation = excel->Calculation();
  // Keeps the many cell writes that follow from each setting off a recalculation.
  excel->SetCalculation(xlCalculationManual);
  const std::optional<TemplateLayout> layout = ReadTemplateLayout(*excel, templatePath.string());
  if (!layout) {
    finish();
    return;
  }
  // Checked before anything is written, because CreateMatrixSheet gives its new sheet this name
  // and Excel does not allow two sheets with the same one.
  if (book->Sheets().Item(kMatrixSheetName) != nullptr) {
    ShowModuleMessage(kModuleName,
                      "The cost loading matrix sheet (called Task-Cost Matrix) already exists in the cost loading "
                      "template.\r\nTo start again, please delete or rename the sheet.",
                      PromptButtons::Ok, PromptIcon::None);
    finish();
    return;
  }

  if (!BuildWorkbook(application, *book, *layout)) {
    finish();
    return;
  }
  // Building the matrix left its sheet selected; this makes the estimate the sheet the user sees
  // first.
  if (const std::unique_ptr<ExcelWorksheet> estimate = book->Sheets().Item(layout->sheetName)) estimate->Activate();
  // Put back before SaveAs, because Excel stores the calculation mode in the file and the
  // temporary manual setting would otherwise be saved with it.
  excel->SetCalculation(*savedCalculation);
  const fs::path folder = DocumentsFolder();
  // The error is not examined here: a folder that could not be made shows up as a failed SaveAs,
  // which has its own message.
  fs::create_directories(folder, error);
  const fs::path target = NewMatrixFile(folder, PlanName(*plan));
  if (!book->SaveAs(target)) {
    progress.Stop();
    SayCostLoader(excel->LastError(), PromptIcon::Error);
    return;
  }
  progress.Stop();
  SayCostLoader("The cost loading matrix for this plan will now show in Excel.\r\n"
                "Add costs using the Cost Estimate sheet and matrix, and use the buttons to load them back into this "
                "plan.");
  excel->SetVisible(true);
}

void macroCostLoaderHelp(Dispatch& application) {
  bool shown = false;
  // The scope ends with this block, so the pointer is switched back before the failure message
  // appears. A pointer that cannot be switched on and an unreadable ExePath count as failures to
  // open the page.
  try {
    const MouseWaitPointerScope wait(application);
    shown = OpenModulePage((fs::path(GetText(application, "ExePath")) / "Help" / kHelpPage).string());
  } catch (const AutomationFailure&) {
    shown = false;
  }
  if (!shown) SayCostLoader("There was a problem opening the Cost Loading on-line help.");
}

void macroAboutCLM() { SayCostLoader("Quellarion Cost loading matrix module " + std::string(kVersion) + "."); }

}  // namespace quel::costload
