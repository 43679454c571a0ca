// The XML plan file's calendars and resources sections: written into a
// tree and read back into a new plan, for plans of 50 and 500 resources of
// five sub-resources each (one in three escalated over twelve profile
// periods) with one calendar of 100 exceptions per ten resources. Time per
// resource should stay flat: the 500 run stays well below 15 times the 50.
// The tasks section likewise for 10,000 and 50,000 tasks (one summary per
// 20 tasks, two links, one assignment and one duration risk per task),
// read from the tree as a style sheet's output is (the section recorded
// from it first; a file's own read records it as it parses); its links go
// in at once with one loop check. A file with one link closing a
// loop has them added one by one instead: that read is timed for 5,000 and
// 10,000 tasks. The 50,000-task plan as read, stored in the native format
// and read back the native way, is the reference the read is measured by
// (bound: about five times that); the same plan stored the native way is
// the reference for the write. The whole files, XML against native, are
// timed in one process, round by round: BM_XmlPlanFilesAgainstNative.
#include <benchmark/benchmark.h>
#include <libxml/parser.h>

#include <chrono>
#include <ctime>
#include <cstddef>
#include <filesystem>
#include <string>
#include <vector>

#include "bench/exchange/import_bench_support.h"
#include "bench/document/native_load_bench_support.h"
#include "bench/scheduling/batched_links.h"
#include "core/application_context.h"
#include "core/xml/xml_stream_reader.h"
#include "document/brenmo_doc.h"
#include "document/files/native/native_plan_writer.h"
#include "document/files/native/plan_file_parts.h"
#include "document/files/plan_file_open.h"
#include "exchange/framework/import.h"
#include "exchange/xml/quellarion_xml_export.h"
#include "model/links/link_batch.h"
#include "model/links/plan_network.h"
#include "model/records/assignment_record.h"
#include "model/summaries/summary_hierarchy.h"
#include "model/records/link_record.h"
#include "model/records/plan_records.h"
#include "model/records/task_record.h"
#include "model/resources/assignment_batch.h"
#include "model/resources/plan_resources.h"
#include "model/records/resource_record.h"
#include "model/resources/sub_resource_profiles.h"
#include "platform/xml/xml_document_wrapper.h"
#include "platform/xml/xml_node_list_wrapper.h"
#include "platform/xml/xml_node_wrapper.h"
#include "scheduling/calendars/plan_calendars.h"

