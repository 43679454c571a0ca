// Rebuilding a plan's three definition menus over library folders holding
// 500 filter and 500 sort files each: every file is read once per rebuild,
// so the time should grow linearly with the files. And the filter manager's
// refill after one filter was changed, which reads every filter file of
// both folders again.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "core/application_context.h"
#include "core/file_exception.h"
#include "document/brenmo_doc.h"
#include "document/definitions/definition_files.h"
#include "document/definitions/definition_manager.h"
#include "document/definitions/definition_menus.h"
#include "model/fields/task_fields.h"
#include "model/filters/filter.h"
#include "model/sorting/sort_spec.h"

namespace quel {

namespace {

namespace fs = std::filesystem;

// A user and a shared folder, each with filesPerKind filter, sort and .qrt files, and a new plan
// whose context points at both. The folder name is fixed, so whatever an earlier run left is
// deleted first; otherwise a smaller run would count the files of a larger one.
struct BenchLibrary {
  explicit BenchLibrary(int filesPerKind) : root(fs::temp_directory_path() / "quel-definition-menus-bench") {
    fs::remove_all(root);
    // Both paths are in the options before the plan is created from this context.
    context.options.otherPath = (root / "user").string();
    context.options.globalOthersPath = (root / "shared").string();
    plan = std::make_unique<CBrenmoDoc>(context);
    plan->OnNewDocument();
    for (const char* folder : {"user", "shared"}) {
      fs::create_directories(root / folder);
      for (int i = 0; i < filesPerKind; ++i) {
        CFilter filter(&plan->GetTaskFields());
        // Descriptions count down while file names count up: with 125 files, 0.flt is Filter 125
        // and 124.flt is Filter 1. Order by file name is therefore not order by description.
        filter.SetDescription("Filter " + std::to_string(filesPerKind - i));
        FilterCriterion& criterion = filter.GetCriterion(filter.AppendCriterion());
        criterion.FieldName = CFieldName(plan->GetTaskFields(), 2);
        criterion.Selection = "conc";
        CSortSpec sort(&plan->GetTaskFields());
        sort.SetName("Sort " + std::to_string(i));
        sort.GetKey(sort.AddKey()).Field = CFieldName(plan->GetTaskFields(), 14);
        CFileException error;
        const std::string name = std::to_string(i);
        WriteFilterFile(root / folder / (name + ".flt"), filter, error);
        WriteSortFile(root / folder / (name + ".srt"), sort, error);
        // The third kind of file holds a single byte, and the item counts below leave it out.
        std::ofstream(root / folder / (name + ".qrt")) << "x";
      }
    }
  }
  ~BenchLibrary() { fs::remove_all(root); }

  fs::path root;
  // Declared before the plan, so it is destroyed after the plan that was constructed with it.
  ApplicationContext context;
  std::unique_ptr<CBrenmoDoc> plan;
};

void BM_RebuildDefinitionMenus(benchmark::State& state) {
  BenchLibrary library(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    library.plan->RebuildDefinitionMenus();
    benchmark::DoNotOptimize(library.plan->GetDefinitionMenus().filters.Entries().data());
  }
  // Four is two folders times two kinds, filters and sorts: 500 files per kind make 2,000 items
  // per rebuild. A steady item rate across the sizes means linear growth.
  state.SetItemsProcessed(state.iterations() * state.range(0) * 4);
  state.SetLabel("files read per rebuild: " + std::to_string(state.range(0) * 4));
}
BENCHMARK(BM_RebuildDefinitionMenus)->Arg(125)->Arg(250)->Arg(500)->Unit(benchmark::kMillisecond);

// A manager's owner that keeps nothing.
class BenchOwner final : public IDefinitionOwner {
 public:
  // Null tells the manager that no filter is current, so it opens without one from its owner; the
  // apply and clear calls below do nothing.
  const CFilter* GetCurrentFilter() override { return nullptr; }
  const CSortSpec* GetCurrentSort() override { return nullptr; }
  void ApplyFilter(CFilter&) override {}
  void ApplySort(CSortSpec&) override {}
  void ClearFilter() override {}
};

// Writes one changed filter and refills the manager in each pass, so the time covers the file
// write as well as the refill.
void BM_FilterManagerRefillAfterOneChange(benchmark::State& state) {
  BenchLibrary library(static_cast<int>(state.range(0)));
  BenchOwner owner;
  CDocFileManager manager(*library.plan, kManagedFilters, owner);
  manager.Open();
  // A row is selected before the working filter is read, since the filter is dereferenced without
  // a null check. Row 0 exists because the library holds filter files.
  manager.SelectRow(0);
  // A copy, so the refills in the loop cannot alter or invalidate the filter being edited.
  CFilter edited = *manager.GetWorkingFilter();
  int change = 0;
  for (auto _ : state) {
    // The growing number makes every description new, so each refill meets a filter that differs
    // from the last one.
    edited.SetDescription("Changed " + std::to_string(++change));
    CFileException error;
    // The filter's name serves as the path to write to, and RefillAfterEdit follows so that it
    // finds the new text on disk.
    WriteFilterFile(edited.GetName(), edited, error);
    manager.RefillAfterEdit(edited);
    benchmark::DoNotOptimize(manager.GetRowCount());
  }
  // Rows stand for files here: the count taken after the last refill is used for every pass, which
  // holds because the passes rewrite a file and add none.
  state.SetItemsProcessed(state.iterations() * manager.GetRowCount());
  state.SetLabel("files read per refill: " + std::to_string(manager.GetRowCount()));
}
BENCHMARK(BM_FilterManagerRefillAfterOneChange)->Arg(125)->Arg(500)->Unit(benchmark::kMillisecond);

}  // namespace

}  // namespace quel
