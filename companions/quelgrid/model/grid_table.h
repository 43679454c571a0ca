#pragma once
// Editing a row's cells the same way whether it holds cell records or only
// the shared list of its columns' looks. Rows that shared a look list before
// an edit share the edited list after it.
#include <map>
#include <memory>
#include <type_traits>
#include <utility>

#include "companions/quelgrid/model/grid_records.h"

namespace quel {

// A master cell is drawn over its span; a covered cell points back to it.
inline bool IsSpanMaster(const GridCellRecord& cell) { return cell.RowSpan > 0 || cell.ColSpan > 0; }
inline bool IsSpanCovered(const GridCellRecord& cell) { return cell.MasterRowOffset != 0 || cell.MasterColOffset != 0; }
// A stored span count of 0 stands for one row or column.
inline std::int16_t SpanExtent(std::int16_t count) { return count > 1 ? count : std::int16_t{1}; }

inline const GridLookRef& LookOf(const GridCellRecord& cell) { return cell.Look; }
inline const GridLookRef& LookOf(const GridLookRef& look) { return look; }
inline void SetLookOf(GridCellRecord& cell, GridLookRef look) { cell.Look = std::move(look); }
inline void SetLookOf(GridLookRef& element, GridLookRef look) { element = std::move(look); }

template <class Element>
Element BlankElement(const GridLookRef& look) {
  if constexpr (std::is_same_v<Element, GridCellRecord>) {
    GridCellRecord cell;
    cell.Look = look;
    return cell;
  } else {
    return look;
  }
}

// One edit applied to many rows: remembers the list each shared list became.
class GridRowEditor {
 public:
  template <class Edit>
  void Apply(GridRow& row, Edit edit) {
    if (!row.Cells.empty() || !row.Looks) {
      edit(row.Cells);
      return;
    }
    const void* before = row.Looks.get();
    auto found = edited_.find(before);
    if (found != edited_.end()) {
      row.Looks = found->second.second;
      return;
    }
    auto looks = std::make_shared<std::vector<GridLookRef>>(*row.Looks);
    edit(*looks);
    // The old list is kept alive so that its address is not reused meanwhile.
    edited_.emplace(before, std::make_pair(row.Looks, GridLookList(looks)));
    row.Looks = looks;
  }

 private:
  std::map<const void*, std::pair<GridLookList, GridLookList>> edited_;
};

// Applies one change to many looks; cells that shared a look before share
// the changed one after. The old looks are held so no address is reused.
template <class Change>
class LookChanger {
 public:
  explicit LookChanger(Change change) : change_(std::move(change)) {}
  GridLookRef operator()(const GridLookRef& before) {
    auto& entry = made_[before.get()];
    if (!entry.second) {
      auto look = std::make_shared<GridCellLook>(*before);
      change_(*look);
      entry = {before, std::move(look)};
    }
    return entry.second;
  }

 private:
  Change change_;
  std::map<const GridCellLook*, std::pair<GridLookRef, GridLookRef>> made_;
};

// Gives a row its own cell records, built from its look list.
void MaterialiseRow(GridRow& row);

}  // namespace quel
