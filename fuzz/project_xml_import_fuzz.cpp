// The Microsoft Project XML import through the bundled style sheet, the XML
// plan reader and the final checks, with the answers a run without a user
// gives: any bytes end in a plan or a refusal, never in a crash.
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "core/application_context.h"
#include "document/brenmo_doc.h"
#include "exchange/framework/import.h"
#include "exchange/framework/import_host.h"
#include "exchange/framework/import_reader_table.h"
#include "exchange/msp_xml/msp_xml_import.h"
#include "fuzz/fuzz_targets.h"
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

std::vector<std::string> ProjectXmlImportSeeds() {
  // Two linked tasks under a summary, one with progress after the status date.
  return {"<?xml version=\"1.0\"?><Project xmlns=\"http://schemas.microsoft.com/project\"><SaveVersion>14</SaveVersion>"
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
          "</Tasks></Project>"};
}

}  // namespace quel
