// The probabilistic cash-flow data file: any bytes are checked, listed and
// read combination by combination without a crash or an allocation larger
// than what the file and the plan hold.
#include <filesystem>
#include <string>
#include <vector>

#include "core/xml/xml_element.h"
#include "fuzz/fuzz_targets.h"
#include "platform/files/atomic_file.h"
#include "document/cashflow/pcf_data.h"
#include "document/cashflow/pcf_settings.h"
#include "tests/document/cashflow/cash_flow_test_plan.h"
#include "tests/document/cashflow/prefix_filter.h"

namespace quel {
namespace {

// Reads arbitrary bytes as the cash-flow data file of a small fixed plan, and makes seeds by
// collecting iterations of that same plan. BuildPlan is shared by both sides, so the resource and
// task names in a seed exist in the plan that reads it. Settings is used for the seeds alone,
// where it chooses the filter and resource pairs to collect.
constexpr int kStandardCalendar = 0;

// A labour resource on three weekly tasks, filtered by task ID prefix.
void BuildPlan(CashFlowTestPlan& plan) {
  // Set before any settings are loaded, so that the Filter elements written by PrefixFilter can be
  // turned back into filters.
  plan.cashFlow.SetFilterFactory(&PrefixFilter::FromXml);
  const int lab = plan.AddResource("LAB", 100.0);
  // A1 and B1 each match one prefix of Settings, and they run Monday to Friday in successive
  // weeks, so weekly collection puts them in different periods.
  const int a = plan.AddTask("A1", plan.Date(2024, 1, 8), plan.Date(2024, 1, 12), kStandardCalendar);
  plan.Assign(a, lab, 1.0, kLoadingNormal);
  const int b = plan.AddTask("B1", plan.Date(2024, 1, 15), plan.Date(2024, 1, 19), kStandardCalendar);
  plan.Assign(b, lab, 2.0, kLoadingNormal);
  plan.settings.risk.m_nPCFCollPeriod = kPeriodTypeWeek;
}

XmlElement Settings() {
  XmlElement root("PCFSettings");
  root.children.push_back(MakeDateElement("StartDate", "2024-01-08"));
  XmlElement& filters = root.AppendChild("Filters");
  for (const char* prefix : {"A", "B"}) {
    XmlElement form("Filter");
    // The description becomes "A tasks" or "B tasks", the same text the combinations below and the
    // last read in FuzzCashFlowData use to name a filter.
    PrefixFilter(std::string(prefix) + " tasks", prefix).WriteXml(form);
    filters.children.push_back(form);
  }
  XmlElement& combinations = root.AppendChild("Combinations");
  // Two filters by two resource names give four combinations.
  for (const char* filter : {"A tasks", "B tasks"}) {
    for (const char* resource : {"LAB", "_COST"}) {
      XmlElement& combination = combinations.AppendChild("Combination");
      combination.SetAttribute("ResName", resource);
      combination.SetAttribute("FilterName", filter);
    }
  }
  return root;
}

}  // namespace

void FuzzCashFlowData(std::span<const std::uint8_t> input) {
  CashFlowTestPlan plan;
  BuildPlan(plan);
  // The empty results file supplies the path from which the data file's name is derived; the input
  // must be stored under that name before the reader opens it.
  const std::filesystem::path results = WriteFuzzFile("plan.rsk", {});
  (void)WriteFuzzFile(CPCFData::MakeDataFilePath(results).filename().string(), input);
  CPCFData data(plan.cashFlow, results);
  (void)data.CheckFile();
  (void)data.OpenFile();
  std::vector<CashFlowCombination> pairs;
  std::vector<double> values;
  std::vector<int> finishes;
  // Tried whatever CheckFile and OpenFile answered, so the readers also have to cope with a file
  // already refused.
  if (data.ReadContents(pairs)) {
    for (const CashFlowCombination& pair : pairs) {
      // A listed pair may lack a filter or a resource of this plan, and both are used below to
      // look up names.
      if (pair.filter == nullptr || pair.resource < 0) continue;
      (void)data.ReadCombination(pair.filter->GetDescription(), plan.records.GetResource(pair.resource)->ID, values,
                                 finishes);
    }
  }
  (void)data.ReadCombination("A tasks", "LAB", values, finishes);
}

std::vector<std::string> CashFlowDataSeeds() {
  std::vector<std::string> seeds;
  for (const int iterations : {1, 3}) {
    CashFlowTestPlan plan;
    BuildPlan(plan);
    const std::filesystem::path results = WriteFuzzFile("seed.rsk", {});
    CPCFData data(plan.cashFlow, results);
    if (!data.LoadSettings(Settings())) continue;
    for (int i = 0; i < iterations; ++i) {
      // The shifts add up: over three iterations the task moves by 0, 7 and 14, ending 21 from
      // where it began, so the iterations differ.
      plan.records.GetTask(1)->Start += 7 * i;
      plan.records.GetTask(1)->Finish += 7 * i;
      data.CollectIteration(i);
    }
    std::string bytes;
    std::string error;
    // Close comes first in the condition, so the bytes are read only from a file that was finished
    // successfully.
    if (data.Close() && ReadWholeFile(data.GetPath(), bytes, error)) seeds.push_back(std::move(bytes));
  }
  return seeds;
}

}  // namespace quel
