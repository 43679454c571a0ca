// Calendar files (.calx) through the import dialog's engine half: any bytes
// are refused with a message or read, every chosen calendar once, and the
// plan keeps a bitmap for each of its calendars and no two of one name.
#include <set>
#include <string>
#include <vector>

#include "document/brenmo_doc.h"
#include "document/calendars/calendar_files.h"
#include "fuzz/fuzz_targets.h"
#include "platform/grid/grid_cell_model.h"
#include "platform/xml/xml_document_wrapper.h"
#include "platform/xml/xml_node_wrapper.h"
#include "scheduling/calendars/plan_calendars.h"
#include "tests/document/document_test_context.h"

namespace quel {

void FuzzCalendarFile(std::span<const std::uint8_t> input) {
  static DocumentTestContext context;
  auto plan = context.MakeNewPlan();
  const std::string text(input.begin(), input.end());
  auto file = ReadCalendarFileText(*plan, text);
  if (file == nullptr) {
    if (plan->GetCalendars().GetCalendarCount() != 3) FuzzFailure("a refused file changed the calendars");
    return;
  }
  CalendarImportModel import(*plan, std::move(file));
  // Every other row under a name of its own, the rest as in the file.
  GridCellModel& grid = import.Grid();
  for (int row = 1; row < grid.RowCount(); row += 2) grid.SetItemText(row, 2, "Imported " + std::to_string(row));
  const int before = plan->GetCalendars().GetCalendarCount();
  const bool read = import.Ok();
  const PlanCalendars& calendars = plan->GetCalendars();
  if (!read && calendars.GetCalendarCount() != before) FuzzFailure("a refused import changed the calendars");
  if (read && calendars.GetCalendarCount() > before + import.AddedCount())
    FuzzFailure("the import added more calendars than it counted");
  std::set<std::string> names;
  for (int c = 0; c < calendars.GetCalendarCount(); ++c) {
    if (calendars.GetBitmap(c) == nullptr) FuzzFailure("a calendar without a bitmap");
    if (!names.insert(calendars.GetCalendar(c)->Name).second) FuzzFailure("two calendars of one name");
  }
}

std::vector<std::string> CalendarFileSeeds() {
  DocumentTestContext context;
  auto plan = context.MakeNewPlan();
  PlanCalendars& calendars = plan->GetCalendars();
  const int day = calendars.Dates().Date(2024, 3, 13);
  CalendarExceptionRecord weekly = calendars.AddCalendarException("Site's day off", day, day + 400, {0});
  weekly.Type = static_cast<int>(ExceptionRecurrence::Weekly);
  weekly.Period = 2;
  weekly.Week[2] = 1;
  plan->ApplyCalendarException(0, weekly, true);
  std::vector<std::string> seeds;
  for (const int count : {1, 3}) {
    CXmlDocumentWrapper file(&context.Context());
    CXmlNodeWrapper root;
    file.CreateRoot("Calendars", root);
    for (int c = 0; c < count; ++c) plan->WriteCalendarXml(file, root, c);
    seeds.push_back(file.GetXml());
  }
  seeds.push_back("<Calendars><Calendar><Name>A'B</Name></Calendar><Calendar><Name>A'B</Name></Calendar></Calendars>");
  seeds.push_back("<Calendars><Other/><Calendar><Data/></Calendar></Calendars>");
  return seeds;
}

}  // namespace quel
