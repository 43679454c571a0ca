#pragma once
// The working state of the analyzer's "Table Columns" dialog: the columns
// offered (the statistics, then the highlighters of a working copy), the
// columns chosen, and the steps that add, remove and move them. The
// highlighters are edited on the same copy, so that Cancel drops both.
#include <string>
#include <vector>

#include "outputs/common/highlighter_collection.h"
#include "outputs/distribution_analyzer/analyzer_properties.h"

namespace quel {

struct AnalyzerColumnRow {
  std::string text;
  std::string highlighterId;  // empty for a statistic
  friend bool operator==(const AnalyzerColumnRow&, const AnalyzerColumnRow&) = default;
};

class AnalyzerColumnsEditor {
 public:
  AnalyzerColumnsEditor(const std::vector<DistrAnalyzerColumn>& columns, const CHighlighterCollection& highlighters);

  std::vector<AnalyzerColumnRow> AvailableStatistics() const;
  std::vector<AnalyzerColumnRow> AvailableHighlighters() const;
  const std::vector<AnalyzerColumnRow>& Selected() const { return selected_; }
  CHighlighterCollection& WorkingHighlighters() { return working_; }

  // Copies the rows in after the current row (at the end without one);
  // the last one copied becomes current and is returned.
  int Add(const std::vector<AnalyzerColumnRow>& rows, int current);
  // Removes the rows; the row now at the last removed index (if any) is
  // returned as the current one, else -1.
  int Remove(std::vector<int> rows);
  // Only with exactly one row chosen; the new index of that row, or -1
  // when it did not move.
  int MoveUp(const std::vector<int>& rows);
  int MoveDown(const std::vector<int>& rows);
  // After the highlighters were edited: rows of highlighters that are gone
  // are dropped; the others keep their texts.
  void HighlightersEdited();
  // OK: the columns in row order and the working highlighters.
  void Apply(std::vector<DistrAnalyzerColumn>& columns, CHighlighterCollection& highlighters) const;

 private:
  CHighlighterCollection working_;
  std::vector<AnalyzerColumnRow> selected_;
};

}  // namespace quel
