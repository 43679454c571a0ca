// The user field linker's workbook exchange on generated plans of 25,000
// and 50,000 tasks (about 37,600 and 75,000 links), user fields on every
// third link: "Export to Excel" (the All Links list into a workbook saved
// to a file) and "Import from Excel..." (that file read and applied: flags,
// categories, the rebuilt user fields, one time analysis at the end).
// Target: linear in links. Run alone:
//   quel_user_field_linker_workbook_bench --benchmark_filter=Link

#include <benchmark/benchmark.h>

#include "bench/modules/user_field_linker_bench_plan.h"
#include "modules/common/automation_calls.h"
#include "modules/user_field_linker/link_data.h"
#include "modules/user_field_linker/link_lists.h"
#include "modules/user_field_linker/link_workbook_export.h"
#include "modules/user_field_linker/link_workbook_import.h"
#include "platform/spreadsheet/excel/excel_application.h"
#include "platform/spreadsheet/xlsx_writer.h"

namespace quel {
namespace {

using namespace userfields;

// Opens nothing: the benchmark only writes the file.
class QuietShell final : public ShellPort {
 public:
  bool OpenDocument(const std::filesystem::path&) override { return true; }
  bool StartProgram(const std::filesystem::path&, const std::string&, const std::filesystem::path&) override {
    return true;
  }
  bool OpenAddress(const std::string&) override { return true; }
};

struct LinkWorkbookBench {
  explicit LinkWorkbookBench(int tasks) : plan("user-field-linker-workbook-bench", tasks) {
    data.Open(*plan.app, *plan.planObject);
    for (std::size_t i = 0; i < plan.ids.size(); i += 3)
      data.SetLinkUserField(plan.ids[i], 1 + static_cast<int>(i % 5), "note " + std::to_string(i));
    PopulateAllLinksList(list, *plan.planObject, data);
  }
  std::filesystem::path Write() {
    const std::filesystem::path file = plan.folder.path() / "links.xlsx";
    ExcelApplication excel(shell, UserLocale{});
    ExcelWorkbook& book = WriteLinkWorkbook(excel, "bench.plan", list);
    if (!book.SaveAs(file)) throw std::runtime_error(excel.LastError());
    return file;
  }

  LinkerBenchPlan plan;
  LinkData data;
  LinkList list;
  QuietShell shell;
};

void BM_LinkWorkbookExport(benchmark::State& state) {
  LinkWorkbookBench bench(static_cast<int>(state.range(0)));
  for (auto _ : state) benchmark::DoNotOptimize(bench.Write());
  state.counters["links"] = static_cast<double>(bench.list.Rows().size());
  state.counters["us_per_link"] = benchmark::Counter(static_cast<double>(bench.list.Rows().size()),
                                                     benchmark::Counter::kIsIterationInvariantRate |
                                                         benchmark::Counter::kInvert);
}
BENCHMARK(BM_LinkWorkbookExport)->Arg(25000)->Arg(50000)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_LinkWorkbookImport(benchmark::State& state) {
  LinkWorkbookBench bench(static_cast<int>(state.range(0)));
  const std::filesystem::path file = bench.Write();
  LinkImportResult result;
  for (auto _ : state) {
    ExcelApplication excel(bench.shell, UserLocale{});
    ExcelWorkbook* book = excel.Workbooks().Open(file);
    if (book == nullptr) throw std::runtime_error(excel.LastError());
    const std::vector<LinkImportRow> rows = ReadLinkImportRows(book->Model().SheetAt(0));
    book->Close(false);
    result = ApplyLinkImportRows(*bench.plan.planObject, bench.data, rows);
  }
  state.counters["links"] = static_cast<double>(result.applied);
  state.counters["us_per_link"] = benchmark::Counter(static_cast<double>(result.applied),
                                                     benchmark::Counter::kIsIterationInvariantRate |
                                                         benchmark::Counter::kInvert);
}
BENCHMARK(BM_LinkWorkbookImport)->Arg(25000)->Arg(50000)->Unit(benchmark::kMillisecond)->Iterations(3);

// An import that changes every link's category: each change is one call
// into the program, which redoes the plan's link ends each time.
void BM_LinkWorkbookImportChangingEveryLink(benchmark::State& state) {
  LinkWorkbookBench bench(static_cast<int>(state.range(0)));
  for (std::vector<std::string>& row : bench.list.Rows()) row[LinkList::kCategoryColumn] = "9";
  const std::filesystem::path file = bench.Write();
  LinkImportResult result;
  for (auto _ : state) {
    state.PauseTiming();
    ForEachMember(*GetObjectValue(*bench.plan.planObject, "Tasks"), [](Dispatch& task) {
      ForEachMember(*GetObjectValue(*GetObjectValue(task, "Links"), "Succeeding"),
                    [](Dispatch& link) { PutValue(link, "LinkCategory", {Variant::I4(0)}); });
    });
    state.ResumeTiming();
    ExcelApplication excel(bench.shell, UserLocale{});
    ExcelWorkbook* book = excel.Workbooks().Open(file);
    if (book == nullptr) throw std::runtime_error(excel.LastError());
    result = ApplyLinkImportRows(*bench.plan.planObject, bench.data, ReadLinkImportRows(book->Model().SheetAt(0)));
  }
  state.counters["links"] = static_cast<double>(result.applied);
  state.counters["us_per_link"] = benchmark::Counter(static_cast<double>(result.applied),
                                                     benchmark::Counter::kIsIterationInvariantRate |
                                                         benchmark::Counter::kInvert);
}
BENCHMARK(BM_LinkWorkbookImportChangingEveryLink)->Arg(2500)->Arg(5000)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
}  // namespace quel

BENCHMARK_MAIN();
