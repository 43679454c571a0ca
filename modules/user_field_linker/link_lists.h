#pragma once
// The user field linker's two link lists as rows of texts: the selected
// task's links (direction, other task, type, ignore mark, category, the
// hidden link id, the five fields) and every link of the plan (its two
// tasks instead of the direction). A list keeps its sort (any column, as
// text) across fills: each title click sorts by that column and turns the
// direction round.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/automation/dispatch.h"

namespace quel::userfields {

class LinkData;

struct LinkListColumn {
  std::string title;
  int width = -1;  // twips; 0 hidden, -1 the list's default
};

class LinkList {
 public:
  // The column of the hidden link id (from 0: the row text is column 0).
  static constexpr int kLinkIdColumn = 5;
  static constexpr int kCategoryColumn = 4;
  static constexpr int kFirstFieldColumn = 6;

  const std::vector<LinkListColumn>& Columns() const { return columns_; }
  const std::vector<std::vector<std::string>>& Rows() const { return rows_; }
  std::vector<std::vector<std::string>>& Rows() { return rows_; }
  std::string LinkId(std::size_t row) const { return rows_[row][kLinkIdColumn]; }
  // The row of that link id; -1 for none.
  int RowOf(const std::string& linkId) const;

  // A title click: that column, the other direction.
  void SortBy(int column);
  int SortColumn() const { return sortColumn_; }
  bool Ascending() const { return ascending_; }

  void Clear();
  void SetColumns(std::vector<LinkListColumn> columns) { columns_ = std::move(columns); }
  void AddRow(std::vector<std::string> row) { rows_.push_back(std::move(row)); }
  // The rows in the list's sort, once they are all in.
  void ApplySort();

 private:
  std::vector<LinkListColumn> columns_;
  std::vector<std::vector<std::string>> rows_;
  int sortColumn_ = -1;  // none: the order of the fill
  bool ascending_ = false;
};

// The selected task's links: its preceding ones ("Preceding"), then its
// succeeding ones. No task: no columns, no rows.
void PopulateLinksList(LinkList& list, Dispatch* selectedTask, const LinkData& data);
// Every link of the plan once, task by task, each from its predecessor.
void PopulateAllLinksList(LinkList& list, Dispatch& plan, const LinkData& data);

}  // namespace quel::userfields
