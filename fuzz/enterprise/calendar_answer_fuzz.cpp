// The bridge's calendar answer, read as the enterprise import reads it: its
// bytes read as the import reads its answers, and every calendar element
// read into a calendar of a day, an hour and a quarter-hour plan (week,
// day's length, exception days and their work times).
#include <algorithm>
#include <string>
#include <vector>

#include "core/application_context.h"
#include "core/dates/ole_date_time.h"
#include "core/text_format.h"
#include "document/brenmo_doc.h"
#include "exchange/enterprise/import/answer_readers.h"
#include "exchange/enterprise/import/answer_records.h"
#include "exchange/enterprise/import/calendars/calendar_element_reader.h"
#include "fuzz/fuzz_targets.h"
#include "platform/xml/xml_document_wrapper.h"
#include "platform/xml/xml_parse.h"
#include "scheduling/calendars/plan_calendars.h"

namespace quel {
namespace {

// Calendars read per plan: a plan holds a bounded number, and a huge answer
// stays one quick input.
constexpr int kCalendarsRead = 32;

void ReadCalendarsIntoPlan(const enterprise::AnswerRecords& calendars, int periodsPerDay) {
  ApplicationContext context;
  CBrenmoDoc plan(context);
  plan.OnNewDocument();
  // The axis around the era of the answers the seeds come from.
  const OleDateTime start(2009, 1, 1, 0, 0, 0);
  std::string message;
  if (periodsPerDay != 1) plan.RestructureSubUnits(periodsPerDay, &start, message);
  const int count = static_cast<int>(std::min<std::size_t>(calendars.Count(), kCalendarsRead));
  int outside = 0;
  for (int n = 0; n < count; ++n) {
    const enterprise::AnswerRecord element = calendars[static_cast<std::size_t>(n)];
    const int before = plan.GetCalendars().GetCalendarCount();
    if (!plan.AddCalendar(enterprise::ReadChildTextPlain(element, "Name")) &&
        !plan.AddCalendar(Format("Calendar UID = %d", n)))
      continue;
    if (plan.GetCalendars().GetCalendarCount() != before + 1) FuzzFailure("a calendar was added but not counted");
    enterprise::ReadCalendarElement(plan, before, element, periodsPerDay != 1,
                                    [&outside](const std::string&, const std::string&) { ++outside; });
  }
  (void)outside;
}

}  // namespace

void FuzzCalendarAnswer(std::span<const std::uint8_t> input) {
  enterprise::AnswerRecords calendars("Calendar");
  std::string bytes(reinterpret_cast<const char*>(input.data()), input.size());
  if (!calendars.ReadOwn(bytes)) {
    // Markup the bridge does not write: the general parser records them.
    CXmlDocumentWrapper answer;
    XmlCapture capture = calendars.Capture();
    capture.ownDeepDocument = true;
    if (!answer.Load(WriteFuzzFile("calendars.xml", input).string(), capture)) return;
    calendars.Collect();
  }
  if (calendars.Count() == 0) return;
  for (const int periodsPerDay : {1, 24, 96}) ReadCalendarsIntoPlan(calendars, periodsPerDay);
}

std::vector<std::string> CalendarAnswerSeeds() {
  std::vector<std::string> seeds = ExportedCalendarAnswers();
  seeds.push_back(
      "<?xml version=\"1.0\"?><BusinessObjects><Calendar><ObjectId>7</ObjectId><Name>Edges</Name>"
      "<HoursPerDay>24</HoursPerDay><HoursPerWeek>0</HoursPerWeek><StandardWorkWeek>"
      "<StandardWorkHours><DayOfWeek>Sunday</DayOfWeek><WorkTime/></StandardWorkHours>"
      "<StandardWorkHours><WorkTime><Start>00:00</Start><Finish>24:00</Finish></WorkTime></StandardWorkHours>"
      "<StandardWorkHours><WorkTime><Start>16:59</Start><Finish>08:00</Finish></WorkTime>"
      "<WorkTime><Start>25:00</Start><Finish>-1:61</Finish></WorkTime></StandardWorkHours>"
      "</StandardWorkWeek><HolidayOrExceptions>"
      "<HolidayOrException><Date>2009-03-04T00:00:00</Date><WorkTime><Start>08:00</Start><Finish>12:00</Finish>"
      "</WorkTime></HolidayOrException>"
      "<HolidayOrException><Date>1899-12-30T00:00:00</Date></HolidayOrException>"
      "<HolidayOrException><Date>9999-12-31T23:59:59</Date></HolidayOrException>"
      "<HolidayOrException><Date>not a date</Date></HolidayOrException>"
      "</HolidayOrExceptions></Calendar><Calendar><Name>Edges</Name></Calendar></BusinessObjects>");
  return seeds;
}

}  // namespace quel
