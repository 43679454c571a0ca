/*
 * Copies the calendar table and the calendar numbers that refer to it into plain lists, and writes
 * them back on request. Records are matched by the order in which ForEach visits them, not by key,
 * so the lists fit as long as no task, resource or link is added, removed or moved in between.
 * Calendar risks are handled apart: they are overwritten in place if the list still holds the same
 * objects, and otherwise deleted and appended again from their copies. Restore puts the table back
 * first and tells the plan of the change last.
 */
#include "document/calendars/calendar_backup.h"

#include <algorithm>
#include <string>
#include <utility>

#include "document/brenmo_doc.h"
#include "document/plan_settings.h"
#include "model/records/plan_records.h"
#include "risk/inputs/plan_risk_list.h"
#include "risk/risk.h"
#include "risk/risk_codes.h"
#include "scheduling/calendars/plan_calendars.h"

namespace quel {

struct CalendarBackup::CalendarRiskCopy {
  // Serves for comparison and is not dereferenced later, since the risk may have been deleted by
  // then.
  const CRisk* original = nullptr;  // the risk in the list at opening
  // Index in the whole risk list, not among the calendar risks.
  int position = -1;
  CRisk copy;
};

namespace {

// Saving and restoring both go through this list, so its order decides which slot of
// lagCalendarTypes_ belongs to which link type. The array has four slots, and a further entry here
// would need a further slot.
std::vector<int*> LagCalendarTypes(PlanScheduleOptions& options) {
  return {&options.SSLinkCalType, &options.SFLinkCalType, &options.FSLinkCalType, &options.FFLinkCalType};
}

}  // namespace

CalendarBackup::CalendarBackup(CBrenmoDoc& plan)
    : plan_(plan), calendars_(std::make_unique<PlanCalendars>(plan.GetCalendars())) {
  const PlanCalendars& calendars = *calendars_;
  // Calendars without a bitmap add nothing to the count.
  for (int c = 0; c < calendars.GetCalendarCount(); ++c)
    if (const CalendarBitmap* bitmap = calendars.GetBitmap(c)) bitmapBytes_ += static_cast<std::size_t>(bitmap->ByteCount());
  PlanRecords& records = plan.GetRecords();
  defaultTaskCalendar_ = plan.Settings().defaultTask.Calendar;
  defaultTaskRecordCalendar_ = records.GetDefaultTask().Calendar;
  defaultLinkLagCalendar_ = records.GetDefaultLink().LagCalendar;
  const std::vector<int*> types = LagCalendarTypes(plan.Settings().options);
  for (std::size_t i = 0; i < types.size(); ++i) lagCalendarTypes_[i] = *types[i];
  taskCalendars_.reserve(static_cast<std::size_t>(records.GetTaskCount()));
  records.Tasks().ForEach([this](const CTask& task) { taskCalendars_.push_back(task.Calendar); });
  records.Resources().ForEach([this](const CResource& resource) {
    resourceCalendars_.push_back(resource.Calendar);
    resourceWorkCalendars_.push_back(resource.WorkCalendar);
  });
  linkLagCalendars_.reserve(static_cast<std::size_t>(records.GetLinkCount()));
  records.Links().ForEach([this](const CLink& link) { linkLagCalendars_.push_back(link.LagCalendar); });
  const PlanRiskList& risks = plan.GetRiskList();
  for (int i = 0; i < risks.GetCount(); ++i) {
    const CRisk* risk = risks.GetRisk(i);
    if (risk->m_nKind == kRiskKindCalendar) risks_.push_back({risk, i, *risk});
  }
}

// Defined here, where PlanCalendars and CalendarRiskCopy are complete types; the header only
// declares them.
CalendarBackup::~CalendarBackup() = default;

void CalendarBackup::Restore() {
  plan_.GetCalendars() = *calendars_;
  PlanRecords& records = plan_.GetRecords();
  plan_.Settings().defaultTask.Calendar = defaultTaskCalendar_;
  records.GetDefaultTask().Calendar = defaultTaskRecordCalendar_;
  records.GetDefaultLink().LagCalendar = defaultLinkLagCalendar_;
  const std::vector<int*> types = LagCalendarTypes(plan_.Settings().options);
  for (std::size_t i = 0; i < types.size(); ++i) *types[i] = lagCalendarTypes_[i];
  // The dialog adds and deletes no tasks, resources or links.
  std::size_t next = 0;
  records.Tasks().ForEach([&](CTask& task) {
    // The bound keeps a longer task list from reading past the saved values; surplus tasks keep
    // what they have.
    if (next < taskCalendars_.size()) task.Calendar = taskCalendars_[next++];
  });
  next = 0;
  records.Resources().ForEach([&](CResource& resource) {
    // One index serves both lists, because the constructor adds to them in pairs.
    if (next < resourceCalendars_.size()) {
      resource.Calendar = resourceCalendars_[next];
      resource.WorkCalendar = resourceWorkCalendars_[next];
      ++next;
    }
  });
  next = 0;
  records.Links().ForEach([&](CLink& link) {
    if (next < linkLagCalendars_.size()) link.LagCalendar = linkLagCalendars_[next++];
  });
  RestoreCalendarRisks();
  // These calls come once the table, the references and the risks agree again.
  plan_.RefreshCalendarCodeList();
  plan_.RememberDefaultCalendars();
  plan_.CalendarsChanged();
}

void CalendarBackup::RestoreCalendarRisks() {
  PlanRiskList& risks = plan_.GetRiskList();
  std::vector<int> current;
  for (int i = 0; i < risks.GetCount(); ++i)
    if (risks.GetRisk(i)->m_nKind == kRiskKindCalendar) current.push_back(i);
  // Unchanged list: every risk is where it was and takes back what it held
  // (its calendar may have been renumbered, its dates edited).
  const bool unchanged = current.size() == risks_.size() &&
                         std::equal(risks_.begin(), risks_.end(), current.begin(), [&](const CalendarRiskCopy& kept, int at) {
                           return kept.position == at && risks.GetRisk(at) == kept.original;
                         });
  if (unchanged) {
    for (const CalendarRiskCopy& kept : risks_) *risks.GetRisk(kept.position) = kept.copy;
    return;
  }
  // A calendar was deleted (taking its risk) or a risk was made: the
  // calendar risks of the opening take the place of all of today's.
  risks.DeleteRisks(std::move(current));
  for (const CalendarRiskCopy& kept : risks_) {
    auto risk = std::make_unique<CRisk>(kept.copy);
    // Key and correlations are taken out before the risk is moved into the list. For two
    // correlated calendar risks A and B, B is not there yet when A is appended and is skipped;
    // when B follows, A is found and gets its coefficient back.
    const std::string key = risk->m_strKey;
    const auto correlations = risk->m_mapCorrelations;
    risks.Append(std::move(risk));
    // Deleting a risk took it out of its partners' correlations.
    for (const auto& [partnerKey, coefficient] : correlations)
      if (CRisk* partner = risks.GetRisk(risks.FindRisk(partnerKey)); partner != nullptr)
        partner->m_mapCorrelations.Set(key, coefficient);
  }
}

}  // namespace quel
