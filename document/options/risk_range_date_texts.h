#pragma once
// Calendar risks keep their ranges' dates as texts in the plan's date format
// (the form the plan file, the risk calendar dialog and the function text
// share). A change of that format (its order, time part or month names)
// would leave texts the analysis can no longer read, so the changer reads
// every range date before the change and writes them again after it.
#include <vector>

namespace quel {

class CBrenmoDoc;

class RiskRangeDateTexts {
 public:
  // Reads every range date of the plan's calendar risks as it stands now.
  explicit RiskRangeDateTexts(const CBrenmoDoc& plan);
  // Writes the dates read in the plan's present format; a text that was no
  // date stays as it was.
  void Rewrite(CBrenmoDoc& plan) const;

 private:
  struct RangeDates {
    int risk;
    int range;
    int from;  // 0: the text was no date
    int to;
  };
  std::vector<RangeDates> ranges_;
};

}  // namespace quel
