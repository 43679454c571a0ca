// The register export on generated registers of 1,000 and 10,000 risks
// (three impact definitions, five user fields; per risk two actions, one
// history entry and one task impact in each scenario), from the stored
// register text to the saved workbook. Counters: `cells` written,
// `lookups` of elements by the writers (walks of the children; no
// expression is compiled per cell) and `column_blocks`, the formatted blocks
// of the sheets, which do not grow with the rows.
//   quel_register_export_bench --benchmark_filter=RegisterExport
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>

#include <unistd.h>

#include "core/app/shell_port.h"
#include "core/prompt.h"
#include "modules/register_export/export_host.h"
#include "modules/register_export/export_run.h"
#include "platform/profile/profile.h"
#include "platform/spreadsheet/excel/excel_application.h"

namespace quel::regexport {
namespace {

namespace fs = std::filesystem;

// At least 2 is needed, because each generated action refers to "Impact 1" by name. The
// definitions and both assessments number their impacts from this one constant, so every name used
// in a risk has its definition.
constexpr int kBenchImpacts = 3;
constexpr int kBenchUserFields = 5;

// Builds one scenario's block. The scenario text becomes the enclosing element's name, so it must
// be a valid XML name. The task impact points at the task numbered like the risk: risk 7 gets
// TaskID T7.
std::string Assessment(const char* scenario, int risk) {
  std::string text = std::string("<") + scenario + "><Quantitative><TaskImpacts><TaskImpact TaskID=\"T" +
                     std::to_string(risk) + "\"><TaskID>T" + std::to_string(risk) +
                     "</TaskID><DurationShape>Triangle</DurationShape><DurMin>1</DurMin><DurLikely>2</DurLikely>"
                     "<DurMax>4</DurMax><CostShape>Uniform</CostShape><CostMin>10</CostMin><CostLikely>20</CostLikely>"
                     "<CostMax>40</CostMax><Correlate>true</Correlate><CorrelateExistence>true</CorrelateExistence>"
                     "<LinkInSeries>false</LinkInSeries><EnteredDurMin>1</EnteredDurMin><EnteredDurLikely>2"
                     "</EnteredDurLikely><EnteredDurMax>4</EnteredDurMax><EnteredCostMin>10</EnteredCostMin>"
                     "<EnteredCostLikely>20</EnteredCostLikely><EnteredCostMax>40</EnteredCostMax></TaskImpact>"
                     "</TaskImpacts><Probability>35</Probability></Quantitative><Impacts>";
  // The remainder keeps each value within 0 to 4, the level positions GeneratedRegister defines,
  // and varies it between risks and impacts. Risk 4 gets the values 4, 0 and 1.
  for (int i = 0; i < kBenchImpacts; ++i) {
    text += "<Impact Name=\"Impact " + std::to_string(i) + "\"><Value>" + std::to_string((risk + i) % 5) + "</Value></Impact>";
  }
  // This Probability is a level position, again 0 to 4, unlike the 35 inside the Quantitative
  // element. Both elements have the same name and differ only in their parent.
  return text + "</Impacts><Probability>" + std::to_string(risk % 5) + "</Probability><Score>12</Score></" + scenario +
         ">";
}

// The part a current risk and its history entry have in common. Status is left out because the
// caller places it differently in the two, and the enclosing element is the caller's as well.
std::string RiskBody(int risk) {
  std::string text = "<UserFieldValues>";
  for (int u = 0; u < kBenchUserFields; ++u) {
    text += "<UserFieldValue><Name>Field " + std::to_string(u) + "</Name><Value>v" + std::to_string(risk) +
            "</Value></UserFieldValue>";
  }
  text += "</UserFieldValues>" + Assessment("Post-mitigation", risk) + Assessment("Pre-mitigation", risk);
  text += "<ID>R" + std::to_string(risk) +
          "</ID><Type>Threat</Type><Title>Risk title</Title><Manageability>1</Manageability><Proximity>0"
          "</Proximity><StartDate>2024-03-05</StartDate><EndDate>2024-09-30</EndDate><Exposure>1500.5</Exposure>"
          "<Mitigation>Reduce</Mitigation><ResponseTitle>Response</ResponseTitle><ResponseTotalCost>250"
          "</ResponseTotalCost><ResponseHasActions>true</ResponseHasActions>";
  return text;
}

// Builds the whole register as one string, with nothing random in it, so a given size always
// yields the same text and runs can be compared.
std::string GeneratedRegister(int risks) {
  std::string levels;
  // All four types get the same five levels, positions 0 to 4, which cover every level value
  // written into the risks.
  for (const char* type : {"Impacts", "Probability", "Manageability", "Proximity"}) {
    levels += std::string("<LevelType Name=\"") + type + "\"><Levels>";
    for (int l = 0; l < 5; ++l) {
      levels += "<Level Position=\"" + std::to_string(l) + "\"><ShortName>S" + std::to_string(l) +
                "</ShortName><FullName>Level " + std::to_string(l) + "</FullName></Level>";
    }
    levels += "</Levels></LevelType>";
  }
  std::string text = "<qlrr:Quellarion xmlns:qlrr=\"urn:quellarion:riskregister\" Version=\"2.1\"><RiskRegister><Risks>";
  for (int r = 1; r <= risks; ++r) {
    // Built once and inserted twice, in the history entry and in the risk itself. Each risk
    // therefore holds four assessments, and 14 Impact elements: 4 times 3, plus one in each of its
    // two actions.
    const std::string body = RiskBody(r);
    text += "<Risk IsVisible=\"true\" ID=\"R" + std::to_string(r) + "\"><Historys><History><RiskHistory>" + body +
            "<Status>Open</Status></RiskHistory><AuditDate>2024-01-15</AuditDate></History></Historys>" + body +
            "<ResponseActions>";
    for (int a = 0; a < 2; ++a) {
      text += "<ResponseAction><Description>Action</Description><Responsibility>Ann</Responsibility><StartDate>"
              "2024-03-10</StartDate><FinishDate>2024-03-20</FinishDate><MitigationCost>100</MitigationCost>"
              "<ActualCost>90</ActualCost><Status>Proposed</Status><TaskID>T1</TaskID><AfterAction><Probability>1"
              "</Probability><Impacts><Impact Name=\"Impact 1\"><Value>2</Value></Impact></Impacts><Score>4</Score>"
              "</AfterAction></ResponseAction>";
    }
    text += "</ResponseActions><Notes>Notes</Notes><Owner>Ann</Owner><Status>Open</Status><Quantifiable>true"
            "</Quantifiable><Quantified>false</Quantified></Risk>";
  }
  text += "</Risks><Options><IncludeRisksWithScore>true</IncludeRisksWithScore></Options><PID><LevelTypes>" + levels +
          "</LevelTypes><ImpactDefinitions>";
  // The names must match those Assessment writes, "Impact 0" onwards.
  for (int i = 0; i < kBenchImpacts; ++i) {
    text += "<ImpactDefinition Name=\"Impact " + std::to_string(i) + "\"/>";
  }
  text += "</ImpactDefinitions></PID><UserFieldDefinitions>";
  for (int u = 0; u < kBenchUserFields; ++u) {
    text += "<UserFieldDefinition><Name>Field " + std::to_string(u) + "</Name><Type>Text</Type></UserFieldDefinition>";
  }
  return text + "</UserFieldDefinitions></RiskRegister><PlanData><PrefCurrencySymbol>$</PrefCurrencySymbol>"
                "</PlanData></qlrr:Quellarion>";
}

// Keeps the export in memory on the plan's side. Every custom data name gets the same register
// text, and saves are dropped, so each iteration starts from identical input. Each read returns a
// fresh copy of the text.
class BenchHost final : public ExportHost {
 public:
  BenchHost(fs::path folder, std::string text) : folder_(std::move(folder)), text_(std::move(text)) {}
  fs::path ExePath() override { return folder_; }
  bool HasActivePlan() override { return true; }
  std::string PlanPath() override { return "/plans/bench.qpl"; }
  void SavePlan() override {}
  std::string GetCustomData(std::string_view) override { return text_; }
  void SaveCustomData(std::string_view, std::string_view) override {}
  void MouseWaitPointer(bool) override {}

