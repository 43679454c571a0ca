// The ARM feed's merge as the import command runs it: an answer of 1,000 and
// 10,000 new risks with three task impacts each, transformed into register
// XML held as a document and appended to the register of a plan of 50,000
// tasks (durations converted, unknown tasks moved to PROJECT). Counters:
// `risks` merged, `bytes` of the register.
//   quel_arm_merge_bench --benchmark_filter=ArmMerge
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <stdexcept>
#include <string>

#include "modules/arm_risk_feed/arm_merge.h"

namespace quel::arm {
namespace {

namespace fs = std::filesystem;

std::string BenchArmAnswer(int risks) {
  std::string text =
      "<?xml version=\"1.0\" encoding=\"utf-8\"?><soap:Envelope xmlns:soap=\"http://schemas.xmlsoap.org/soap/envelope/\">"
      "<soap:Body><GetImpactsForItemResponse xmlns=\"http://webservices.arm.example/ARMService\"><GetImpactsForItemResult>";
  for (int r = 0; r < risks; ++r) {
    text += "<RiskSummary><ID>R" + std::to_string(r) + "</ID><Title>Risk " + std::to_string(r) +
            "</Title><Probability>35</Probability><TaskImpacts>";
    for (int k = 0; k < 3; ++k) {
      // Every third impact names a task the plan does not hold.
      const std::string task = k == 2 ? "GONE" + std::to_string(r) : "T" + std::to_string((r * 3 + k) % 50000);
      text += "<TaskImpact><TaskID>" + task +
              "</TaskID><DurationMin>14400</DurationMin><DurationLikely>28800</DurationLikely>"
              "<DurationMax>57600</DurationMax><CostLikely>1500.5</CostLikely></TaskImpact>";
    }
    text += "</TaskImpacts></RiskSummary>";
  }
  return text + "</GetImpactsForItemResult></GetImpactsForItemResponse></soap:Body></soap:Envelope>";
}

void BM_ArmMerge(benchmark::State& state) {
  const int risks = static_cast<int>(state.range(0));
  const fs::path folder = fs::temp_directory_path() / ("quel_arm_bench_" + std::to_string(::getpid()));
  fs::create_directories(folder);
  const fs::path answer = folder / "ARMResponse.xml";
  std::ofstream(answer, std::ios::binary) << BenchArmAnswer(risks);
  const fs::path source = fs::path(QUEL_ARM_DATA_DIR);
  MergePlan plan;
  plan.planningUnit = 1;
  plan.hoursPerDay = 8;
  plan.programFolder = folder;
  for (int t = 0; t < 50000; ++t) plan.taskIds.insert("T" + std::to_string(t));
  std::size_t bytes = 0;
  for (auto _ : state) {
    std::optional<CXmlDocumentWrapper> newRisks = TransformToRegister(answer, source / "ARMToQuellarion.xslt");
    const std::string merged = newRisks ? MergeRisks("", *newRisks, source / "Default.xml", plan) : std::string();
    if (merged.empty()) throw std::runtime_error("the merge failed");
    bytes = merged.size();
    benchmark::DoNotOptimize(merged);
  }
  state.counters["risks"] = risks;
  state.counters["bytes"] = static_cast<double>(bytes);
  fs::remove_all(folder);
}

BENCHMARK(BM_ArmMerge)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace quel::arm

BENCHMARK_MAIN();
