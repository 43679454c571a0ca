#pragma once
// The handle through which every calendar-level automation object reaches
// its calendar: the plan and the calendar's exact name as the key, and the
// one calendar wrapper that carries the guarded operations. It never holds
// the calendar's position: a calendar renamed or deleted through another
// path is no longer found, and is found again once a calendar of that name
// exists again.
#include <memory>
#include <string>

#include "automation/binding/plan_document_ref.h"

namespace quel {

class CBrenmoDoc;
class CCalendarWrapper;

class CGhostCalendar {
 public:
  CGhostCalendar();
  virtual ~CGhostCalendar();
  CGhostCalendar(const CGhostCalendar&) = delete;
  CGhostCalendar& operator=(const CGhostCalendar&) = delete;

  // Binds to the calendar of that name; an existing wrapper is re-keyed.
  void Init(const std::string& name, PlanDocumentRef document);
  // True while a calendar of exactly the key's name exists in the open plan.
  bool IsValid() const;
  // 0-based position of the key's calendar; -1 when none.
  int GetCalendarIndex() const;
  const std::string& GetKey() const { return key_; }
  // Null before Init.
  CCalendarWrapper* GetWrapper() const { return wrapper_.get(); }
  CBrenmoDoc* GetDocument() const { return document_.Get(); }
  const PlanDocumentRef& GetDocumentRef() const { return document_; }

 private:
  PlanDocumentRef document_;
  std::string key_;
  std::unique_ptr<CCalendarWrapper> wrapper_;
};

}  // namespace quel
