#pragma once
// The links of one Microsoft Project task as `clsLink` records, in the
// order of the task's dependencies: those to its successors (lags in whole
// days of the project's hours per day, halves to even) or those to its
// predecessors (lags in minutes, as Microsoft Project gives them).
#include <vector>

#include "companions/msp_addin/schedule_checker/cls_link.h"

namespace quel {

class clsLinks {
 public:
  void MyInitialiseSuccessors(Dispatch& task, Dispatch& project);
  void MyInitialisePredecessors(Dispatch& task, Dispatch& project);
  const std::vector<clsLink>& Items() const { return links_; }
  long Count() const { return static_cast<long>(links_.size()); }
  auto begin() const { return links_.begin(); }
  auto end() const { return links_.end(); }

 private:
  void Fill(Dispatch& task, Dispatch& project, bool successors);
  std::vector<clsLink> links_;
};

// "FF", "FS", "SF" or "SS" for Microsoft Project's link types 0 to 3.
const char* LinkTypeCode(long type);

}  // namespace quel
