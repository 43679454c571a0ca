// The summary structure of a Microsoft Project import: every task of a plan
// whose tasks carry their outline numbers (five levels, ten children to a
// summary) attached under its parent. The parent lookup is an index built
// once and the parent links go in through one link batch, so 50,000 tasks
// should cost less than 12 times 5,000.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "core/application_context.h"
#include "document/brenmo_doc.h"
#include "exchange/msproject/fileimport/msp_file_import.h"
#include "model/fields/task_fields.h"
#include "model/records/plan_records.h"
#include "model/records/task_record.h"

namespace quel {
namespace {

// Outline numbers in plan order: 1, 1.1, 1.1.1, ... ten children a level.
void AddOutline(std::vector<std::string>& outlines, const std::string& prefix, int depth, int count) {
  for (int i = 1; i <= 10 && static_cast<int>(outlines.size()) < count; ++i) {
    const std::string outline = prefix.empty() ? std::to_string(i) : prefix + "." + std::to_string(i);
    outlines.push_back(outline);
    if (depth < 5) AddOutline(outlines, outline, depth + 1, count);
  }
}

void BM_MspSummaryStructure(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  std::vector<std::string> outlines;
  for (int top = 0; static_cast<int>(outlines.size()) < count; ++top) {
    std::vector<std::string> tree;
    AddOutline(tree, std::to_string(top + 1), 2, count - static_cast<int>(outlines.size()) - 1);
    outlines.push_back(std::to_string(top + 1));
    outlines.insert(outlines.end(), tree.begin(), tree.end());
  }
  outlines.resize(static_cast<std::size_t>(count));
  ApplicationContext context;
  std::unique_ptr<CBrenmoDoc> made;
  for (auto _ : state) {
    state.PauseTiming();
    made = std::make_unique<CBrenmoDoc>(context);
    CBrenmoDoc& plan = *made;
    plan.OnNewDocument();
    CMSPFileImport import;
    import.document = &plan;
    CTaskFields& fields = plan.GetTaskFields();
    import.outlineNumberField = fields.FindOrAddUserField("MSP Outline Number", 1);
    import.uniqueIdField = fields.FindOrAddUserField("MSP Unique ID", 5);
    import.projectNameField = fields.FindOrAddUserField("MSP Project Name", 1);
    for (int t = 0; t < count; ++t) {
      CTask task = plan.GetRecords().GetDefaultTask();
      task.ID = std::to_string(t + 1);
      task.Comment = "T" + std::to_string(t + 1);
      plan.SetTaskUserFieldText(task, import.outlineNumberField, outlines[static_cast<std::size_t>(t)], false);
      plan.SetTaskUserFieldInt(task, import.uniqueIdField, t + 1);
      plan.SetTaskUserFieldText(task, import.projectNameField, "Bench", false);
      plan.AppendTask(task, false);
      import.taskIndexById[t + 1] = t;
    }
    state.ResumeTiming();
    import.BuildSummaryStructure();
    benchmark::DoNotOptimize(plan.GetTask(count - 1)->SummaryLevel);
  }
  state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_MspSummaryStructure)->Arg(5000)->Arg(50000)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace quel
