#pragma once
// The wrapper of one link as its Link object sees it: reads of the link's
// values and the checked changes. The plan keeps no way to change a link in
// place, so a change re-creates it: the link is removed and added again
// between the same two tasks with the one value changed and every other
// value kept (a value lag clears the percentage and a percentage lag the
// value). A re-created link the plan refuses (a duplicate or a loop) is put
// back as it was and the change is refused (5153), so no link is lost. A
// change ends with the after-change step: the plan is marked modified, the
// link ends recomputed and the plan scheduled when its analysis is
// automatic (5700 when that fails; the change stands).
#include <cstdint>
#include <string>

#include "automation/binding/plan_document_ref.h"
#include "model/records/link_record.h"

namespace quel {

class CLinkWrapper {
 public:
  // `side` 1 when the own task is the predecessor (a succeeding link).
  CLinkWrapper(const CLink& link, int side, PlanDocumentRef document)
      : document_(std::move(document)), link_(link), side_(side) {}
  virtual ~CLinkWrapper() = default;
  CLinkWrapper(const CLinkWrapper&) = delete;
  CLinkWrapper& operator=(const CLinkWrapper&) = delete;

  // The handle hands over the record it has just found again.
  bool SetLink(const CLink& link) {
    link_ = link;
    return true;
  }
  const CLink& GetLink() const { return link_; }
  int GetErrorNumber() const { return errorNumber_; }
  std::string GetErrorText() const { return errorText_; }

  // Every change takes the own task's current index.
  bool SetLinkCategory(int ownTask, int category);
  int GetLinkCategory() const { return link_.Category; }
  bool SetLagType(int ownTask, int lagType);
  int GetLagType() const { return link_.LagType; }
  int GetFloat() const { return link_.RelativeFloat; }
  // 1 when the link drives (float 0 or less), else 0.
  int GetDriving() const { return IsLinkDriving(link_) ? 1 : 0; }
  bool SetLag(int ownTask, int lag);
  int GetLag() const { return link_.Lag; }
  bool SetLagPercent(int ownTask, double percent);
  double GetLagPercent() const { return link_.LagPercent; }
  bool SetLinkType(int ownTask, int type);
  int GetLinkType() const { return link_.Kind; }
  // Stored as it comes (-1 for true).
  bool SetIgnore(int ownTask, std::int16_t flag);
  std::int16_t GetIgnore() const { return link_.Ignore; }
  // "<Default>", "<No Calendar>", "<Succeeding Task>", "<Preceding Task>"
  // or a calendar's name, each exactly as the plan writes it.
  bool SetCalendar(int ownTask, const std::string& text);
  std::string GetCalendar() const;
  bool Delete(int ownTask, int otherTask);

 private:
  // After a change of the link between the two tasks (table indexes).
  int AfterChange(int firstTask, int secondTask);
  bool Recreate(int ownTask, const CLink& changed);
  bool Refuse(int number, unsigned int stringId);
  int Predecessor(int ownTask, int otherTask) const { return side_ == 1 ? ownTask : otherTask; }
  int Successor(int ownTask, int otherTask) const { return side_ == 1 ? otherTask : ownTask; }

  PlanDocumentRef document_;
  CLink link_;
  int side_ = 0;
  int errorNumber_ = 0;
  std::string errorText_;
};

// The link wrapper's numbers.
inline constexpr int kErrorLinkNotValid = 5540;
inline constexpr int kErrorLinkAnalysisProblem = 5700;
inline constexpr int kErrorLinkCalendarMissing = 5702;

}  // namespace quel
