/*
 * Holds the chosen columns as display rows next to a private copy of the highlighters, so nothing
 * reaches the caller before Apply. The constructor turns columns into rows, the editing steps
 * rearrange those rows, and Apply turns them back. A highlighter row is tied to its highlighter by
 * id, a statistic row to its statistic by name alone. HighlightersEdited has to run after the
 * working copy changes, so that no row refers to a deleted highlighter.
 */
#include "outputs/distribution_analyzer/analyzer_columns_editor.h"

#include <algorithm>

#include "core/resource_strings.h"
#include "core/text/tokens.h"
#include "outputs/string_ids.h"

namespace quel {
namespace {

std::string StatisticName(int statistic) { return GetToken(LoadResString(kStrAnalyzerStatisticNames), statistic, '#'); }

// Reverse of StatisticName; if two statistics shared a name, the lower index would win.
int StatisticOfName(const std::string& name) {
  for (int s = 0; s < kAnalyzerStatCount; ++s)
    if (StatisticName(s) == name) return s;
  return -1;
}

}  // namespace

AnalyzerColumnsEditor::AnalyzerColumnsEditor(const std::vector<DistrAnalyzerColumn>& columns,
                                             const CHighlighterCollection& highlighters)
    : working_(highlighters) {
  for (const DistrAnalyzerColumn& column : columns) {
    if (!column.IsHighlighter()) {
      selected_.push_back({StatisticName(column.statType), {}});
      continue;
    }
    // A column whose highlighter is gone is left out.
    if (const CHighlighter* h = working_.FindById(column.highlighterId)) selected_.push_back({h->GetLabel(), h->GetId()});
  }
}

std::vector<AnalyzerColumnRow> AnalyzerColumnsEditor::AvailableStatistics() const {
  std::vector<AnalyzerColumnRow> rows;
  for (int s = 0; s < kAnalyzerStatCount; ++s) rows.push_back({StatisticName(s), {}});
  return rows;
}

std::vector<AnalyzerColumnRow> AnalyzerColumnsEditor::AvailableHighlighters() const {
  std::vector<AnalyzerColumnRow> rows;
  for (int i = 0; i < working_.GetCount(); ++i) {
    const CHighlighter& h = working_.GetAt(i);
    rows.push_back({h.GetLabel(), h.GetId()});
  }
  return rows;
}

// With four rows and current 1, two new rows land at 2 and 3, and 3 is returned. An empty `rows`
// returns `current` unchanged.
int AnalyzerColumnsEditor::Add(const std::vector<AnalyzerColumnRow>& rows, int current) {
  int at = current >= 0 && current < static_cast<int>(selected_.size()) ? current + 1 : static_cast<int>(selected_.size());
  int last = current;
  for (const AnalyzerColumnRow& row : rows) {
    selected_.insert(selected_.begin() + at, row);
    last = at++;
  }
  return last;
}

int AnalyzerColumnsEditor::Remove(std::vector<int> rows) {
  std::sort(rows.begin(), rows.end());
  rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
  std::erase_if(rows, [this](int r) { return r < 0 || r >= static_cast<int>(selected_.size()); });
  if (rows.empty()) return -1;
  // Erasing from the back keeps the smaller indices valid. Removing {1, 2} from five rows returns
  // 2, where old row 4 now stands; removing {1, 3} leaves three rows, so index 3 is gone and -1 is
  // returned.
  for (auto it = rows.rbegin(); it != rows.rend(); ++it) selected_.erase(selected_.begin() + *it);
  return rows.back() < static_cast<int>(selected_.size()) ? rows.back() : -1;
}

int AnalyzerColumnsEditor::MoveUp(const std::vector<int>& rows) {
  if (rows.size() != 1 || rows[0] <= 0 || rows[0] >= static_cast<int>(selected_.size())) return -1;
  std::swap(selected_[static_cast<std::size_t>(rows[0])], selected_[static_cast<std::size_t>(rows[0] - 1)]);
  return rows[0] - 1;
}

int AnalyzerColumnsEditor::MoveDown(const std::vector<int>& rows) {
  if (rows.size() != 1 || rows[0] < 0 || rows[0] + 1 >= static_cast<int>(selected_.size())) return -1;
  std::swap(selected_[static_cast<std::size_t>(rows[0])], selected_[static_cast<std::size_t>(rows[0] + 1)]);
  return rows[0] + 1;
}

void AnalyzerColumnsEditor::HighlightersEdited() {
  std::erase_if(selected_, [this](const AnalyzerColumnRow& row) {
    return !row.highlighterId.empty() && working_.FindById(row.highlighterId) == nullptr;
  });
}

void AnalyzerColumnsEditor::Apply(std::vector<DistrAnalyzerColumn>& columns, CHighlighterCollection& highlighters) const {
  // Built apart from `columns`, because the old columns are still read by position in the loop.
  std::vector<DistrAnalyzerColumn> result;
  for (std::size_t i = 0; i < selected_.size(); ++i) {
    const AnalyzerColumnRow& row = selected_[i];
    if (!row.highlighterId.empty()) {
      result.push_back(DistrAnalyzerColumn::Highlighter(row.highlighterId));
      continue;
    }
    // A row that names no statistic keeps the statistic its column had.
    DistrAnalyzerColumn column = i < columns.size() ? columns[i] : DistrAnalyzerColumn();
    // The old column at this position may have been a highlighter, so its type and id are reset
    // before the statistic is set.
    column.columnType = kAnalyzerStatisticColumn;
    column.highlighterId.clear();
    const int statistic = StatisticOfName(row.text);
    if (statistic >= 0) column.statType = statistic;
    result.push_back(column);
  }
  columns = std::move(result);
  highlighters = working_;
}

}  // namespace quel
