// The register import's direct build on workbooks of 1,000, 10,000 and
// 100,000 risk rows in the export's layout (two impact columns, one user
// field; one action and one task impact per risk), from opening the
// workbook to the stored register text, with the schema check off and on
// ("SchemaValidationOn"; the workbook is one of a register the schema
// takes). Counters: `risks` stored, `bytes` of the register text,
// `definition_resolutions` (the user field definitions, once per risk
// section) and `risk_lookups` (risks found by ID through the hash map, one
// per row that names a risk).
//   quel_register_import_bench --benchmark_filter=RegisterImport
// The record path on version-2.2 workbooks of 1,000 and 10,000 risks (two
// actions and one history row each), to the stored older register text.
// Counters: `stores` of plan texts and `bytes` of the text.
//   quel_register_import_bench --benchmark_filter=RecordPath
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>

#include "core/app/clock.h"
#include "core/app/shell_port.h"
#include "core/prompt.h"
#include "modules/common/register_plan_host.h"
#include "modules/common/register_progress.h"
#include "modules/register_import/direct/direct_build.h"
#include "modules/register_import/import_run.h"
#include "modules/register_import/record/record_path.h"
#include "platform/profile/profile.h"
#include "platform/xml/xml_document_wrapper.h"
#include "platform/xml/xml_node_wrapper.h"
#include "register/risk_pid.h"
#include "register/risk_score.h"

namespace quel::regimport {
namespace {

namespace fs = std::filesystem;

class ImportBenchHost final : public RegisterPlanHost {
 public:
  explicit ImportBenchHost(fs::path folder) : folder_(std::move(folder)) {}
  fs::path ExePath() override { return folder_; }
  bool HasActivePlan() override { return true; }
  std::string PlanPath() override { return "/plans/bench.qpl"; }
  void SavePlan() override {}
  std::string GetCustomData(std::string_view) override { return {}; }
  void SaveCustomData(std::string_view name, std::string_view text) override {
    // A direct import also empties the older register text: only a text
    // counts as what was stored.
    if ((name == "RR2-XML" || name == "RR2") && !text.empty()) stored = std::string(text);
    ++stores;
  }
  int stores = 0;
  void MouseWaitPointer(bool) override {}
  std::string stored;

