/*
 * Finds a calendar exception by calendar name and key and leaves the wrapper aimed at it. Init
 * only records the key, so Locate must return true before the wrapper is used, and again after
 * anything that may have moved exceptions or calendars.
 */
#include "automation/calendars/ghost_calendar_exception.h"

#include "automation/calendars/calendar_exception_wrapper.h"
#include "document/brenmo_doc.h"
#include "scheduling/calendars/calendar_exception_record.h"
#include "scheduling/calendars/calendar_record.h"
#include "scheduling/calendars/plan_calendars.h"

namespace quel {

CGhostCalendarException::CGhostCalendarException() = default;
CGhostCalendarException::~CGhostCalendarException() = default;

void CGhostCalendarException::Init(const std::string& calendarName, const std::string& key,
                                   PlanDocumentRef document) {
  document_ = std::move(document);
  calendarName_ = calendarName;
  key_ = key;
  // With -1 cached, the first Locate has to search, since a calendar that is found has position 0
  // or higher.
  if (wrapper_)
    wrapper_->Rebind(-1, -1, document_);
  else
    wrapper_ = std::make_unique<CCalendarExceptionWrapper>(-1, -1, document_);
}

bool CGhostCalendarException::Locate() const {
  const CBrenmoDoc* plan = document_.Get();
  if (plan == nullptr || !wrapper_) return false;
  const PlanCalendars& calendars = plan->GetCalendars();
  const int calendar = plan->FindCalendar(calendarName_);
  if (calendar < 0) return false;
  // The cached positions first: a hit needs no search.
  if (calendar == wrapper_->GetCalendarIndex()) {
    // The position alone proves nothing: if the exception at 1 is removed, the one cached at 2
    // moves to 1 and another may stand at 2, so the key is compared too.
    const CalendarExceptionRecord* cached = wrapper_->GetException();
    if (cached != nullptr && cached->Key == key_) return true;
  }
  int position = -1;
  if (!calendars.FindCalendarException(calendar, key_, position)) return false;
  wrapper_->Aim(calendar, position);
  return true;
}

}  // namespace quel
