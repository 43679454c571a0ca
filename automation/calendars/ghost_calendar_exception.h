#pragma once
// The handle through which a CalendarException object reaches its exception:
// the plan, its calendar's exact name and the exception's GUID as the key,
// with the positions of the last hit cached, and the one exception wrapper
// that carries the guarded operations. Keyed so, removing an earlier
// exception or deleting an earlier calendar never turns the object onto
// another exception; once its exception is gone it is no longer found.
#include <memory>
#include <string>

#include "automation/binding/plan_document_ref.h"

namespace quel {

class CBrenmoDoc;
class CCalendarExceptionWrapper;

class CGhostCalendarException {
 public:
  CGhostCalendarException();
  virtual ~CGhostCalendarException();
  CGhostCalendarException(const CGhostCalendarException&) = delete;
  CGhostCalendarException& operator=(const CGhostCalendarException&) = delete;

  // Binds to the exception of that GUID in the calendar of that name; an
  // existing wrapper is re-bound.
  void Init(const std::string& calendarName, const std::string& key, PlanDocumentRef document);
  // Finds the exception again, aiming the wrapper at it; false when the
  // calendar or the exception is gone.
  bool Locate() const;
  const std::string& GetKey() const { return key_; }
  // Null before Init.
  CCalendarExceptionWrapper* GetWrapper() const { return wrapper_.get(); }
  CBrenmoDoc* GetDocument() const { return document_.Get(); }

 private:
  PlanDocumentRef document_;
  std::string calendarName_;
  std::string key_;
  std::unique_ptr<CCalendarExceptionWrapper> wrapper_;
};

}  // namespace quel
