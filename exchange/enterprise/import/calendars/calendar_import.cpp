// Enterprise calendars reach the plan when something names them: the
// project's default calendar and each activity's. The first lookup of an
// ObjectId fetches that one calendar, later ones answer from the table of
// the plan calendars' ObjectIds.
#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "core/resource_strings.h"
#include "core/text_format.h"
#include "document/brenmo_doc.h"
#include "exchange/enterprise/import/answer_readers.h"
#include "exchange/enterprise/import/calendars/calendar_element_reader.h"
#include "exchange/enterprise/import/vantry_import.h"
#include "exchange/string_ids.h"
#include "model/string_ids.h"
#include "exchange/enterprise/import/answer_records.h"
#include "platform/widgets/progress_window.h"
#include "scheduling/calendars/plan_calendars.h"

namespace quel::enterprise {
namespace {

constexpr int kMaxPlanCalendars = 1000;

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

}  // namespace

std::string CVantryJImport::CalendarQueryKey(int objectId) { return "GetCalendars " + std::to_string(objectId); }
std::string CVantryJImport::CalendarWhereClause(int objectId) { return Format("ObjectId = '%d'", objectId); }

std::optional<int> CVantryJImport::KnownCalendarIndex(int objectId) const {
  const int count = newPlan_->GetCalendars().GetCalendarCount();
  const int known = std::min(count, static_cast<int>(calendarObjectIds_.size()));
  for (int i = 0; i < known; ++i)
    if (calendarObjectIds_[static_cast<std::size_t>(i)] == objectId) return i;
  if (objectId == noCalendarObjectId_) return -1;
  if (unplacedCalendars_.contains(objectId)) return 0;
  return std::nullopt;
}

int CVantryJImport::FindCalendarIndex(int objectId) {
  if (const std::optional<int> known = KnownCalendarIndex(objectId)) return *known;
  const int before = newPlan_->GetCalendars().GetCalendarCount();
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
  const std::string key = CalendarQueryKey(objectId);
  const std::filesystem::path file = AnswerFileFor(key, "CAL");
  const std::string method = Format("Method CVantryJLink::GetCalendars(%s) Failed", file.string());
  LogTimedText(false, " - Starting to Get Calendar");
  try {
    std::string result;
    if (!TakeAnswerAhead(key))
      bridge_->Call(&IVantryJLinkInterface::GetCalendars, file.string(), CalendarWhereClause(objectId), &result);
  } catch (const BridgeError& error) {
    ReportBridgeFailure(error, method, true);
  }
  LogTimedText(false, " - Completed Get Calendar");
  // Read as light records: a tree of nodes for each calendar's answer cost
  // more than the calendar's reading.
  AnswerRecords answer("Calendar");
  LoadAnswer(file, method, answer);
  // The calendars, at any depth, with an ObjectId child of exactly that text.
  const std::string wanted = std::to_string(objectId);
  std::vector<AnswerRecord> calendars;
  for (std::size_t i = 0; i < answer.Count(); ++i) {
    const AnswerRecord calendar = answer[i];
    const std::vector<AnswerRecord> ids = calendar.Children("ObjectId");
    if (std::any_of(ids.begin(), ids.end(), [&wanted](const AnswerRecord& id) { return id.Text() == wanted; }))
      calendars.push_back(calendar);
  }
  CreateCalendars(calendars);
  return true;
}

void CVantryJImport::CreateCalendars(const std::vector<AnswerRecord>& calendars) {
  const std::string noCalendar = LoadResString(kStrNoCalendar);
  for (const AnswerRecord& node : calendars) {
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

void CVantryJImport::ReadCalendarDetails(int calendar, const AnswerRecord& element) {
  ReadCalendarElement(*newPlan_, calendar, element, version_ == ImporterVersion::V6 && apiVersion_ >= 7.0,
                      [this](const std::string& date, const std::string& name) {
                        LogProgress(kProgressLeaveBar, Format(LoadResString(kStrVantryExceptionOutsidePlan), date, name),
                                    {}, true, true);
                      });
}

}  // namespace quel::enterprise
