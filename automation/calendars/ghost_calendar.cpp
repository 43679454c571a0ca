/*
 * Ties a plan and a calendar name to one wrapper and searches the plan anew at each question; a
 * closed plan and an unknown name both give -1.
 */
#include "automation/calendars/ghost_calendar.h"

#include "automation/calendars/calendar_wrapper.h"
#include "document/brenmo_doc.h"

namespace quel {

CGhostCalendar::CGhostCalendar() = default;
CGhostCalendar::~CGhostCalendar() = default;

void CGhostCalendar::Init(const std::string& name, PlanDocumentRef document) {
  document_ = std::move(document);
  key_ = name;
  // Rebound, not replaced, so the wrapper reference CCOMCalendar::Apply holds stays good across a
  // rename.
  if (wrapper_)
    wrapper_->Rebind(key_, document_);
  else
    wrapper_ = std::make_unique<CCalendarWrapper>(key_, document_);
}

int CGhostCalendar::GetCalendarIndex() const {
  const CBrenmoDoc* plan = document_.Get();
  return plan ? plan->FindCalendar(key_) : -1;
}

bool CGhostCalendar::IsValid() const { return GetCalendarIndex() >= 0; }

}  // namespace quel
