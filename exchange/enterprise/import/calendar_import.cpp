// Enterprise calendars reach the plan when something names them: the
// project's default calendar and each activity's. The first lookup of an
// ObjectId fetches that one calendar, later ones answer from the table of
// the plan calendars' ObjectIds.
#include <algorithm>
#include <string>
#include <vector>

#include "core/resource_strings.h"
#include "core/text_format.h"
#include "document/brenmo_doc.h"
#include "exchange/enterprise/import/answer_readers.h"
#include "exchange/enterprise/import/calendar_work_times.h"
#include "exchange/enterprise/import/vantry_import.h"
#include "exchange/string_ids.h"
#include "exchange/xer/xer_dates.h"
#include "model/string_ids.h"
#include "platform/xml/xml_node_list_wrapper.h"
#include "platform/xml/xml_node_wrapper.h"
#include "platform/widgets/progress_window.h"
#include "scheduling/calendars/calendar_exception_record.h"
#include "scheduling/calendars/calendar_record.h"
#include "scheduling/calendars/plan_calendars.h"

namespace quel::enterprise {
namespace {

constexpr int kMaxPlanCalendars = 1000;
constexpr int kDayPlan = 1;

// The leading decimal integer of an ObjectId text; 0 when there is none.
int LeadingObjectId(std::string_view text) {
  std::size_t at = 0;
  while (at < text.size() && text[at] == ' ') ++at;
  const bool negative = at < text.size() && text[at] == '-';
  if (negative || (at < text.size() && text[at] == '+')) ++at;
  long long value = 0;
  for (; at < text.size() && text[at] >= '0' && text[at] <= '9'; ++at) {
    value = value * 10 + (text[at] - '0');
    if (value > 2147483647LL) return 0;
  }
  return static_cast<int>(negative ? -value : value);
}

// The periods a WorkTime element makes working, or none when its bounds are
// missing or no time of day.
std::optional<DayPeriods> WorkTimeOf(const CXmlNodeWrapper& workTime, int periodsPerDay, bool checkOrder) {
  const std::optional<TimeOfDayText> start = ParseWorkTimeText(ReadChildTextPlain(workTime, "Start[0]"));
  const std::optional<TimeOfDayText> finish = ParseWorkTimeText(ReadChildTextPlain(workTime, "Finish[0]"));
  if (!start || !finish) return std::nullopt;
  if (checkOrder && finish->hour < start->hour) return std::nullopt;
  return WorkTimePeriods(*start, *finish, periodsPerDay);
}

}  // namespace

int CVantryJImport::FindCalendarIndex(int objectId) {
  const int count = newPlan_->GetCalendars().GetCalendarCount();
  const int known = std::min(count, static_cast<int>(calendarObjectIds_.size()));
  for (int i = 0; i < known; ++i)
    if (calendarObjectIds_[static_cast<std::size_t>(i)] == objectId) return i;
  if (objectId == noCalendarObjectId_) return -1;
  if (const auto unplaced = unplacedCalendars_.find(objectId); unplaced != unplacedCalendars_.end()) return 0;
  const int before = count;
  ImportCalendarById(objectId);
  if (objectId == noCalendarObjectId_) return -1;
  const int after = newPlan_->GetCalendars().GetCalendarCount();
  for (int i = before; i < std::min(after, static_cast<int>(calendarObjectIds_.size())); ++i)
    if (calendarObjectIds_[static_cast<std::size_t>(i)] == objectId) return i;
  // The answer held no calendar of this ObjectId, or the plan refused all
  // its names: the plan's first calendar stands for it from now on, so it
  // is neither fetched again nor answered by another calendar.
  unplacedCalendars_.insert(objectId);
  LogProgress(kProgressLeaveBar, LoadResString(kStrCalendarNotFound), {}, true, true);
  return 0;
}

bool CVantryJImport::ImportCalendarById(int objectId) {
  LogDone(kStrCreatingCalendars);
  const std::filesystem::path file = WorkingFileName("CAL");
  const std::string where = Format("ObjectId = '%d'", objectId);
  const std::string method = Format("Method CVantryJLink::GetCalendars(%s) Failed", file.string());
  LogTimedText(false, " - Starting to Get Calendar");
  try {
    std::string result;
    bridge_->Call(&IVantryJLinkInterface::GetCalendars, file.string(), where, &result);
  } catch (const BridgeError& error) {
    ReportBridgeFailure(error, method, true);
  }
  LogTimedText(false, " - Completed Get Calendar");
  calendarAnswer_ = LoadAnswer(file, method);
  const CXmlNodeListWrapper calendars =
      calendarAnswer_.AsNode().SelectNodes(Format("//Calendar[ObjectId=\"%d\"]", objectId));
  if (calendars.IsValid()) CreateCalendars(calendars);
  return true;
}

void CVantryJImport::CreateCalendars(const CXmlNodeListWrapper& calendars) {
  const std::string noCalendar = LoadResString(kStrNoCalendar);
  for (int n = 0; n < calendars.GetCount(); ++n) {
    const CXmlNodeWrapper node = calendars.GetItem(n);
    const int objectId = LeadingObjectId(ReadChildText(node, "ObjectId"));
    const std::string name = ReadChildText(node, "Name");
    if (name == noCalendar) {
      noCalendarObjectId_ = objectId;
      continue;
    }
    const int index = newPlan_->GetCalendars().GetCalendarCount();
    if (index >= kMaxPlanCalendars) {
      LogProgress(progressPosition_, LoadResString(kStrTooManyCalendars), {}, true, true);
      return;
    }
    if (!newPlan_->AddCalendar(name) && !newPlan_->AddCalendar(Format("%s in %s", name, defaultCalendarName_)) &&
        !newPlan_->AddCalendar(Format("Calendar UID = %d", objectId)))
      continue;
    calendarObjectIds_.resize(static_cast<std::size_t>(index) + 1, std::nullopt);
    calendarObjectIds_[static_cast<std::size_t>(index)] = objectId;
    ReadCalendarDetails(index, node);
  }
}

void CVantryJImport::ReadCalendarDetails(int calendar, const CXmlNodeWrapper& element) {
  CBrenmoDoc& plan = *newPlan_;
  CalendarRecord* record = plan.GetCalendars().GetCalendar(calendar);
  if (record == nullptr) return;
  if (version_ == ImporterVersion::V6 && apiVersion_ >= 7.0) {
    // A calendar without its day's length keeps the plan's.
    const double hoursPerDay = ReadChildDouble(element, "HoursPerDay");
    const double hoursPerWeek = ReadChildDouble(element, "HoursPerWeek");
    if (hoursPerDay > 0.0 && hoursPerDay <= 24.0) {
      record->HoursPerDay = hoursPerDay;
      if (hoursPerWeek > 0.0) record->DaysPerWeek = hoursPerWeek / hoursPerDay;
    }
  }
  const int periodsPerDay = plan.GetSubUnitsPerDay();
  for (int i = 0; i < 7; ++i) {
    const CXmlNodeWrapper day = element.SelectNode(AnswerPatternToXPath(Format("StandardWorkWeek/StandardWorkHours[%d]", i)));
    if (!day.IsValid()) break;
    const int weekday = (i + 6) % 7;
    const CXmlNodeListWrapper workTimes = day.SelectNodes("./WorkTime");
    const bool working = workTimes.IsValid() && workTimes.GetCount() > 0 && workTimes.GetItem(0).GetChildCount() > 0;
    if (!working) {
      record->SetNonWorkingWeekday(weekday, true);
      record->WorkWeek[static_cast<std::size_t>(weekday)].fill(0xFF);
      continue;
    }
    if (periodsPerDay == kDayPlan) continue;
    record->WorkWeek[static_cast<std::size_t>(weekday)].fill(0xFF);
    for (int w = 0; w < workTimes.GetCount(); ++w) {
      const std::optional<DayPeriods> periods = WorkTimeOf(workTimes.GetItem(w), periodsPerDay, true);
      if (!periods) continue;
      for (int p = periods->first; p < periods->end; ++p) record->SetWorkWeekBit(weekday, p, false);
    }
  }
  plan.RebuildCalendarBitmap(calendar);

  const CXmlNodeWrapper holder = element.SelectNode("HolidayOrExceptions");
  if (!holder.IsValid()) return;
  const CXmlNodeListWrapper exceptions = holder.SelectNodes("*");
  for (int e = 0; exceptions.IsValid() && e < exceptions.GetCount(); ++e) {
    const CXmlNodeWrapper exception = exceptions.GetItem(e);
    const OleDateTime date = ReadChildDate(exception, "Date");
    const int day = date.IsValid() ? DateTimeToPlanTime(plan, date, 0) : 0;
    if (day <= 0) {
      // A day the plan's time axis does not hold would become its first day.
      LogProgress(kProgressLeaveBar,
                  Format(LoadResString(kStrVantryExceptionOutsidePlan), ReadChildTextPlain(exception, "Date"),
                         record->Name),
                  {}, true, true);
      continue;
    }
    std::vector<int> pattern;
    if (periodsPerDay == kDayPlan) {
      pattern.assign(1, exception.SelectNode("./WorkTime/Start").IsValid() ? 1 : 0);
    } else {
      pattern.assign(static_cast<std::size_t>(periodsPerDay), 0);
      const CXmlNodeListWrapper workTimes = exception.SelectNodes("./WorkTime");
      for (int w = 0; workTimes.IsValid() && w < workTimes.GetCount(); ++w) {
        const std::optional<DayPeriods> periods = WorkTimeOf(workTimes.GetItem(w), periodsPerDay, false);
        if (!periods) continue;
        for (int p = periods->first; p < periods->end; ++p) pattern[static_cast<std::size_t>(p)] = 1;
      }
    }
    const CalendarExceptionRecord added =
        plan.GetCalendars().AddCalendarException({}, day, day + periodsPerDay - 1, std::move(pattern));
    plan.ApplyCalendarException(calendar, added, false);
    record = plan.GetCalendars().GetCalendar(calendar);
  }
}

}  // namespace quel::enterprise
