/*
 * Edits the available and selected field lists of one report level, and turns the catalogue and
 * the filter grids into the levels a report is built from. The add, remove and move methods work
 * on lists_ alone, where a selected index of -1 means no current entry. ShowLevelLists refills
 * lists_ from the catalogue and drops what it held, so PickLevel saves the definition first.
 * CollectReportLevels reads the catalogue and the grids and leaves lists_ as it is.
 */
#include <algorithm>
#include <utility>

#include "companions/quelgrid/quel_grid.h"
#include "companions/report_designer/filter_grid.h"
#include "companions/report_designer/report_designer.h"
#include "core/text.h"

namespace quel {

void ReportDesigner::AddAll() {
  // Replaces the selection rather than appending to it, so no entry is doubled, but an order made
  // with the move methods is lost.
  lists_.selected = lists_.available;
  lists_.selectedCurrent = -1;
}

void ReportDesigner::AddOne() {
  const int current = lists_.availableCurrent;
  const std::string text =
      current >= 0 && current < static_cast<int>(lists_.available.size()) ? lists_.available[static_cast<std::size_t>(current)] : std::string();
  // The comparison is exact, case included; a field already selected keeps its place.
  if (std::find(lists_.selected.begin(), lists_.selected.end(), text) != lists_.selected.end()) return;
  lists_.selected.push_back(text);
}

void ReportDesigner::RemoveOne() {
  const int current = lists_.selectedCurrent;
  if (current < 0 || current >= static_cast<int>(lists_.selected.size())) return;
  lists_.selected.erase(lists_.selected.begin() + current);
  // Until an entry is picked again, another call finds -1 and removes nothing.
  lists_.selectedCurrent = -1;
}

void ReportDesigner::RemoveAll() {
  lists_.selected.clear();
  lists_.selectedCurrent = -1;
}

void ReportDesigner::MoveUp() {
  const int current = lists_.selectedCurrent;
  if (current <= 0 || current >= static_cast<int>(lists_.selected.size())) return;
  // The index follows the moved entry, so repeated calls carry it on: with current 2, entries 2
  // and 1 swap and current becomes 1. Entry 0 stays where it is.
  std::swap(lists_.selected[static_cast<std::size_t>(current)], lists_.selected[static_cast<std::size_t>(current - 1)]);
  lists_.selectedCurrent = current - 1;
}

void ReportDesigner::MoveDown() {
  const int current = lists_.selectedCurrent;
  // With three entries and current 2, 2 + 1 >= 3 holds and the swap below cannot reach past the
  // end.
  if (current < 0 || current + 1 >= static_cast<int>(lists_.selected.size())) return;
  std::swap(lists_.selected[static_cast<std::size_t>(current)], lists_.selected[static_cast<std::size_t>(current + 1)]);
  lists_.selectedCurrent = current + 1;
}

std::vector<std::string> ReportDesigner::LevelNames() const {
  std::vector<std::string> names;
  for (const auto& level : Catalogue().NewEnum()) names.push_back(level->m_strSearchLevelName);
  return names;
}

void ReportDesigner::ShowLevelLists(std::string_view name) {
  // A name that no level matches leaves both lists empty, yet it still becomes the current level
  // below.
  lists_ = FieldSelectionLists{};
  for (const auto& level : Catalogue().NewEnum()) {
    if (!EqualsNoCase(level->m_strSearchLevelName, name)) continue;
    for (const auto& field : level->m_colFields->NewEnum()) lists_.available.push_back(field->m_strName);
    if (level->m_colChosenFields)
      for (const auto& column : level->m_colChosenFields->NewEnum()) lists_.selected.push_back(column->m_strAlias);
  }
  currentLevel_ = std::string(name);
  levelComboText_ = std::string(name);
}

void ReportDesigner::PickLevel(std::string_view name) {
  if (!currentLevel_.empty()) SaveReportDefinition();
  ShowLevelLists(name);
}

std::shared_ptr<clsLevels> ReportDesigner::CollectReportLevels() const {
  if (session_.catalogue.filterGridCount == 0) return nullptr;
  auto levels = std::make_shared<clsLevels>();
  levels->m_strRootXPath = Catalogue().m_strRootXPath;
  const auto catalogueLevels = Catalogue().NewEnum();
  for (std::size_t k = 0; k < catalogueLevels.size(); ++k) {
    const clsLevel& source = *catalogueLevels[k];
    // The first level of a name wins, whatever the case. A skipped level still counts in k, so the
    // names Risk, RISK and Cost give grid numbers 1 and 3.
    if (FindLevelByName(MakeUpper(source.m_strSearchLevelName), *levels)) continue;
    clsLevel level;
    level.m_strSearchLevelName = MakeUpper(source.m_strSearchLevelName);
    level.m_strXPath = source.m_strXPath;
    level.m_nGrid = static_cast<int>(k + 1);
    level.m_strParentNodeName = source.m_strParentNodeName;
    // The level's own grid and box: the catalogue bound them to its filter
    // number, which differs from its position when a level without filter
    // comes first.
    level.SetAnyAll(GetAnyAllText(source.m_nGrid > 0 ? source.m_nGrid : level.m_nGrid));
    level.m_grid = source.m_grid;
    level.m_colChosenFields = source.m_colChosenFields;
    levels->Add(level);
  }
  for (const auto& level : levels->NewEnum()) {
    if (!level->m_grid) continue;
    const QuelGrid& grid = *level->m_grid;
    auto fields = std::make_shared<clsFields>();
    for (int row = 0; row < FilterLineCount(grid); ++row) {
      const std::string fieldText = grid.Text(static_cast<std::int16_t>(row), kFilterColField);
      // A line counts for the level named before the dot of its field text; lines naming another
      // level are passed over.
      if (!EqualsNoCase(TextBeforeDot(fieldText), level->m_strSearchLevelName)) continue;
      const auto line = ReadFilterLine(grid, Catalogue(), ports_.locale, row);
      fields->Add(*line, line->m_colValues);
      // Each matching line hands over the same growing collection, so a level without a matching
      // line gets no call.
      levels->AddObjFields(TextBeforeDot(fieldText), fields);
    }
  }
  return levels;
}

}  // namespace quel
