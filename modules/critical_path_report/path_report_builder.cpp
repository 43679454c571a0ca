/*
 * Finds a criticality path and writes it into a grid. CreatePathReport walks from the selected
 * task back through its predecessors, then writes the path in reverse, so the selected task comes
 * last. Facts caches each task's values by ID for one build, and the walk, the task rows and the
 * link rows all draw on that cache. The writing methods share the current row, the colour index
 * and the row of the link to be coloured, so their order of calls matters.
 */
#include "modules/critical_path_report/path_report_builder.h"

#include <cmath>

#include "companions/quelgrid/quel_grid.h"
#include "modules/common/automation_calls.h"
#include "modules/grid_export/hidden_grid_scope.h"
#include "modules/critical_path_report/path_report_texts.h"

namespace quel::critpath {
namespace {

constexpr std::int32_t kWhite = 0xFFFFFF;
constexpr std::int32_t kTxtCenter = 1;
constexpr std::int32_t kBorderInset = 2;
constexpr std::int32_t kCellFlat = 0;
constexpr std::int32_t kGradientNone = 0;
constexpr std::int32_t kNoScrollBar = 0;
constexpr std::int16_t kColumns = 10;
// The largest 16-bit row count, since the grid's rows are passed as 16-bit numbers.
constexpr std::int32_t kGridRowLimit = 32767;
constexpr std::int16_t kCentredColumns[] = {2, 3, 8, 9};
constexpr std::int16_t kTitleColumns[] = {0, 5};

GridFont RowFont() {
  GridFont font;
  font.Name = "Arial";
  font.Size = 9;
  font.Bold = false;
  return font;
}

// The cast loses nothing as long as rows come from AddReportRow, which stops at the limit.
std::int16_t Row16(std::int32_t row) { return static_cast<std::int16_t>(row); }

}  // namespace

PathReportBuilder::PathReportBuilder(Dispatch& application, const CriticalPathOptions& options)
    : application_(application), options_(options) {}

Ref<Dispatch> PathReportBuilder::TaskById(const std::string& id) {
  return GetObjectValue(*tasks_, "Item", {Variant::Text(id)});
}

// The returned reference stays valid while more tasks are added, because an unordered_map does not
// move its elements when it grows. It ends when the next CreatePathReport clears the map.
const PathTaskFacts& PathReportBuilder::Facts(Dispatch& task) {
  const std::string id = GetText(task, "ID");
  auto found = facts_.find(id);
  if (found != facts_.end()) return found->second;
  PathTaskFacts facts;
  facts.id = id;
  facts.description = GetText(task, "Description");
  facts.remDurText = RemDurText(GetLong(task, "TaskType"), GetLong(task, "RemainingDuration"));
  facts.criticality = GetReal(*GetObjectValue(task, "RiskStatistics"), "CriticalityIndex");
  const Ref<Dispatch> dates = GetObjectValue(task, "Dates");
  // A date of 0 means the task has not started or not finished.
  facts.started = GetReal(*dates, "ActualStart") > 0;
  facts.finished = GetReal(*dates, "ActualFinish") > 0;
  return facts_.emplace(id, std::move(facts)).first->second;
}

// Through predecessors whichever list the report shows; a task met twice
// (a loop of unfinished links) ends the walk.
std::vector<std::string> PathReportBuilder::WalkPath() {
  std::vector<std::string> path;
  std::unordered_set<std::string> met;
  // An empty selected ID gives an empty path, and the report then has only its title rows.
  std::string next = options_.SelectedTaskID;
  while (!next.empty() && met.insert(next).second) {
    path.push_back(next);
    next = FindNextPathTask(*TaskById(next));
  }
  return path;
}

std::string PathReportBuilder::FindNextPathTask(Dispatch& task) {
  std::string next;
  // Starting below 0 lets a predecessor with criticality 0 still be picked.
  double best = -1;
  const Ref<Dispatch> links = GetObjectValue(*GetObjectValue(task, "Links"), "Preceding");
  ForEachMember(*links, [&](Dispatch& link) {
    const PathTaskFacts& linked = Facts(*GetObjectValue(link, "Task"));
    if (linked.finished) return;
    // Strictly greater, so the first of equals wins: with 40, 75 and 75 the second link is
    // followed. If no predecessor is unfinished, the empty ID returned ends the walk.
    if (linked.criticality > best) {
      best = linked.criticality;
      next = linked.id;
    }
  });
  return next;
}

void PathReportBuilder::CreatePathReport(QuelGrid& grid, const std::function<void(bool)>& setVisible) {
  grid_ = &grid;
  pathTaskIds_.clear();
  pathTaskIdSet_.clear();
  // Without this a second build would show the values of the first.
  facts_.clear();
  tasks_ = GetObjectValue(*GetObjectValue(application_, "ActivePlan"), "Tasks");
  const std::vector<std::string> path = WalkPath();
  {
    // The path is already known here, so a call failing during the walk never hides the grid. The
    // block ends the scope before the columns are fitted.
    const HiddenGridScope hidden(grid, setVisible);
    // The two fixed rows are addressed as -2 and -1, so the report's own rows start at 0.
    grid.SetFixedRows(2);
    grid.SetRows(0);
    grid.SetCols(kColumns);
    for (const std::int16_t col : kCentredColumns) grid.SetColTextAlign(col, kTxtCenter);
    GridFont font = grid.Font();
    font.Name = "Arial";
    grid.SetFont(font);
    grid.SetBorderStyle(kBorderInset);
    WriteTitleRows();
    pathColourIndex_ = 0;
    for (auto id = path.rbegin(); id != path.rend(); ++id) {
      WritePathTask(*TaskById(*id));
      AddPathTaskID(*id);
      // Four colours in turn: the fifth path task has the first one's colour again.
      pathColourIndex_ = (pathColourIndex_ + 1) % 4;
    }
  }
  FitColumnWidths();
}

void PathReportBuilder::WriteTitleRows() {
  QuelGrid& grid = *grid_;
  currentRow_ = -2;
  grid.SetRowHeight(-2, 30);
  grid.SetRowBackColor(-2, kTitleRowColour);
  grid.SetText(-2, 0, "Criticality Path");
  grid.SetText(-2, 5, options_.ShowSuccessors ? "Succeeding Tasks" : " Preceding Tasks");
  for (const std::int16_t col : kTitleColumns) {
    grid.SetCellFontBold(-2, col, true);
    grid.SetCellFontSize(-2, col, 12);
  }
  grid.SetColSpan(-2, 0, 4);
  grid.SetColSpan(-2, 5, 5);
  // Left at -1, so that the first AddReportRow moves to row 0.
  currentRow_ = -1;
  grid.SetRowBackColor(-1, kTitleRowColour);
  static constexpr const char* kTitles[] = {"Name", "Description", "Rem Dur", "Criticality", "",
                                            "Link", "Name",        "Description", "Rem Dur", "Criticality"};
  for (std::int16_t col = 0; col < kColumns; ++col) {
    grid.SetText(-1, col, kTitles[col]);
    grid.SetCellFontBold(-1, col, true);
  }
}

void PathReportBuilder::AddReportRow() {
  // Checked before anything changes: the last row allowed is 32766, which makes 32767 rows.
  if (currentRow_ + 1 >= kGridRowLimit) throw AutomationFailure(E_FAIL, std::string(kCritPathTitle),
                                                                "The report has more rows than its grid can hold.");
  ++currentRow_;
  QuelGrid& grid = *grid_;
  const std::int16_t row = Row16(currentRow_);
  // The grid has to grow first, as the calls below address the new row.
  grid.SetRows(static_cast<std::int16_t>(currentRow_ + 1));
  grid.SetRowBackColor(row, kWhite);
  grid.SetRowForeColor(row, 0);
  static const GridFont font = RowFont();
  grid.SetCellsFont(row, 1, row, kColumns - 1, &font);
  grid.SetRowStyle(row, kCellFlat);
  grid.SetRowGradientMode(row, kGradientNone);
}

void PathReportBuilder::WritePathTask(Dispatch& task) {
  QuelGrid& grid = *grid_;
  AddReportRow();
  // The first task has just made the only row and uses it. A later task takes a second one,
  // leaving an empty row between: if the first task fills rows 0 to 2, row 3 stays empty and the
  // next task starts on row 4.
  if (grid.Rows() != 1) AddReportRow();
  const std::int16_t row = Row16(currentRow_);
  // The line above the task belongs to the row before it, which for the first task is the lower
  // title row, -1.
  grid.SetRowLineColor(static_cast<std::int16_t>(row - 1), 0);
  const PathTaskFacts& facts = Facts(task);
  grid.SetText(row, 0, MarkedTaskId(facts.id, facts.started, facts.finished));
  grid.SetText(row, 1, facts.description);
  grid.SetText(row, 2, facts.remDurText);
  grid.SetTextAlignment(row, 2, kTxtCenter);
  grid.SetText(row, 3, CriticalityText(facts.criticality));
  if (options_.ColouredFields) grid.SetCellsBackColor(row, 0, row, 3, kPathColours[pathColourIndex_]);
  pathLinkRow_ = -1;
  const Ref<Dispatch> links = GetObjectValue(*GetObjectValue(task, "Links"), options_.ShowSuccessors ? "Succeeding" : "Preceding");
  const std::vector<SortedLink> sorted = SortLinksByCriticality(*links);
  for (std::size_t w = 0; w < sorted.size(); ++w) {
    // The links come in falling order of criticality, so the ones skipped here are at the end and
    // leave no gaps.
    if (!(sorted[w].task->criticality > 0) && options_.OnlyCriticalLinks) continue;
    // The first link shares the path task's own row, and each further one gets a new row.
    if (w != 0) AddReportRow();
    WriteLinkRow(sorted[w]);
  }
  if (!sorted.empty() && pathLinkRow_ >= 0 && options_.ColouredFields) {
    // Colours advance towards the selected task, so a predecessor has the previous colour and a
    // successor the next. Adding 3 steps back by one without going negative: index 0 gives 3. For
    // successors, index 3 gives 0.
    const int neighbour = options_.ShowSuccessors ? (pathColourIndex_ + 1) % 4 : (pathColourIndex_ + 3) % 4;
    grid.SetCellsBackColor(Row16(pathLinkRow_), 5, Row16(pathLinkRow_), 9, kPathColours[neighbour]);
  }
}

void PathReportBuilder::WriteLinkRow(const SortedLink& link) {
  QuelGrid& grid = *grid_;
  const std::int16_t row = Row16(currentRow_);
  const PathTaskFacts& task = *link.task;
  grid.SetText(row, 5, link.linkText);
  grid.SetCellFontBold(row, 5, false);
  grid.SetTextAlignment(row, 5, kTxtCenter);
  grid.SetText(row, 6, MarkedTaskId(task.id, task.started, task.finished));
  grid.SetText(row, 7, task.description);
  grid.SetText(row, 8, task.remDurText);
  grid.SetTextAlignment(row, 8, kTxtCenter);
  grid.SetText(row, 9, CriticalityText(task.criticality));
  grid.SetTextAlignment(row, 9, kTxtCenter);
  // Keeps the first unfinished link only. In the predecessor list that is the one FindNextPathTask
  // picks, as both take the highest criticality and, among equals, the earliest link.
  if (!task.finished && pathLinkRow_ == -1) pathLinkRow_ = currentRow_;
}

// Most critical first; equal ones keep their link order (a stable insert,
// no keys, so two links to one task with one link text both stay).
std::vector<SortedLink> PathReportBuilder::SortLinksByCriticality(Dispatch& links) {
  std::vector<SortedLink> sorted;
  ForEachMember(links, [&](Dispatch& link) {
    SortedLink entry;
    entry.linkText = LinkText(GetLong(link, "LinkType"), GetLong(link, "Lag"), GetReal(link, "LagPercent"));
    // Points into the cache, so the sorted list must not outlive the current build.
    entry.task = &Facts(*GetObjectValue(link, "Task"));
    auto at = sorted.begin();
    while (at != sorted.end() && !(at->task->criticality < entry.task->criticality)) ++at;
    sorted.insert(at, std::move(entry));
  });
  return sorted;
}

void PathReportBuilder::AddPathTaskID(const std::string& id) {
  if (pathTaskIdSet_.insert(id).second) pathTaskIds_.push_back(id);
}

std::vector<std::int16_t> ColumnPercentages(const std::vector<int>& widths) {
  int total = 0;
  for (int width : widths) total += width;
  std::vector<std::int16_t> percents;
  int remainder = 100;
  for (int width : widths) {
    // A total of 0 gives every column 0, which avoids a division by zero and leaves the full 100
    // to the spacer.
    const auto percent = static_cast<std::int16_t>(total > 0 ? std::nearbyint(width * 100.0 / total) : 0);
    percents.push_back(percent);
    remainder -= percent;
  }
  // The remainder may be negative: widths 30, 30, 30, 30 and 50 round to 18, 18, 18, 18 and 29,
  // which is 101, so the spacer drops to 28. With fewer than five columns the rounding difference
  // is left as it is.
  if (percents.size() > 4) percents[4] = static_cast<std::int16_t>(percents[4] + remainder);
  return percents;
}

int PathGridControlWidth(int totalWidth, bool verticalBar) {
  // A total of 800 gives 605 without the bar; with it, 616.5 rounds to the even 616.
  return static_cast<int>(std::nearbyint(totalWidth * 0.75 + (verticalBar ? 16.5 : 5.0)));
}

// Columns fitted to their texts (the spacer 50 wide), then shares of the
// total.
void PathReportBuilder::FitColumnWidths() {
  QuelGrid& grid = *grid_;
  std::vector<int> widths;
  int total = 0;
  for (std::int16_t col = 0; col < kColumns; ++col) {
    if (col == 4) {
      grid.SetColWidth(col, 50);
    } else {
      grid.SetColWidth(col, 1);
      grid.AdjustWidth(col);
    }
    widths.push_back(grid.ColWidth(col));
    total += widths.back();
  }
  const std::vector<std::int16_t> percents = ColumnPercentages(widths);
  // Set only after every column has been measured, since each share depends on the total.
  for (std::int16_t col = 0; col < kColumns; ++col) grid.SetColWidthPercent(col, percents[static_cast<std::size_t>(col)]);
  controlWidth_ = PathGridControlWidth(total, grid.ScrollVBar() != kNoScrollBar);
}

}  // namespace quel::critpath