 private:
  fs::path folder_;
  std::string text_;
};

// Any message is a failure of the benchmark's export.
class FailingPrompt final : public IPrompt {
 public:
  PromptAnswer Ask(const PromptRequest& request) override { throw std::runtime_error(request.text); }
};

// Folder, profile, register text and host are made before the loop and stay out of the measured
// time.
void BM_RegisterExport(benchmark::State& state) {
  const int risks = static_cast<int>(state.range(0));
  const fs::path folder = fs::temp_directory_path() / ("quel-register-export-bench-" + std::to_string(::getpid()));
  fs::create_directories(folder);
  ::setenv("XDG_CONFIG_HOME", folder.c_str(), 1);
  // The temporary stream closes at the end of this statement, so the settings are on disk before
  // the Profile below is made. Its "bench" repeats the WorkingKey written here.
  std::ofstream(folder / "quellarion.ini") << "[RegPath]\nWorkingKey=bench\n";
  const fs::path target = folder / "Register.xlsx";
  Profile(std::string(kDefaultProfileCompany), "bench").WriteProfileString("RiskRegister", "ExcelExportPath", target.string());
  BenchHost host(folder, GeneratedRegister(risks));
  FailingPrompt prompt;
  HeadlessShell shell;
  WorkbookExcelFactory factory(shell, UserLocale{});
  HeadlessProgressView view;
  std::size_t cells = 0;
  std::size_t lookups = 0;
  std::size_t blocks = 0;
  for (auto _ : state) {
    // Made anew in every iteration, because the run takes the writers over by move.
    SheetWriters writers = StandardSheetWriters();
    // The last writer sees every sheet written.
    SheetWriter pid = writers.pid;
    // The wrapper calls the copy taken above; calling writers.pid instead would make it call
    // itself without end. The copy is captured by reference, which holds because it is declared
    // before the run and so outlives it.
    writers.pid = [&](ExportContext& context) {
      pid(context);
      // Reset on each pass, since the sums below would otherwise double over the two iterations.
      // The lookups are assigned, not added, and need no reset.
      cells = blocks = 0;
      for (int sheet = 1; sheet <= kExportSheetCount; ++sheet) {
        const Sheet& model = context.workbook.Sheet(static_cast<ExportSheet>(sheet)).Model();
        cells += model.CellCount();
        blocks += model.BlockFormats().size();
      }
      lookups = context.elements.Lookups();
    };
    RegisterExportRun run({host, prompt, factory, view}, std::move(writers));
    run.StartExport();
  }
  // The counters show the last iteration's figures, neither summed nor averaged.
  state.counters["cells"] = static_cast<double>(cells);
  state.counters["lookups"] = static_cast<double>(lookups);
  state.counters["column_blocks"] = static_cast<double>(blocks);
  // Both sizes use the same folder, named by process id, so removing it lets the next size start
  // empty.
  fs::remove_all(folder);
}
// The fixed count keeps the library from searching for one, which would generate the register
// again for each trial.
BENCHMARK(BM_RegisterExport)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->Iterations(2);

}  // namespace
}  // namespace quel::regexport

BENCHMARK_MAIN();
