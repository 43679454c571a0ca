#pragma once
// The criticality path report written into the report window's grid: the
// path walked back from the chosen task through its most critical
// unfinished predecessors, then each path task (first to chosen) with its
// predecessors or successors beside it, most critical first. Each task's
// values are read once however often it is listed.
#include <cstdint>
#include <functional>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "modules/critical_path_report/report_options.h"
#include "platform/automation/dispatch.h"

namespace quel {
class QuelGrid;
}

namespace quel::critpath {

inline constexpr std::int32_t kPathColours[4] = {0xF0C8C8, 0xB4C8C8, 0xD2C8C8, 0x96C8C8};
inline constexpr std::int32_t kTitleRowColour = 0xD8E9EC;

// What the report shows of one task.
struct PathTaskFacts {
  std::string id;
  std::string description;
  std::string remDurText;
  double criticality = 0.0;
  bool started = false;
  bool finished = false;
};

struct SortedLink {
  std::string linkText;
  const PathTaskFacts* task = nullptr;
};

// Each column's share of the total width in whole percent (halves to even),
// what is left of 100 given to the spacer column 4.
std::vector<std::int16_t> ColumnPercentages(const std::vector<int>& widths);
// The width the grid's control asks for: the columns' total in points and
// room for the vertical bar (halves to even).
int PathGridControlWidth(int totalWidth, bool verticalBar);

class PathReportBuilder {
 public:
  PathReportBuilder(Dispatch& application, const CriticalPathOptions& options);

  // Writes the whole report; `setVisible` hides and shows the grid's
  // window. Throws AutomationFailure when a call fails (the grid is shown
  // and redrawn again first).
  void CreatePathReport(QuelGrid& grid, const std::function<void(bool)>& setVisible);

  // The path tasks in report order, each once.
  const std::vector<std::string>& PathTaskIDs() const { return pathTaskIds_; }
  // The width the grid's control asks for (pixels), from its columns.
  int ControlWidth() const { return controlWidth_; }
  // How many object-model reads of task values the build made.
  std::size_t TaskReads() const { return facts_.size(); }

 private:
  std::vector<std::string> WalkPath();
  std::string FindNextPathTask(Dispatch& task);
  void WriteTitleRows();
  void WritePathTask(Dispatch& task);
  void WriteLinkRow(const SortedLink& link);
  std::vector<SortedLink> SortLinksByCriticality(Dispatch& links);
  void AddReportRow();
  void AddPathTaskID(const std::string& id);
  void FitColumnWidths();
  const PathTaskFacts& Facts(Dispatch& task);
  Ref<Dispatch> TaskById(const std::string& id);

  Dispatch& application_;
  const CriticalPathOptions& options_;
  QuelGrid* grid_ = nullptr;
  Ref<Dispatch> tasks_;
  std::int32_t currentRow_ = -2;
  int pathColourIndex_ = 0;
  std::int32_t pathLinkRow_ = -1;
  int controlWidth_ = 0;
  std::vector<std::string> pathTaskIds_;
  std::unordered_set<std::string> pathTaskIdSet_;
  std::unordered_map<std::string, PathTaskFacts> facts_;
};

}  // namespace quel::critpath
