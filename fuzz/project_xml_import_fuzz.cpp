// The Microsoft Project XML import through the bundled style sheet, the XML
// plan reader and the final checks, with the answers a run without a user
// gives: any bytes end in a plan or a refusal, never in a crash.
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/application_context.h"
#include "document/brenmo_doc.h"
#include "exchange/framework/import.h"
#include "exchange/framework/import_host.h"
#include "exchange/framework/import_reader_table.h"
#include "exchange/msp_xml/msp_xml_import.h"
#include "exchange/msproject/facade/msp_project_file.h"
#include "fuzz/fuzz_targets.h"
#include "tests/exchange/msp_xml/msp_xml_generator.h"
#include "tests/support/source_tree.h"

namespace quel {
namespace {

class ProjectXmlFuzzHost final : public IImportHost {
 public:
  explicit ProjectXmlFuzzHost(ApplicationContext& context) : context_(context) {}
  CBrenmoDoc* CreateDocument() override { return plans_.emplace_back(std::make_unique<CBrenmoDoc>(context_)).get(); }
  void CloseDocument(CBrenmoDoc& plan) override { plan.OnCloseDocument(); }

 private:
  ApplicationContext& context_;
  std::vector<std::unique_ptr<CBrenmoDoc>> plans_;
};

}  // namespace

void FuzzProjectXmlImport(std::span<const std::uint8_t> input) {
  const std::filesystem::path file = WriteFuzzFile("project.xml", input);
  ApplicationContext context;
  // The style sheet, data map and schema of the source tree.
  context.m_strProgramFolder = SourceTreePath("resources");
  ProjectXmlFuzzHost host(context);
  ImportReaders readers;
  RegisterProjectXmlReader(readers);
  CImport run(context, host, readers);
  ImportOptions options;
  options.saveAsTarget = file.parent_path() / "imported.plan";
  run.Import(file, false, options);
}

namespace {

MspGeneratedProject MakeFuzzSeedChain(int tasks) {
  MspGeneratedProject project;
  for (int uid = 1; uid <= tasks; ++uid) {
    MspGeneratedTask task{.uid = uid, .id = uid, .name = "T" + std::to_string(uid), .outlineNumber = std::to_string(uid)};
    if (uid > 1) task.links = {{uid - 1, 1, 0}};
    project.tasks.push_back(task);
  }
  project.resources = {{1, "Crew", 40}, {-65535, "Unassigned", 0}};
  project.assignments = {{1, 1, 1}, {2, -65535, 1}};
  return project;
}

// The shapes of files other programs and older versions write, and damaged
// ones: each must end in a plan or a message.
std::vector<std::string> ProjectXmlShapeSeeds() {
  std::vector<std::string> seeds;
  MspGeneratedProject older = MakeFuzzSeedChain(3);
  older.saveVersion = "9";
  older.assignments[0].stop = "2024-03-18T12:00:00";
  older.assignments[0].resume = "2024-03-19T08:00:00";
  seeds.push_back(WriteMspProjectXml(older));
  MspGeneratedProject undeclared = MakeFuzzSeedChain(19);
  undeclared.saveVersion.clear();
  undeclared.declareEncoding = false;
  undeclared.currencySymbol = "\xC2\xA3";
  undeclared.tasks[4].links = {{4, 0, 0}};
  undeclared.tasks[7].links = {{7, 3, 4800}};
  undeclared.tasks[10].links = {{10, 2, 0}};
  undeclared.tasks[0].summary = true;
  seeds.push_back(WriteMspProjectXml(undeclared));
  seeds.push_back(seeds.back().substr(0, seeds.back().size() / 2));  // cut short
  MspGeneratedProject headerOnly;
  headerOnly.saveVersion.clear();
  headerOnly.projectSummaryTask = false;
  seeds.push_back(WriteMspProjectXml(headerOnly));
  std::string otherNamespace = WriteMspProjectXml(MakeFuzzSeedChain(2));
  otherNamespace.replace(otherNamespace.find("schemas.microsoft.com/project"), 29, "example.com/other");
  seeds.push_back(otherNamespace);
  MspGeneratedProject badValues = MakeFuzzSeedChain(4);
  badValues.tasks[1].constraintType = 4;
  badValues.tasks[1].constraintDate = "2006-13-45T25:00:00";
  badValues.tasks[2].duration = "PT-5H";
  badValues.tasks[3].withoutUid = true;
  badValues.tasks[0].uid = 2;
  seeds.push_back(WriteMspProjectXml(badValues));
  // Every predecessor a UID the file does not have (the shape of a file of
  // 100,000 such tasks, kept small for the replay).
  MspGeneratedProject missing = MakeFuzzSeedChain(2000);
  for (MspGeneratedTask& task : missing.tasks) task.links = {{task.uid + 1000000, 1, 0}};
  seeds.push_back(WriteMspProjectXml(missing));
  return seeds;
}

}  // namespace

std::vector<std::string> ProjectXmlImportSeeds() {
  std::vector<std::string> seeds = ProjectXmlShapeSeeds();
  // Two linked tasks under a summary, one with progress after the status date.
  seeds.push_back("<?xml version=\"1.0\"?><Project xmlns=\"http://schemas.microsoft.com/project\"><SaveVersion>14</SaveVersion>"
          "<StartDate>2024-03-18T08:00:00</StartDate><StatusDate>2024-03-19T08:00:00</StatusDate>"
          "<MinutesPerDay>480</MinutesPerDay><CalendarUID>1</CalendarUID><Calendars><Calendar><UID>1</UID>"
          "<Name>Standard</Name><IsBaseCalendar>1</IsBaseCalendar><WeekDays><WeekDay><DayType>2</DayType>"
          "<DayWorking>1</DayWorking><WorkingTimes><WorkingTime><FromTime>08:00:00</FromTime><ToTime>16:00:00</ToTime>"
          "</WorkingTime></WorkingTimes></WeekDay></WeekDays></Calendar></Calendars><Tasks>"
          "<Task><UID>1</UID><ID>1</ID><Name>Phase</Name><OutlineNumber>1</OutlineNumber><Summary>1</Summary></Task>"
          "<Task><UID>2</UID><ID>2</ID><Name>Dig</Name><OutlineNumber>1.1</OutlineNumber><Duration>PT16H0M0S</Duration>"
          "<ActualStart>2024-03-20T08:00:00</ActualStart><LateStart>2024-03-18T08:00:00</LateStart></Task>"
          "<Task><UID>3</UID><ID>3</ID><Name>Pour</Name><OutlineNumber>1.2</OutlineNumber><Duration>PT8H0M0S</Duration>"
          "<PredecessorLink><PredecessorUID>2</PredecessorUID><Type>1</Type><LinkLag>4800</LinkLag></PredecessorLink>"
          "<ExtendedAttribute><FieldID>188743783</FieldID><Value>PT8H0M0S</Value></ExtendedAttribute></Task>"
          "</Tasks></Project>");
  return seeds;
}

// The Microsoft Project stand-in's reader of the same files: any bytes are
// refused or read, and what was read is written and read back to the same
// text.
void FuzzMsProjectFacade(std::span<const std::uint8_t> input) {
  const std::string_view text(reinterpret_cast<const char*>(input.data()), input.size());
  MspProjectFile file;
  std::string error;
  if (!file.LoadText(text, error)) return;
  const std::string written = file.Text();
  MspProjectFile again;
  if (!again.LoadText(written, error) || again.Text() != written) std::abort();
}

std::vector<std::string> MsProjectFacadeSeeds() { return ProjectXmlImportSeeds(); }

}  // namespace quel
