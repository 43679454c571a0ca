// Resource.GetSupply over the plan's whole calendar range, as a script asks it,
// for a constant supply and for a supply profile of 1,000 points, against
// the sum taken sub-unit by sub-unit through the plan's own supply lookup.
// The wrapper sums once per stretch of equal supply, so its cost follows
// the profile's points, not the axis's length.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "automation/headless/headless_host.h"
#include "automation/plans/ccom_plan.h"
#include "automation/plans/ccom_plans.h"
#include "core/application_context.h"
#include "core/dates/ole_date_time.h"
#include "document/brenmo_doc.h"
#include "model/dates/plan_dates.h"
#include "model/records/plan_records.h"
#include "model/records/resource_record.h"

namespace quel {
namespace {

constexpr int kSupplyPoints = 1000;

std::filesystem::path SupplyBenchSample() {
  return std::filesystem::canonical("/proc/self/exe").parent_path() / "Samples" / "Building Plan.plan";
}

struct SupplyBenchPlan {
  // A resource added by a script, constant or given a profile as the
  // Resources dialog makes one.
  explicit SupplyBenchPlan(bool profiled) {
    host.EventHub().SetStartupComplete(true);
    const Ref<CCOMPlans> plans = CCOMPlans::Create(host);
    plan = Ref<Dispatch>(CallMember(*plans, "OpenPlan", InvokeKind::Method, {Variant::Text(SupplyBenchSample().string())})
                             .value.ObjectValue());
    document = dynamic_cast<CCOMPlan&>(*plan).GetDocument();
    const Ref<Dispatch> resources(CallMember(*plan, "Resources", InvokeKind::PropertyGet, {}).value.ObjectValue());
    resource = Ref<Dispatch>(
        CallMember(*resources, "Add", InvokeKind::Method, {Variant::Text("steel")}).value.ObjectValue());
    CallMember(*resource, "SupplyType", InvokeKind::PropertyPut, {Variant::I4(kSupplyConstant)});
    CallMember(*resource, "SupplyAmount", InvokeKind::PropertyPut, {Variant::R8(40)});
    int index = -1;
    document->FindResourceIndexById("STEEL", index);
    record = document->GetResource(index);
    if (profiled) {
      record->SupplyType = kSupplyProfiled;
      const int step = document->GetTimeAxisLength() / kSupplyPoints / 3;
      for (int p = 0; p < kSupplyPoints; ++p) CBrenmoDoc::AddResourceSupplyPoint(*record, 1.0 + p % 7, p * step);
    }
    // From the axis's second sub-unit into the last month of its calendar
    // range.
    const PlanDates& dates = document->GetDates();
    const PlanDateSettings& axis = dates.Settings();
    first = dates.DateToOleDate(1, false, true).GetValue();
    last = OleDateTime(axis.timeAxisEndYear, axis.timeAxisEndMonth, 28, 0, 0, 0).GetValue();
    lastTime = dates.OleDateToDate(OleDateTime(last), false);
  }

  ApplicationContext context;
  HeadlessHost host{context};
  Ref<Dispatch> plan;
  Ref<Dispatch> resource;
  CBrenmoDoc* document = nullptr;
  CResource* record = nullptr;
  double first = 0.0;
  double last = 0.0;
  int lastTime = 0;
};

double SupplyPerSubUnit(const SupplyBenchPlan& bench) {
  double sum = 0.0;
  for (int t = 1; t <= bench.lastTime; ++t) sum += CBrenmoDoc::GetResourceSupply(*bench.record, t);
  return sum;
}

void BM_GetSupplyOverTheWholeAxis(benchmark::State& state) {
  SupplyBenchPlan bench(state.range(0) != 0);
  const InvokeResult whole = CallMember(*bench.resource, "GetSupply", InvokeKind::Method,
                                        {Variant::Date(bench.first), Variant::Date(bench.last)});
  if (whole.value.RealValue() != SupplyPerSubUnit(bench)) state.SkipWithError("the sums differ");
  for (auto _ : state) {
    const InvokeResult sum = CallMember(*bench.resource, "GetSupply", InvokeKind::Method,
                                        {Variant::Date(bench.first), Variant::Date(bench.last)});
    benchmark::DoNotOptimize(sum.value);
  }
  state.counters["sub-units"] = bench.lastTime;
}
BENCHMARK(BM_GetSupplyOverTheWholeAxis)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

void BM_SupplySummedPerSubUnit(benchmark::State& state) {
  SupplyBenchPlan bench(state.range(0) != 0);
  for (auto _ : state) benchmark::DoNotOptimize(SupplyPerSubUnit(bench));
}
BENCHMARK(BM_SupplySummedPerSubUnit)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace quel

BENCHMARK_MAIN();