namespace quel {
namespace {

constexpr int kSubResources = 5;
constexpr int kExceptions = 100;
constexpr int kProfilePeriods = 12;

void BuildPlan(CBrenmoDoc& plan, int resources) {
  PlanCalendars& calendars = plan.GetCalendars();
  const int day = plan.GetSubUnitsPerDay();
  for (int c = 0; c < resources / 10; ++c) {
    const std::string name = "Calendar " + std::to_string(c);
    plan.AddCalendar(name);
    const int index = plan.FindCalendar(name);
    for (int e = 0; e < kExceptions; ++e) {
      const int start = (e * 3 + 1) * day;
      calendars.ApplyCalendarException(index, calendars.AddCalendarException({}, start, start + day, {}), true);
    }
  }
  std::vector<int> starts;
  for (int p = 0; p < kProfilePeriods; ++p) starts.push_back(p * 30 * day);
  plan.GetProfiles().SetPeriodStarts(starts, plan.GetTimeAxisLength());
  const int first = plan.GetRecords().GetResourceCount();
  for (int r = 0; r < resources; ++r)
    plan.AddResource("RES" + std::to_string(r), "Resource " + std::to_string(r), 2, 10 + r, r % 10 == 0 ? 0 : -1,
                     false, true, false);
  for (int r = 0; r < resources; ++r) {
    for (int s = 1; s <= kSubResources; ++s) {
      if (r + s >= resources) break;
      plan.AddSubResourceChecked(first + r, first + r + s, s, kSubResourceConstant);
      if ((r + s) % 3 != 0) continue;
      CResource& owner = *plan.GetResource(first + r);
      plan.AddSubResourceProfile(owner.SubResources.back());
    }
  }
  plan.RebuildResourceCalendars();
}

// The calendars and resources sections, and with `tasks` the tasks section.
CXmlDocumentWrapper WriteSections(CBrenmoDoc& plan, bool tasks) {
  CQuellarionXMLExport writer(plan);
  CXmlDocumentWrapper& document = writer.GetDocument();
  CXmlNodeWrapper root;
  document.CreateRoot("Plan", root);
  writer.WriteCalendars(document, root);
  writer.WriteResources(document, root);
  if (tasks) writer.WriteTasks(document, root);
  return document;
}

// Time per item of the plan, for each run of the benchmark. The counter
// holds seconds: the console shows them with their unit ("12.3us"); scaled
// to microseconds it printed them as seconds.
benchmark::Counter TimePer(int items) {
  return benchmark::Counter(static_cast<double>(items),
                            benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

// Times reading the written calendars and resources (and tasks) into a new
// plan at each step; making the plan is left out of the time.
void TimeXmlRead(benchmark::State& state, ApplicationContext& context, const CXmlDocumentWrapper& document,
                 bool tasks) {
  const CXmlNodeWrapper root = document.GetRoot();
  for (auto _ : state) {
    state.PauseTiming();
    CBrenmoDoc plan(context);
    plan.OnNewDocument();
    CImport run(context, plan);
    state.ResumeTiming();
    run.ReadXmlCalendars(root);
    run.ReadXmlResources(root, false);
    if (tasks) run.ReadXmlTasks(root);
    benchmark::DoNotOptimize(plan.GetTaskCount() + plan.GetRecords().GetResourceCount());
  }
}

void BM_XmlResourcesWrite(benchmark::State& state) {
  const int resources = static_cast<int>(state.range(0));
  ApplicationContext context;
  CBrenmoDoc plan(context);
  plan.OnNewDocument();
  BuildPlan(plan, resources);
  for (auto _ : state) benchmark::DoNotOptimize(WriteSections(plan, false).GetRoot().GetChildCount());
  state.counters["time_per_resource"] = TimePer(resources);
}
BENCHMARK(BM_XmlResourcesWrite)->Arg(50)->Arg(500)->Unit(benchmark::kMillisecond);

void BM_XmlResourcesRead(benchmark::State& state) {
  const int resources = static_cast<int>(state.range(0));
  TemporaryRuntimeFolder runtime;
  ApplicationContext context;
  CBrenmoDoc source(context);
  source.OnNewDocument();
  BuildPlan(source, resources);
  TimeXmlRead(state, context, WriteSections(source, false), false);
  state.counters["time_per_resource"] = TimePer(resources);
}
BENCHMARK(BM_XmlResourcesRead)->Arg(50)->Arg(500)->Unit(benchmark::kMillisecond);

constexpr int kTasksPerSummary = 20;
constexpr int kTaskResources = 50;

// Summary links, logic links and assignments go in through batches: one by
// one, each record moves every later one, and a 50,000-task plan took
// minutes to make.
void BuildTaskPlan(CBrenmoDoc& plan, int tasks) {
  BuildPlan(plan, kTaskResources);
  const int firstResource = plan.GetRecords().GetResourceCount() - kTaskResources;
  LinkBatch links(plan.GetRecords(), plan.GetNetwork());
  links.Reserve(8 * static_cast<std::size_t>(tasks), static_cast<std::size_t>(tasks));
  AssignmentBatch assignments(plan.GetRecords(), plan.GetPlanResources());
  assignments.Reserve(static_cast<std::size_t>(tasks), static_cast<std::size_t>(tasks));
  int summary = -1;
  for (int t = 0; t < tasks; ++t) {
    CTask task = plan.GetRecords().GetDefaultTask();
    task.ID = "T" + std::to_string(t);
    task.Description = "Task " + std::to_string(t);
    task.RemainingDuration = task.OriginalDuration = 1 + t % 7;
    plan.AppendTask(task, false);
    const int index = plan.GetTaskCount() - 1;
    if (t % kTasksPerSummary == 0) {
      summary = index;
      continue;
    }
    plan.GetSummaryHierarchy().AttachChildTask(links, summary, index);
    CAssignment assignment;
    plan.NewAssignmentFromDefaults(assignment, firstResource + t % kTaskResources);
    assignment.Amount = 1;
    assignments.InsertAssignment(index, assignment, kAssignmentGroupResources);
    plan.SetTaskDurationRisk(1, 2, 4, index, true);
    // Two predecessors among the earlier working tasks of the block.
    if (index - 1 > summary) AddLinkThroughBatch(links, index - 1, index, 0, kLinkFinishToStart);
    if (index - 2 > summary) AddLinkThroughBatch(links, index - 2, index, 1, kLinkStartToStart);
  }
  assignments.Commit();
  links.Commit();
}

void BM_XmlTasksWrite(benchmark::State& state) {
  const int tasks = static_cast<int>(state.range(0));
  TemporaryRuntimeFolder runtime;
  ApplicationContext context;
  CBrenmoDoc plan(context);
  plan.OnNewDocument();
  BuildTaskPlan(plan, tasks);
  for (auto _ : state) benchmark::DoNotOptimize(WriteSections(plan, true).GetRoot().GetChildCount());
  state.counters["time_per_task"] = TimePer(tasks);
}
BENCHMARK(BM_XmlTasksWrite)->Arg(10000)->Arg(50000)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_XmlTasksRead(benchmark::State& state) {
  const int tasks = static_cast<int>(state.range(0));
  TemporaryRuntimeFolder runtime;
  ApplicationContext context;
  CBrenmoDoc source(context);
  source.OnNewDocument();
  BuildTaskPlan(source, tasks);
  TimeXmlRead(state, context, WriteSections(source, true), true);
  state.counters["time_per_task"] = TimePer(tasks);
}
BENCHMARK(BM_XmlTasksRead)->Arg(10000)->Arg(50000)->Iterations(1)->Unit(benchmark::kMillisecond);

// The 50,000-task plan as read from its XML file, kept for the native
// reference benchmarks.
struct XmlReadPlan {
  ApplicationContext context;
  CBrenmoDoc plan{context};
};

XmlReadPlan& TheXmlReadPlan() {
  static XmlReadPlan* const made = [] {
    TemporaryRuntimeFolder runtime;
    auto* read = new XmlReadPlan;
    CBrenmoDoc source(read->context);
    source.OnNewDocument();
    BuildTaskPlan(source, 50000);
    const CXmlDocumentWrapper document = WriteSections(source, true);
    read->plan.OnNewDocument();
    CImport run(read->context, read->plan);
    run.ReadXmlCalendars(document.GetRoot());
    run.ReadXmlResources(document.GetRoot(), false);
    run.ReadXmlTasks(document.GetRoot());
    return read;
  }();
  return *made;
}

void BM_NativeReadOfTheXmlReadPlan(benchmark::State& state) {
  static const std::string bytes = [] {
    PlanFileParts parts = BindPlanFileParts(TheXmlReadPlan().plan);
    CArchive archive = CArchive::ForStoring("large.plan");
    StorePlan(archive, parts);
    return archive.GetBuffer();
  }();
  TimeNativePlanLoads(state, bytes);
}
BENCHMARK(BM_NativeReadOfTheXmlReadPlan)->Unit(benchmark::kMillisecond);

// The reference for the XML write: the same plan stored in the native
// format in memory.
void BM_NativeWriteOfTheXmlReadPlan(benchmark::State& state) {
  PlanFileParts parts = BindPlanFileParts(TheXmlReadPlan().plan);
  std::size_t bytes = 0;
  for (auto _ : state) {
    CArchive archive = CArchive::ForStoring("large.plan");
    StorePlan(archive, parts);
    bytes = archive.GetLength();
    benchmark::DoNotOptimize(bytes);
  }
  state.counters["file_MB"] = static_cast<double>(bytes) / 1e6;
}
BENCHMARK(BM_NativeWriteOfTheXmlReadPlan)->Unit(benchmark::kMillisecond);

// The calling thread's processor seconds so far: on a loaded machine the
// wall times of the reads swing several times over, their processor times
// hardly at all.
double ThreadCpuSeconds() {
  timespec now{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

// Seconds the call takes; with `cpu`, adds its processor seconds there.
template <typename Call>
double SecondsOf(Call&& call, double* cpu = nullptr) {
  const double cpuStart = ThreadCpuSeconds();
  const auto start = std::chrono::steady_clock::now();
  call();
  const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  if (cpu != nullptr) *cpu += ThreadCpuSeconds() - cpuStart;
  return wall;
}

// The 50,000-task plan as read, written as an XML plan file and saved as a
// native file, then both files read into new plans, each round all four in
// turn so that the machine's load falls on both alike. The counters hold
// each round's seconds and the ratios XML to native (bound: 5), those of
// the processor times (steady on a loaded machine), and the
// time one pass of the stream reader over the XML file takes, node by node
// and nothing read: the floor of any read through it; and the same for the
// parser's own events, no node made (libxml2's SAX2 interface).
void BM_XmlPlanFilesAgainstNative(benchmark::State& state) {
  TemporaryRuntimeFolder runtime;
  XmlReadPlan& read = TheXmlReadPlan();
  const std::filesystem::path xmlFile = runtime.Folder() / "large.plnx";
  const std::filesystem::path nativeFile = runtime.Folder() / "large.plan";
  double xmlWrite = 0;
  double nativeSave = 0;
  double xmlRead = 0;
  double nativeLoad = 0;
  double streamPass = 0;
  double eventPass = 0;
  double xmlReadCpu = 0;
  double nativeLoadCpu = 0;
  double xmlWriteCpu = 0;
  double nativeSaveCpu = 0;
  for (auto _ : state) {
    nativeSave += SecondsOf([&] {
      PlanFileParts parts = BindPlanFileParts(read.plan);
      std::string error;
      if (!SavePlanFile(nativeFile, parts, error)) state.SkipWithError(error.c_str());
    }, &nativeSaveCpu);
    xmlWrite += SecondsOf([&] {
      const CQuellarionXMLExport writer(read.plan, xmlFile, nullptr);
      if (writer.GetResult() != XmlPlanWriteResult::Written) state.SkipWithError("XML write failed");
    }, &xmlWriteCpu);
    nativeLoad += SecondsOf([&] {
      const OpenedPlan opened = OpenPlanFile(read.context, nativeFile);
      if (!opened.document) state.SkipWithError(opened.result.failure.c_str());
    }, &nativeLoadCpu);
    xmlRead += SecondsOf([&] {
      CBrenmoDoc plan(read.context);
      plan.OnNewDocument();
      CImport run(read.context, plan);
      if (run.ReadXmlPlan(plan, xmlFile) == 0) state.SkipWithError("XML read failed");
      benchmark::DoNotOptimize(plan.GetTaskCount());
    }, &xmlReadCpu);
    streamPass += SecondsOf([&] {
      XmlStreamReader reader = XmlStreamReader::FromFile(xmlFile);
      std::size_t nodes = 0;
      XmlNodeKind kind = XmlNodeKind::Text;
      while ((kind = reader.Next()) != XmlNodeKind::End && kind != XmlNodeKind::Error) ++nodes;
      if (kind == XmlNodeKind::Error) state.SkipWithError("the stream reader failed");
      benchmark::DoNotOptimize(nodes);
    });
    eventPass += SecondsOf([&] {
      std::size_t elements = 0;
      xmlSAXHandler events{};
      events.initialized = XML_SAX2_MAGIC;
      events.startElementNs = [](void* count, const xmlChar*, const xmlChar*, const xmlChar*, int, const xmlChar**,
                                 int, int, const xmlChar**) { ++*static_cast<std::size_t*>(count); };
      if (xmlSAXUserParseFile(&events, &elements, xmlFile.c_str()) != 0) state.SkipWithError("the parser failed");
      benchmark::DoNotOptimize(elements);
    });
  }
  const auto rounds = static_cast<double>(state.iterations());
  state.counters["xml_write_s"] = xmlWrite / rounds;
  state.counters["native_save_s"] = nativeSave / rounds;
  state.counters["write_ratio"] = xmlWrite / nativeSave;
  state.counters["write_cpu_ratio"] = xmlWriteCpu / nativeSaveCpu;
  state.counters["xml_read_s"] = xmlRead / rounds;
  state.counters["native_load_s"] = nativeLoad / rounds;
  state.counters["read_ratio"] = xmlRead / nativeLoad;
  state.counters["read_cpu_ratio"] = xmlReadCpu / nativeLoadCpu;
  state.counters["stream_pass_s"] = streamPass / rounds;
  state.counters["stream_pass_ratio"] = streamPass / nativeLoad;
  state.counters["event_pass_s"] = eventPass / rounds;
  state.counters["event_pass_ratio"] = eventPass / nativeLoad;
  state.counters["xml_MB"] = static_cast<double>(std::filesystem::file_size(xmlFile)) / 1e6;
}
BENCHMARK(BM_XmlPlanFilesAgainstNative)->Iterations(1)->Unit(benchmark::kMillisecond);

// The same read with one more link, from the last task of the first block
// back to its second: a loop, so the links are added one by one.
void BM_XmlTasksReadWithLoop(benchmark::State& state) {
  const int tasks = static_cast<int>(state.range(0));
  TemporaryRuntimeFolder runtime;
  ApplicationContext context;
  CBrenmoDoc source(context);
  source.OnNewDocument();
  BuildTaskPlan(source, tasks);
  CXmlDocumentWrapper document = WriteSections(source, true);
  const CXmlNodeListWrapper lists = document.GetRoot().SelectNodes("Tasks//PredecessorLinks");
  CXmlNodeWrapper last = lists.GetItem(lists.GetCount() - 1);
  CXmlNodeWrapper link = last.AppendChild(document.CreateElement("PredecessorLink"));
  link.SetChildText("LinkType", "3");
  link.SetChildText("LinkedFrom", "T" + std::to_string(kTasksPerSummary - 1));
  link.SetChildText("LinkedTo", "T2");
  TimeXmlRead(state, context, document, true);
  state.counters["time_per_task"] = TimePer(tasks);
}
BENCHMARK(BM_XmlTasksReadWithLoop)->Arg(5000)->Arg(10000)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace quel
