// The ARM risk loader on generated ARM exports of 1,000 and 10,000 rows
// (risks mapped to two activities each, both scenarios' estimates filled),
// from opening the workbook to the register stored in the headless
// program's plan. Counters: `programCalls` made to the program in one load,
// `planTextWrites` among them, `bytes` of the register text.
//   quel_arm_risk_loader_bench --benchmark_filter=ArmExport
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>

#include "automation/application/ccom_application.h"
#include "automation/headless/headless_host.h"
#include "companions/arm_risk_loader/arm_risk_loader.h"
#include "companions/arm_risk_loader/loader_program.h"
#include "core/application_context.h"
#include "core/prompt.h"
#include "modules/common/register_progress.h"

namespace quel::armloader {
namespace {

namespace fs = std::filesystem;

// Answers no question: whatever the loader asks becomes an exception carrying the question's text,
// so a run stops there instead of waiting for a user or going on with an invented answer.
class RefusingPrompt final : public IPrompt {
 public:
  PromptAnswer Ask(const PromptRequest& request) override { throw std::runtime_error(request.text); }
};

// Builds the workbook in memory through the spreadsheet classes and saves it to the given file.
// Row 1 holds a heading in column 1 only; the data rows follow from row 2.
void WriteExport(const fs::path& file, int rows) {
  HeadlessShell shell;
  ExcelApplication excel(shell, UserLocale{});
  ExcelWorkbook& book = excel.Workbooks().Add();
  ExcelWorksheet sheet = *book.Sheets().Item(1);
  const auto text = [&sheet](std::uint32_t row, std::uint32_t column, const std::string& value) {
    sheet.Cells(row, column).SetValue(CellValue::OfText(value));
  };
  text(1, 1, "Risk ID");
  for (int r = 0; r < rows; ++r) {
    const auto row = static_cast<std::uint32_t>(r + 2);
    // Integer division gives each pair of rows one risk ID: r = 0 and 1 both get 1, r = 2 and 3
    // get 2. So 1,000 rows describe 500 risks, while column 3 names a different task in each row.
    text(row, 1, std::to_string(r / 2 + 1));
    text(row, 2, "A risk title");
    text(row, 3, "T" + std::to_string(r + 1));
    text(row, 4, "30%");
    // Two blocks of eight columns, 5 to 12 and 13 to 20, filled alike: "T" with 2, 4 and 6, then
    // "U" with 5000, 6000 and 7000.
    for (std::uint32_t first : {5u, 13u}) {
      text(row, first, "T");
      for (std::uint32_t k = 1; k <= 3; ++k) sheet.Cells(row, first + k).SetValue(CellValue::OfNumber(k * 2.0));
      text(row, first + 4, "U");
      for (std::uint32_t k = 5; k <= 7; ++k) sheet.Cells(row, first + k).SetValue(CellValue::OfNumber(k * 1000.0));
    }
  }
  if (!book.SaveAs(file)) throw std::runtime_error("the benchmark's export could not be written");
}

void BM_ArmExport(benchmark::State& state) {
  const int rows = static_cast<int>(state.range(0));
  // The process ID in the name keeps benchmark processes running side by side out of each other's
  // files.
  const fs::path folder = fs::temp_directory_path() / ("quel-arm-loader-bench-" + std::to_string(::getpid()));
  fs::create_directories(folder / "RiskRegister");
  ::setenv("XDG_CONFIG_HOME", folder.c_str(), 1);
  // The stream is a temporary, closed at the end of this statement, so the settings are fully
  // written before the context and host below are made.
  std::ofstream(folder / "quellarion.ini") << "[RegPath]\nWorkingKey=bench\n";
  const fs::path workbook = folder / "export.xlsx";
  WriteExport(workbook, rows);

  ApplicationContext context;
  context.m_strProgramFolder = folder;
  HeadlessHost host(context);
  host.EventHub().SetStartupComplete(true);
  const Ref<Dispatch> application(CCOMApplication::Create(host));
  // The plan is reached by member name through the automation interface: the Plans property first,
  // then its Add method.
  const Ref<Dispatch> plans(CallMember(*application, "Plans", InvokeKind::PropertyGet).value.ObjectValue());
  const Ref<Dispatch> plan(CallMember(*plans, "Add", InvokeKind::Method).value.ObjectValue());
  CallMember(*plan, "SaveAs", InvokeKind::Method, {Variant::Text((folder / "bench.plan").string())});

  RefusingPrompt prompt;
  HeadlessShell shell;
  WorkbookExcelFactory excel(shell, UserLocale{});
  HeadlessRegisterProgressView view;
  int calls = 0;
  int writes = 0;
  // Each iteration makes a new program wrapper and loader, but the application and plan outlive
  // them, so the second and third loads meet the plan as the one before left it.
  for (auto _ : state) {
    LoaderProgram program(application, [](int) { return S_OK; });
    ArmRiskLoader loader({program, prompt, excel, view, {}, UserLocale{}, folder / "RiskRegister"});
    loader.RunLoader(workbook.string());
    // Assigned rather than added up, so the counters report the last load alone, not the sum of
    // all three.
    calls = program.Calls();
    writes = program.PlanTextWrites();
  }
  state.counters["programCalls"] = calls;
  state.counters["planTextWrites"] = writes;
  // The size is read back from the plan itself after the timed loop, so this call adds neither to
  // the time nor to programCalls.
  state.counters["bytes"] = static_cast<double>(
      CallMember(*plan, "GetCustomData", InvokeKind::Method, {Variant::Text("RR2")}).value.TextValue().size());
  fs::remove_all(folder);
}
// The count is fixed at three loads per size; without it the library would choose the number of
// iterations from the measured time.
BENCHMARK(BM_ArmExport)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
}  // namespace quel::armloader

BENCHMARK_MAIN();
