// Three individual-style puts on each task of a generated 50,000-task plan
// as a script makes them in process (late bound by the member ids it
// resolved once: Style, BarStyle.Color, BarStyle.FillStyle,
// TextAttributes.Bold), against the same three changes
// made through the plan's own style edit (the Individual Task Style
// dialog's OK for one task: the undo record, the record written, the
// modified mark).
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <string>

#include "automation/binding/ghost_task.h"
#include "automation/headless/headless_host.h"
#include "automation/plans/plan_automation_link.h"
#include "automation/styles/ccom_individual_task_style.h"
#include "core/application_context.h"
#include "core/shape_style.h"
#include "document/brenmo_doc.h"
#include "document/editing/task_style_undo.h"
#include "model/fields/task_detail_fields.h"
#include "model/records/plan_records.h"
#include "model/records/task_record.h"
#include "platform/automation/dispatch.h"
#include "quellarion8_interfaces.h"
#include "views/barchart/styles/individual_style_parts.h"

namespace quel {
namespace {

constexpr int kStyledTasks = 50000;
using StyleClock = std::chrono::steady_clock;

double SecondsSince(StyleClock::time_point start) {
  return std::chrono::duration<double>(StyleClock::now() - start).count();
}

// A plan of unstyled tasks, opened in the headless host.
struct StylePlan {
  StylePlan() {
    host.EventHub().SetStartupComplete(true);
    plan.OnNewDocument();
    CTask task = plan.GetRecords().GetDefaultTask();
    for (int i = 0; i < kStyledTasks; ++i) {
      task.ID = "T" + std::to_string(i);
      plan.AppendTask(task, false);
    }
  }
  ApplicationContext context;
  HeadlessHost host{context};
  CBrenmoDoc plan{context};
};

// A script's calls with the member ids it resolved once, as the clients
// keep them per interface.
struct StyleMemberIds {
  DispId barStyle = IndividualTaskStyleInterfaceInfo().FindName("BarStyle");
  DispId textAttributes = IndividualTaskStyleInterfaceInfo().FindName("TextAttributes");
  DispId colour = BarStyleInterfaceInfo().FindName("Color");
  DispId fillStyle = BarStyleInterfaceInfo().FindName("FillStyle");
  DispId bold = TextAttributesInterfaceInfo().FindName("Bold");
};

Ref<Dispatch> GetObject(Dispatch& object, DispId id) {
  CallArguments none;
  return Ref<Dispatch>(object.Invoke(id, InvokeKind::PropertyGet, none).value.ObjectValue());
}

void PutValue(Dispatch& object, DispId id, int value) {
  CallArguments args;
  args.positional.push_back(Variant::I4(value));
  object.Invoke(id, InvokeKind::PropertyPut, args);
}

double ScriptPuts(StylePlan& fixture, int colour) {
  static const StyleMemberIds ids;
  const PlanDocumentRef document = PlanAutomationLink::Of(fixture.host, fixture.plan).DocumentRef();
  const StyleClock::time_point start = StyleClock::now();
  for (int i = 0; i < kStyledTasks; ++i) {
    CGhostTask ghost;
    ghost.Init(i, document);
    const Ref<Dispatch> style = CCOMIndividualTaskStyle::Create(fixture.host, ghost);
    const Ref<Dispatch> bar = GetObject(*style, ids.barStyle);
    PutValue(*bar, ids.colour, colour);
    PutValue(*bar, ids.fillStyle, 2);
    PutValue(*GetObject(*style, ids.textAttributes), ids.bold, 1);
  }
  return SecondsSince(start);
}

double OwnStyleEdits(StylePlan& fixture, int colour) {
  using Parts = IndividualStyleParts;
  CBrenmoDoc& plan = fixture.plan;
  const StyleClock::time_point start = StyleClock::now();
  for (int i = 0; i < kStyledTasks; ++i) {
    auto record = std::make_unique<CUndoMultipleIndivTaskStyles>(plan, nullptr);
    auto taskRecord = std::make_unique<CUndoModifyIndivTaskStyles>(plan, nullptr, i);
    CTask& task = *plan.GetTask(i);
    Parts::Style(task, 0).Value(ShapeStyle::kColor1) = colour;
    Parts::Style(task, 0).Value(ShapeStyle::kFillStyle) = 2;
    task.FontStyle = (task.FontStyle & ~(kFontBold | kFontBoldOff)) | kFontBold;
    taskRecord->SaveAfterState();
    record->Add(std::move(taskRecord));
    plan.AddUndo(std::move(record));
    plan.SetModifiedAndUpdate(false, true, true, nullptr, 0);
  }
  return SecondsSince(start);
}

void BM_TaskStyleScriptPuts(benchmark::State& state) {
  StylePlan fixture;
  int colour = 0;
  for (auto _ : state) state.SetIterationTime(ScriptPuts(fixture, ++colour));
  state.counters["puts"] = 3.0 * kStyledTasks;
}
BENCHMARK(BM_TaskStyleScriptPuts)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_TaskStyleOwnEdits(benchmark::State& state) {
  StylePlan fixture;
  int colour = 0;
  for (auto _ : state) state.SetIterationTime(OwnStyleEdits(fixture, ++colour));
  state.counters["tasks"] = kStyledTasks;
}
BENCHMARK(BM_TaskStyleOwnEdits)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

// Both on one plan in turn, with their ratio.
void BM_TaskStyleScriptAgainstOwnEdits(benchmark::State& state) {
  StylePlan fixture;
  int colour = 0;
  double script = 0.0;
  double own = 0.0;
  for (auto _ : state) {
    const double scriptSeconds = ScriptPuts(fixture, ++colour);
    own += OwnStyleEdits(fixture, ++colour);
    script += scriptSeconds;
    state.SetIterationTime(scriptSeconds);
  }
  state.counters["ratio"] = own > 0.0 ? script / own : 0.0;
}
BENCHMARK(BM_TaskStyleScriptAgainstOwnEdits)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(2);

}  // namespace
}  // namespace quel

BENCHMARK_MAIN();
