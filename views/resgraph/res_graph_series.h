#pragma once
// The values a resource graph draws: the range of sub-units its profiles are
// computed over (from the start of accumulation, past the visible end), and
// per period the resource's Remaining, Supply, Actual and Budget with the
// over-demanded periods, from the tasks of the view's list.
#include <memory>
#include <span>
#include <unordered_map>
#include <vector>

#include "views/resgraph/res_graph_scale.h"

namespace quel {

class CBrenmoDoc;
struct ResGraphSettings;
struct TimescalePlan;

struct ResGraphRange {
  int start = 0;
  int end = 0;
  friend bool operator==(const ResGraphRange&, const ResGraphRange&) = default;
};

// R and E: R 0, or for weeks, four and twelve weeks the week start the
// plan's periods line up with; E the last visible date plus one period,
// raised to the plan's finish dates and the plan start, within the
// calendar range.
ResGraphRange ComputeResGraphRange(const CBrenmoDoc& document, const TimescalePlan& plan, int periodKind,
                                   int lastVisible);

struct ResGraphSeriesData {
  // Per period, counted from the range start.
  std::vector<double> remaining;
  std::vector<double> supply;
  std::vector<double> actual;
  std::vector<double> budget;
  // 1 for a period in which the resource is over-demanded.
  std::vector<int> overDemand;
  bool overDemandSeen = false;
  bool limitedSupply = false;
  // What the shown series feed the scale.
  ResGraphValueRange range;
};

// One period of the grid that shows between two times: its index in the
// series (counted from the range start), its start and the next period's
// start (INT_MAX past the calendar).
struct ResGraphPeriod {
  int index = 0;
  int start = 0;
  int next = 0;
};
// The periods from the one holding `first` to the one holding `last`, each
// bound computed once.
std::vector<ResGraphPeriod> VisibleResGraphPeriods(CBrenmoDoc& document, int periodKind, int rangeStart,
                                             int first, int last);

// `tasks` are the task indexes of the view's list; Remaining needs at least
// one visible row (`visibleRows`).
void ComputeResGraphSeries(CBrenmoDoc& document, const ResGraphSettings& settings, int resource,
                           const ResGraphRange& range, int periodKind, std::span<const int> tasks, int visibleRows,
                           ResGraphSeriesData& data);

// The series of the last paints, one per resource, kept while what they are
// computed from stays the same and no hint said the plan's data changed:
// repainting or scrolling within the computed range then folds no profile
// again, and a resource shown before is not folded again when it comes back.
class ResGraphSeriesCache {
 public:
  ResGraphSeriesCache();
  ~ResGraphSeriesCache();
  // Keeps the series computed for these inputs; any other input drops them.
  void Prepare(const ResGraphSettings& settings, const ResGraphRange& range, int periodKind,
               std::span<const int> tasks, int visibleRows);
  // The resource's series for the prepared inputs, computed at the first ask.
  const ResGraphSeriesData& Series(CBrenmoDoc& document, int resource);
  // Prepare and Series in one call.
  const ResGraphSeriesData& Get(CBrenmoDoc& document, const ResGraphSettings& settings, int resource,
                                const ResGraphRange& range, int periodKind, std::span<const int> tasks,
                                int visibleRows);
  // The plan's data, the task list or the resources changed.
  void Invalidate() { series_.clear(); }
  // How many resources' series are kept, and how many were computed.
  std::size_t Size() const { return series_.size(); }
  std::size_t Computed() const { return computed_; }

 private:
  // The settings the series depend on.
  struct SeriesSettings {
    int unitCode = 0;
    int accumulateCode = 0;
    int calculateMode = 0;
    int shown = 0;
    friend bool operator==(const SeriesSettings&, const SeriesSettings&) = default;
  };
  static SeriesSettings SettingsOf(const ResGraphSettings& settings);

  bool prepared_ = false;
  int periodKind_ = 0;
  bool anyVisibleRow_ = false;
  ResGraphRange range_;
  SeriesSettings key_;
  // What the series are computed with (the fields of the key decide).
  std::unique_ptr<ResGraphSettings> settings_;
  std::vector<int> tasks_;
  std::unordered_map<int, ResGraphSeriesData> series_;
  std::size_t computed_ = 0;
};

}  // namespace quel
