// quel_report_designer_bench: the field catalogue at 10,000 and 50,000
// risks; the selection and refined register at 1,000, 10,000 and 50,000
// risks with five actions each, beside the told-as-is selection at 1,000;
// one parse of the register text and the standard report's transform.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <map>
#include <filesystem>
#include <string>
#include <unistd.h>

#include "companions/common/xml_toolbox.h"
#include "companions/report_designer/field_catalogue.h"
#include "companions/report_designer/risk_selection.h"
#include "core/prompt.h"
#include "tests/companions/report_designer/literal_selection.h"

namespace {

using namespace quel;
namespace fs = std::filesystem;

// Each size is generated once, with five actions per risk, and kept for the whole run. References
// into a std::map stay valid when other sizes are added, so callers may hold the returned text.
const std::string& RegisterText(int risks) {
  static std::map<int, std::string> texts;
  auto& text = texts[risks];
  if (text.empty()) text = GeneratedRegister(risks, 5);
  return text;
}

// Every call parses the cached text into a document of its own, so benchmarks share the text but
// never a parsed tree.
CXmlDocumentWrapper Parsed(int risks) {
  CXmlDocumentWrapper document;
  LoadXMLDoc(document, RegisterText(risks), RiskRegisterSelectionNamespaces());
  return document;
}

// A program folder holding the shipped lookup file, removed when the bench ends. The folder's own
// destructor removes it: a handler registered with atexit while the folder was being made would run
// after the folder's path was destroyed and leave the folder behind.
struct BenchProgramFolder {
  // The process id in the name keeps two benches running at the same time from sharing a folder,
  // and so from deleting each other's files.
  fs::path path;
  BenchProgramFolder() : path(fs::temp_directory_path() / ("quel-designer-bench-" + std::to_string(::getpid()))) {
    fs::create_directories(path / "RiskRegister");
    // Overwriting matters when an earlier process with the same id left its folder behind; without
    // it the copy would throw on the existing file.
    fs::copy_file(fs::path(QUEL_SOURCE_ROOT) / "companions/report_designer/data/ReportLookup.xml",
                  path / "RiskRegister" / "ReportLookup.xml", fs::copy_options::overwrite_existing);
  }
  // Copying is barred because the destructor of a copy would delete the folder while the original
  // still uses it.
  BenchProgramFolder(const BenchProgramFolder&) = delete;
  BenchProgramFolder& operator=(const BenchProgramFolder&) = delete;
  ~BenchProgramFolder() {
    // The overload taking an error code reports failure without throwing a filesystem error, which
    // would end the program if it left a destructor.
    std::error_code ignored;
    fs::remove_all(path, ignored);
  }
};

const fs::path& ProgramFolder() {
  // Built on the first call, so a run filtered to other benchmarks makes no folder. Later callers
  // share it, and it is destroyed at normal program exit.
  static const BenchProgramFolder folder;
  return folder.path;
}

// Open risks with a completed action.
clsLevels OpenRisksWithCompletedActions() {
  clsLevels levels;
  // The root ends in a slash and the level paths start without one, so joined to the first level
  // it reads /qlrr:Quellarion/RiskRegister/Risks/Risk.
  levels.m_strRootXPath = "/qlrr:Quellarion/RiskRegister/Risks/";
  // Adds one level with a single list field holding one accepted value. The field's name and path
  // are the same text, and the values travel in a shared pointer beside the field.
  const auto add = [&](const char* name, const char* xpath, const char* parent, int grid, const char* path,
                       const char* value) {
    clsLevel level;
    level.m_strSearchLevelName = name;
    level.m_strXPath = xpath;
    level.m_strParentNodeName = parent;
    level.m_nGrid = grid;
    clsField field;
    field.m_strName = path;
    field.m_strPath = path;
    field.m_eType = kFieldList;
    auto values = std::make_shared<clsValues>();
    values->Add(clsValue{value, 0, 0});
    level.m_colFields->Add(field, values);
    levels.Add(level, level.m_colFields);
  };
  // The outer level has an empty parent name. The inner one repeats Risk at the start of its path
  // and names ResponseActions, the element that holds the actions.
  add("RISK", "Risk", "", 1, "Status", "Open");
  add("RESPONSEACTION", "Risk/ResponseActions/ResponseAction", "ResponseActions", 2, "Status", "Complete");
  return levels;
}

// The register is parsed before the loop, so a pass times the catalogue build together with the
// making and destruction of its lookup document.
void BM_FieldCatalogue(benchmark::State& state) {
  CXmlDocumentWrapper document = Parsed(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    CXmlDocumentWrapper lookup;
    benchmark::DoNotOptimize(BuildFieldCatalogue(lookup, document.GetRoot(), ProgramFolder()));
  }
}
BENCHMARK(BM_FieldCatalogue)->Arg(10000)->Arg(50000)->Unit(benchmark::kMillisecond);

// A pass times selection and refinement together. The builder is new each time, so nothing
// selected in one pass carries into the next, and SelectRisks runs before BuildRefinedDocument on
// that same builder.
void BM_Selection(benchmark::State& state) {
  CXmlDocumentWrapper document = Parsed(static_cast<int>(state.range(0)));
  const clsLevels levels = OpenRisksWithCompletedActions();
  for (auto _ : state) {
    clsBuildReport build;
    build.SelectRisks(document, levels, false);
    CXmlDocumentWrapper refined = build.BuildRefinedDocument(document, levels);
    benchmark::DoNotOptimize(refined.GetRoot().IsValid());
  }
}
BENCHMARK(BM_Selection)->Arg(1000)->Arg(10000)->Arg(50000)->Unit(benchmark::kMillisecond);

// Unlike BM_Selection, the parse is inside the timed loop, so take the cost of a parse into
// account when comparing the two at 1,000 risks.
void BM_LiteralSelection(benchmark::State& state) {
  const clsLevels levels = OpenRisksWithCompletedActions();
  for (auto _ : state) {
    CXmlDocumentWrapper document = Parsed(static_cast<int>(state.range(0)));
    benchmark::DoNotOptimize(LiteralRefinedRegister(document, levels).size());
  }
}
BENCHMARK(BM_LiteralSelection)->Arg(1000)->Unit(benchmark::kMillisecond);

void BM_ParseRegister(benchmark::State& state) {
  // Fetched before the loop so that generating the text is not timed; the destruction of each
  // parsed document is.
  const std::string& text = RegisterText(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    CXmlDocumentWrapper document;
    benchmark::DoNotOptimize(LoadXMLDoc(document, text, RiskRegisterSelectionNamespaces()));
  }
}
BENCHMARK(BM_ParseRegister)->Arg(10000)->Arg(50000)->Unit(benchmark::kMillisecond);

// Answers at once with a default PromptAnswer, so a question raised during the transform cannot
// hold up the benchmark waiting for a user.
class SilentPrompt final : public IPrompt {
 public:
  PromptAnswer Ask(const PromptRequest&) override { return {}; }
};

// Selection and refinement are done once as preparation, leaving only the transform in the loop.
void BM_StandardTransform(benchmark::State& state) {
  CXmlDocumentWrapper document = Parsed(static_cast<int>(state.range(0)));
  const clsLevels levels = OpenRisksWithCompletedActions();
  clsBuildReport build;
  build.SelectRisks(document, levels, false);
  const CXmlDocumentWrapper refined = build.BuildRefinedDocument(document, levels);
  CXmlDocumentWrapper filters = CreateXMLDoc("Filters", "");
  TransformDocuments documents;
  // A plain pointer to a local: filters has to outlive every transform that is given these
  // documents.
  documents.m_Filters = &filters;
  SilentPrompt prompt;
  const fs::path sheet = fs::path(QUEL_SOURCE_ROOT) / "companions/report_designer/data/Others/StandardReport.xsl";
  // Every pass is given the same output path, inside the bench folder, so the report goes when
  // that folder is removed.
  const fs::path output = ProgramFolder() / "report.html";
  for (auto _ : state)
    benchmark::DoNotOptimize(TransformXMLDoc(prompt, refined, sheet, output, {{"m_bPageBreaks", "0"}}, documents));
}
BENCHMARK(BM_StandardTransform)->Arg(10000)->Arg(50000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
