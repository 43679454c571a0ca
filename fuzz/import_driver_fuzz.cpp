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
#include "exchange/olderplanner/mallor_import.h"
#include "exchange/safran/safran_import.h"
#include "exchange/xer/xer_import_driver.h"
#include "exchange/xml/quellarion_xml_export.h"
#include "exchange/xml/xml_plan_reader.h"
#include "fuzz/fuzz_targets.h"
#include "model/records/plan_records.h"
#include "model/records/task_record.h"
#include "platform/files/atomic_file.h"
#include "tests/exchange/olderplanner/mallor_project_writer.h"
#include "tests/support/temp_config_dir.h"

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
void RegisterSafran(ImportReaders& readers) { RegisterSafranReader(readers); }
void RegisterMallor(ImportReaders& readers) { RegisterMallorReader(readers); }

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

void FuzzSafranImportDriver(std::span<const std::uint8_t> input) {
  ImportThroughDriver(input, "plan.spp", RegisterSafran);
}

std::vector<std::string> SafranImportDriverSeeds() {
  return {
      "Export\r\n0\r\n1.5\r\nNV\tA\tPlan A\t\t01.03.2008 08:00\t\t\t\t\t\t\t\t\t\t\t\t\t0\r\n"
      "WP\t12\t8\tSix days\r\nRE12\t6\r\nRE12\t8\t10/03/2008\t12/03/2008\r\nRE12\t2\t01.04.2008\t28.04.2008\r\n"
      "AC1\t10\t25\t12\t\t\t\t\t\t03/03/2008\t\t03/03/2008\t14/03/2008\t\t\t\t\t\t\t\tA1\t\"Alpha\"\t\t\t\t\t0\r\n"
      "AC2\t0\t\t\t\t20/03/2008\t\t\t25/03/2008\t\t\t03/03/2008\t03/03/2008\t\t\t\t\t\t\t\tM1\tStart\t\t\t\t\t1\r\n"
      "CO1\t2\t3\t2\r\nCO2\t1\t1\t0\r\nCO9\t2\t4\t0\t\t12\r\n",
      "x\n1\n1,5\nNV\tA\tB\t\t\nAC\t4,9\t50,0\nCO\t\t\t\n",
  };
}

// The bytes are the project's directory file; its other files are missing,
// which the import logs and goes past.
void FuzzMallorImportDriver(std::span<const std::uint8_t> input) {
  ImportThroughDriver(input, "ABCDdir.mallor", RegisterMallor);
}

std::vector<std::string> MallorImportDriverSeeds() {
  MallorTestProject project;
  project.Header(MallorDateNumber(2024, 1, 8), MallorDateNumber(2024, 1, 22), 5, "Seed");
  project.AddCalendar({1, 5, "Five day", {68, 68, 68, 68, 68, 0, 0}});
  project.AddCalendar({2, 3, "Shift", {68, 68, 68, 68, 104, 0, 0}, {32, 32, 32, 32, 32, 0, 0}});
  TempDir folder;
  const BtrieveBytes bytes = ReadBytesFile(project.Write(folder.path()));
  return {std::string(bytes.begin(), bytes.end())};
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