 private:
  fs::path folder_;
};

// Any question or message is a failure of the benchmark's import; what was
// said is kept for the report.
class RefusingPrompt final : public IPrompt {
 public:
  PromptAnswer Ask(const PromptRequest& request) override {
    said += (said.empty() ? "" : " / ") + request.caption + ": " + request.text;
    throw std::runtime_error(request.text);
  }
  std::string said;
};

// A new register's scheme with the two impact types the sheets head, as
// the register writes it.
std::string BenchPidXml() {
  CRiskPID pid;
  pid.ClearImpactTypes();
  pid.AddImpactType("Cost", RiskScoreType::Cost);
  pid.AddImpactType("Time", RiskScoreType::Schedule);
  pid.LinkLevels();
  CXmlDocumentWrapper document;
  CXmlNodeWrapper root;
  document.CreateRoot("Scheme", root);
  pid.WriteXml(root);
  return root.GetChildAt(0).GetXml();
}

void WriteBenchWorkbook(const fs::path& file, int risks) {
  HeadlessShell shell;
  ExcelApplication excel(shell, UserLocale{});
  ExcelWorkbook& book = excel.Workbooks().Add();
  ExcelSheets sheets = book.Sheets();
  while (sheets.Count() < 6) sheets.Add();
  const char* names[] = {"Qualitative Risks", "Response Actions", "Quantitative Risks", "Task Impacts", "Risk History", "Options"};
  for (int i = 0; i < 6; ++i) sheets.Item(i + 1)->SetName(names[i]);
  ExcelWorksheet options = *sheets.Item("Options");
  options.Cells(1, 1).SetValue(CellValue::OfText("<Options/>"));
  options.Cells(4, 1).SetValue(CellValue::OfText(BenchPidXml()));
  options.Cells(14, 1).SetValue(CellValue::OfText("2.1"));
  const int map[] = {4, 7, 11, 14, 13, 16, 28, 28};
  for (int row = 16; row <= 23; ++row) options.Cells(static_cast<std::uint32_t>(row), 2).SetValue(CellValue::OfNumber(map[row - 16]));
  ExcelWorksheet qualitative = *sheets.Item("Qualitative Risks");
  ExcelWorksheet actions = *sheets.Item("Response Actions");
  ExcelWorksheet impacts = *sheets.Item("Task Impacts");
  qualitative.Cells(2, 1).SetValue(CellValue::OfText("ID"));
  qualitative.Cells(2, 5).SetValue(CellValue::OfText("Cost"));
  qualitative.Cells(2, 6).SetValue(CellValue::OfText("Time"));
  // The impacts after mitigation and of the actions are headed as well.
  qualitative.Cells(2, 12).SetValue(CellValue::OfText("Cost"));
  qualitative.Cells(2, 13).SetValue(CellValue::OfText("Time"));
  actions.Cells(2, 2).SetValue(CellValue::OfText("Risk ID"));
  actions.Cells(2, 14).SetValue(CellValue::OfText("Cost"));
  actions.Cells(2, 15).SetValue(CellValue::OfText("Time"));
  impacts.Cells(2, 2).SetValue(CellValue::OfText("Risk ID"));
  impacts.Cells(3, 1).SetValue(CellValue::OfText("Pre-mitigation"));
  // Every section needs its header row, as the export writes it.
  sheets.Item("Quantitative Risks")->Cells(2, 2).SetValue(CellValue::OfText("ID"));
  sheets.Item("Risk History")->Cells(2, 1).SetValue(CellValue::OfText("ID"));
  for (int r = 0; r < risks; ++r) {
    const auto row = static_cast<std::uint32_t>(r + 3);
    const std::string id = "R" + std::to_string(r + 1);
    qualitative.Cells(row, 1).SetValue(CellValue::OfText(id));
    qualitative.Cells(row, 3).SetValue(CellValue::OfText("A risk title"));
    qualitative.Cells(row, 4).SetValue(CellValue::OfText("H"));
    qualitative.Cells(row, 5).SetValue(CellValue::OfText("L"));
    qualitative.Cells(row, 7).SetValue(CellValue::OfNumber(12));
    qualitative.Cells(row, 22).SetValue(CellValue::OfText("Owner"));
    actions.Cells(row, 2).SetValue(CellValue::OfText(id));
    actions.Cells(row, 3).SetValue(CellValue::OfText("An action"));
    actions.Cells(row, 9).SetValue(CellValue::OfNumber(100));
    impacts.Cells(row, 2).SetValue(CellValue::OfText(id));
    impacts.Cells(row, 3).SetValue(CellValue::OfText("T" + std::to_string(r + 1)));
    impacts.Cells(row, 5).SetValue(CellValue::OfNumber(2));
  }
  if (!book.SaveAs(file)) throw std::runtime_error("the benchmark's workbook could not be written");
}

void BM_RegisterImport(benchmark::State& state) {
  const int risks = static_cast<int>(state.range(0));
  const bool validating = state.range(1) != 0;
  const fs::path folder = fs::temp_directory_path() / ("quel-register-import-bench-" + std::to_string(::getpid()));
  fs::create_directories(folder);
  ::setenv("XDG_CONFIG_HOME", folder.c_str(), 1);
  std::ofstream(folder / "quellarion.ini") << "[RegPath]\nWorkingKey=bench\n"
                                           << (validating ? "[XML]\nSchemaValidationOn=TRUE\n" : "");
  // The schema the program keeps beside its executables, where the import
  // looks for it.
  fs::create_directories(folder / "RiskRegister");
  fs::copy_file(fs::read_symlink("/proc/self/exe").parent_path() / "RiskRegister" / "RiskRegister.xsd",
                folder / "RiskRegister" / "RiskRegister.xsd", fs::copy_options::overwrite_existing);
  const fs::path workbook = folder / "Register.xlsx";
  WriteBenchWorkbook(workbook, risks);
  Profile(std::string(kDefaultProfileCompany), "bench").WriteProfileString("RiskRegister", "ExcelImportPath", workbook.string());
  ImportBenchHost host(folder);
  RefusingPrompt prompt;
  HeadlessShell shell;
  WorkbookExcelFactory factory(shell, UserLocale{});
  const UserLocale locale;
  const FixedClock clock(std::chrono::system_clock::from_time_t(1717243200));
  DirectRegisterBuild::LookupCounts lookups;
  const ImportPath direct = [&lookups](RegisterImportRun& run) {
    RegisterProgress progress;
    DirectRegisterBuild build(run, progress);
    build.BuildRegisterXml();
    lookups = build.Lookups();
  };
  for (auto _ : state) {
    RegisterImportRun run({host, prompt, factory, locale, clock, shell}, {{}, direct});
    run.StartImport();
  }
  std::size_t stored = 0;
  for (std::size_t at = host.stored.find("<Risk "); at != std::string::npos; at = host.stored.find("<Risk ", at + 1)) ++stored;
  if (stored != static_cast<std::size_t>(risks)) state.SkipWithError(("not every risk was stored; " + prompt.said).c_str());
  state.counters["risks"] = static_cast<double>(stored);
  state.counters["bytes"] = static_cast<double>(host.stored.size());
  state.counters["definition_resolutions"] = lookups.definitionResolutions;
  state.counters["risk_lookups"] = static_cast<double>(lookups.riskLookups);
  fs::remove_all(folder);
}
// Arguments: risk rows; 1 with the schema check on.
BENCHMARK(BM_RegisterImport)
    ->ArgsProduct({{1000, 10000, 100000}, {0, 1}})
    ->ArgNames({"risks", "validation"})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

void WriteRecordPathWorkbook(const fs::path& file, int risks) {
  HeadlessShell shell;
  ExcelApplication excel(shell, UserLocale{});
  ExcelWorkbook& book = excel.Workbooks().Add();
  ExcelSheets sheets = book.Sheets();
  while (sheets.Count() < 6) sheets.Add();
  const char* names[] = {"Options", "Qualitative Risks", "Qualitative Actions", "Quantitative Risks",
                         "Quantitative Impacts", "Risk History"};
  for (int i = 0; i < 6; ++i) sheets.Item(i + 1)->SetName(names[i]);
  const auto text = [](ExcelWorksheet& sheet, std::uint32_t row, std::uint32_t column, const std::string& value) {
    sheet.Cells(row, column).SetValue(CellValue::OfText(value));
  };
  const auto number = [](ExcelWorksheet& sheet, std::uint32_t row, std::uint32_t column, double value) {
    sheet.Cells(row, column).SetValue(CellValue::OfNumber(value));
  };
  ExcelWorksheet options = *sheets.Item("Options");
  text(options, 4, 2, "2.2");
  for (std::uint32_t row : {19u, 20u, 21u, 23u, 24u, 25u}) number(options, row, 2, 1);
  number(options, 22, 2, 6);
  number(options, 22, 3, 24);
  for (std::uint32_t row = 36; row <= 45; ++row) number(options, row, 2, 0);
  number(options, 56, 2, 1);
  text(options, 57, 2, "Current Risk Plan");
  text(options, 59, 2, "1");
  text(options, 60, 2, "Current");
  ExcelWorksheet risksSheet = *sheets.Item("Qualitative Risks");
  ExcelWorksheet actions = *sheets.Item("Qualitative Actions");
  ExcelWorksheet history = *sheets.Item("Risk History");
  text(risksSheet, 2, 1, "Risk ID");
  text(actions, 2, 2, "Risk ID");
  text(history, 2, 1, "Risk ID");
  for (int r = 0; r < risks; ++r) {
    const auto row = static_cast<std::uint32_t>(r + 3);
    const std::string id = "R" + std::to_string(r + 1);
    text(risksSheet, row, 1, id);
    text(risksSheet, row, 2, "Threat");
    text(risksSheet, row, 3, "A risk title");
    text(risksSheet, row, 4, "H");
    number(risksSheet, row, 8, 12);
    risksSheet.Cells(row, 14).SetValue(CellValue::OfDate(45366));
    text(history, row, 1, id);
    text(history, row, 3, "A risk title");
    history.Cells(row, 23).SetValue(CellValue::OfDate(45292));
    for (std::uint32_t a = 0; a < 2; ++a) {
      const auto actionRow = static_cast<std::uint32_t>(2 * r + 3) + a;
      text(actions, actionRow, 1, "Action");
      text(actions, actionRow, 2, id);
      number(actions, actionRow, 7, 100.5);
      number(actions, actionRow, 13, 7);
    }
  }
  if (!book.SaveAs(file)) throw std::runtime_error("the benchmark's workbook could not be written");
}

void BM_RecordPath(benchmark::State& state) {
  const int risks = static_cast<int>(state.range(0));
  const fs::path folder = fs::temp_directory_path() / ("quel-record-path-bench-" + std::to_string(::getpid()));
  fs::create_directories(folder);
  ::setenv("XDG_CONFIG_HOME", folder.c_str(), 1);
  std::ofstream(folder / "quellarion.ini") << "[RegPath]\nWorkingKey=bench\n";
  const fs::path workbook = folder / "Register.xlsx";
  WriteRecordPathWorkbook(workbook, risks);
  Profile(std::string(kDefaultProfileCompany), "bench").WriteProfileString("RiskRegister", "ExcelImportPath", workbook.string());
  ImportBenchHost host(folder);
  RefusingPrompt prompt;
  HeadlessShell shell;
  WorkbookExcelFactory factory(shell, UserLocale{});
  const UserLocale locale;
  const FixedClock clock(std::chrono::system_clock::from_time_t(1717243200));
  for (auto _ : state) {
    host.stores = 0;
    RegisterImportRun run({host, prompt, factory, locale, clock, shell}, {RunRecordPath, {}});
    run.StartImport();
  }
  state.counters["stores"] = host.stores;
  state.counters["bytes"] = static_cast<double>(host.stored.size());
  fs::remove_all(folder);
}
BENCHMARK(BM_RecordPath)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
}  // namespace quel::regimport

BENCHMARK_MAIN();
