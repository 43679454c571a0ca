/*
 * Builds the rows of the two link lists from the plan's link objects and the stored user fields.
 * Both fills clear the list, set the columns, add a row per link and sort last. ListColumns and
 * LinkRow have to agree cell by cell, since LinkList and its users reach the id, category and
 * fields by fixed column numbers.
 */
#include "modules/user_field_linker/link_lists.h"

#include <algorithm>

#include "modules/common/automation_calls.h"
#include "modules/user_field_linker/link_data.h"
#include "modules/user_field_linker/link_ids.h"

namespace quel::userfields {

namespace {

std::vector<LinkListColumn> ListColumns(const LinkData& data, const char* first, int firstWidth, const char* second,
                                        int secondWidth) {
  // Six fixed columns, numbered 0 to 5: the category is 4 and the link id 5, as kCategoryColumn
  // and kLinkIdColumn say. A column added here moves the fields away from kFirstFieldColumn.
  std::vector<LinkListColumn> columns{{first, firstWidth},      {second, secondWidth},     {"Type", 1000},
                                      {"Ignore Link", 1500},    {"Link Category", 1500},  {"LinkId", 0}};
  for (const std::string& title : data.Titles()) columns.push_back({title, -1});
  return columns;
}

std::string TaskText(Dispatch& task) { return GetText(task, "ID") + " - " + GetText(task, "Description"); }

// One row: its first two cells, then the link's type, ignore mark,
// category, id and fields.
std::vector<std::string> LinkRow(std::string first, std::string second, Dispatch& link, const std::string& linkId,
                                 const LinkData& data) {
  std::vector<std::string> row{std::move(first),
                               std::move(second),
                               LinkTypeCode(GetLong(link, "LinkType")),
                               GetBool(link, "Ignore") ? "Yes" : "No",
                               std::to_string(GetLong(link, "LinkCategory")),
                               linkId};
  // Fields 1 to 5 land in columns 6 to 10.
  for (int field = 1; field <= kUserFieldCount; ++field) row.push_back(data.LinkUserField(linkId, field));
  return row;
}

}  // namespace

int LinkList::RowOf(const std::string& linkId) const {
  for (std::size_t row = 0; row < rows_.size(); ++row)
    if (rows_[row][kLinkIdColumn] == linkId) return static_cast<int>(row);
  return -1;
}

// The direction turns on every call, also when the column changes. It starts as false, so the
// first click sorts upwards and the second downwards, whichever columns they hit.
void LinkList::SortBy(int column) {
  sortColumn_ = column;
  ascending_ = !ascending_;
  ApplySort();
}

// The sort column and direction stay, so the next fill comes out in the same order.
void LinkList::Clear() {
  columns_.clear();
  rows_.clear();
}

void LinkList::ApplySort() {
  if (sortColumn_ < 0) return;
  const auto column = static_cast<std::size_t>(sortColumn_);
  // Cells compare as text, so category "10" comes before "9". Rows with equal cells keep their
  // former order, and a row too short for the column counts as empty there.
  std::stable_sort(rows_.begin(), rows_.end(), [&](const auto& a, const auto& b) {
    const std::string& left = column < a.size() ? a[column] : std::string();
    const std::string& right = column < b.size() ? b[column] : std::string();
    // Descending swaps the operands and does not negate the result: equal cells must compare false
    // both ways, or the sort's ordering rule is broken.
    return ascending_ ? left < right : right < left;
  });
}

void PopulateLinksList(LinkList& list, Dispatch* selectedTask, const LinkData& data) {
  list.Clear();
  if (selectedTask == nullptr) return;
  list.SetColumns(ListColumns(data, "Direction", 1500, "ID - Description", 3000));
  const std::string selectedId = GetText(*selectedTask, "ID");
  const Ref<Dispatch> links = GetObjectValue(*selectedTask, "Links");
  for (const bool preceding : {true, false}) {
    ForEachMember(*GetObjectValue(*links, preceding ? "Preceding" : "Succeeding"), [&](Dispatch& link) {
      const Ref<Dispatch> other = GetObjectValue(link, "Task");
      const std::string otherId = GetText(*other, "ID");
      const std::int32_t type = GetLong(link, "LinkType");
      // The predecessor always stands first in the id. With A200 selected, a type 2 link from A100
      // gives "A100[fs]A200", the same id the list of all links makes for it.
      const std::string linkId =
          preceding ? MakeLinkId(otherId, type, selectedId) : MakeLinkId(selectedId, type, otherId);
      list.AddRow(LinkRow(preceding ? "Preceding" : "Succeeding", TaskText(*other), link, linkId, data));
    });
  }
  list.ApplySort();
}

void PopulateAllLinksList(LinkList& list, Dispatch& plan, const LinkData& data) {
  list.Clear();
  list.SetColumns(ListColumns(data, "Preceding", 1500, "Succeeding", 1500));
  ForEachMember(*GetObjectValue(plan, "Tasks"), [&](Dispatch& task) {
    const std::string id = GetText(task, "ID");
    const std::string text = id + " - " + GetText(task, "Description");
    // Walking only the succeeding side gives each link one row; with both sides it would show up
    // under both of its tasks.
    ForEachMember(*GetObjectValue(*GetObjectValue(task, "Links"), "Succeeding"), [&](Dispatch& link) {
      const Ref<Dispatch> successor = GetObjectValue(link, "Task");
      const std::string linkId = MakeLinkId(id, GetLong(link, "LinkType"), GetText(*successor, "ID"));
      list.AddRow(LinkRow(text, TaskText(*successor), link, linkId, data));
    });
  });
  list.ApplySort();
}

}  // namespace quel::userfields
