// The plan readers through the whole import driver, as the program runs
// them on a file: the reader, the finishing step (milestone dates, outline
// levels, calendars, summary dates, percentage lags), the link ends and the
// time analysis, then the save of the finished plan. Any bytes end in a
// finished plan or a refusal, never in a crash or a sanitizer report.
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "core/application_context.h"
#include "document/brenmo_doc.h"
#include "exchange/framework/import.h"
#include "exchange/framework/import_host.h"
#include "exchange/framework/import_reader_table.h"
#include "exchange/mpx/mpx_import_driver.h"
#include "exchange/xer/xer_import_driver.h"
#include "exchange/xml/quellarion_xml_export.h"
#include "exchange/xml/xml_plan_reader.h"
#include "fuzz/fuzz_targets.h"
#include "model/records/plan_records.h"
#include "model/records/task_record.h"
#include "platform/files/atomic_file.h"

namespace quel {
namespace {

// Keeps the plans the driver makes until the run ends.
class FuzzImportHost final : public IImportHost {
 public:
  explicit FuzzImportHost(ApplicationContext& context) : context_(context) {}
  CBrenmoDoc* CreateDocument() override {
    return plans_.emplace_back(std::make_unique<CBrenmoDoc>(context_)).get();
  }
  void CloseDocument(CBrenmoDoc& plan) override { plan.OnCloseDocument(); }

 private:
  ApplicationContext& context_;
  std::vector<std::unique_ptr<CBrenmoDoc>> plans_;
};

void ImportThroughDriver(std::span<const std::uint8_t> input, const char* fileName,
                         void (*registerReader)(ImportReaders&)) {
  const std::filesystem::path file = WriteFuzzFile(fileName, input);
  ApplicationContext context;
  FuzzImportHost host(context);
  ImportReaders readers;
  registerReader(readers);
  CImport run(context, host, readers);
  ImportOptions options;
  options.saveAsTarget = file.parent_path() / "imported.plan";
  run.Import(file, false, options);
}

void RegisterXer(ImportReaders& readers) { RegisterXerReader(readers); }

}  // namespace

void FuzzMpxImportDriver(std::span<const std::uint8_t> input) {
  ImportThroughDriver(input, "plan.mpx", RegisterMpxReader);
}

std::vector<std::string> MpxImportDriverSeeds() {
  std::vector<std::string> seeds = MpxImportSeeds();
  // A header and one task, no links.
  seeds.push_back("MPX,Planner\r\n61,90,1,40\r\n70,1,A,2d\r\n");
  return seeds;
}

void FuzzXerImportDriver(std::span<const std::uint8_t> input) {
  ImportThroughDriver(input, "plan.xer", RegisterXer);
}

std::vector<std::string> XerImportDriverSeeds() { return XerTablesSeeds(); }

void FuzzXmlPlanImport(std::span<const std::uint8_t> input) {
  ImportThroughDriver(input, "plan.plnx", RegisterXmlPlanReader);
}

std::vector<std::string> XmlPlanImportSeeds() {
  // A small plan of three linked tasks as our own writer writes it.
  ApplicationContext context;
  CBrenmoDoc plan(context);
  plan.OnNewDocument();
  PlanRecords& records = plan.GetRecords();
  for (const char* id : {"A", "B", "C"}) {
    CTask task = records.GetDefaultTask();
    task.ID = id;
    task.Description = std::string("Task ") + id;
    task.RemainingDuration = 3;
    records.AppendTask(task);
  }
  plan.RunTimeAnalysis(0, 0);
  const std::filesystem::path file = WriteFuzzFile("seed.plnx", {});
  const CQuellarionXMLExport writer(plan, file, nullptr);
  std::string bytes;
  std::string error;
  if (writer.GetResult() != XmlPlanWriteResult::Written || !ReadWholeFile(file, bytes, error)) return {};
  return {bytes};
}

}  // namespace quel
