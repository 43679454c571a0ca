/*
 * Holds the field lists behind a column chooser and turns the result back into stored field
 * references. The constructor builds the sorted list of available fields and then moves the fields
 * named by the current columns into the selected list, setting aside references that do not
 * resolve. The move methods shift items between the two lists or reorder the selected one, so a
 * field is in one list at a time. The caller's columns and the profile change only in Apply.
 */
#include "model/fields/link_columns_setup.h"

#include <algorithm>
#include <string_view>

#include "core/text.h"
#include "model/fields/link_dialog_columns.h"
#include "model/fields/task_field.h"
#include "model/fields/task_fields.h"
#include "platform/profile/profile.h"

namespace quel {

namespace {

// The section and key names must match those LoadLinkDialogColumns reads, or a saved layout would
// not be found again.
constexpr std::string_view kLinksSection = "LinkDlg";
constexpr std::string_view kLinksCountKey = "numItems";

bool IsLinkField(int id) {
  const std::vector<int>& links = DefaultLinkDialogFieldIds();
  return std::find(links.begin(), links.end(), id) != links.end();
}

// Names that compare equal without regard to case are ordered by field id, so two different fields
// never tie and the order is the same on each run.
bool ItemLess(const LinkColumnItem& a, const LinkColumnItem& b) {
  const int order = CompareNoCase(a.name, b.name);
  return order != 0 ? order < 0 : a.fieldId < b.fieldId;
}

}  // namespace

// The field collection is kept by reference and used again in Apply, so it must outlive this
// object.
LinksSetup::LinksSetup(const CTaskFields& fields, const std::vector<CFieldName>& columns) : fields_(fields) {
  for (int id = 0; id < fields.GetCount(); ++id) {
    // Link fields are left out here because the next loop adds them whether or not they are
    // offered as columns; without the test an offered one would be listed twice.
    const CTaskField& field = fields.GetField(id);
    if (field.OfferColumn && !field.LongName.empty() && !IsLinkField(id)) available_.push_back({field.LongName, id});
  }
  std::vector<int> links = DefaultLinkDialogFieldIds();
  std::sort(links.begin(), links.end());
  for (const int id : links)
    if (id < fields.GetCount()) available_.push_back({fields.GetField(id).LongName, id});
  std::sort(available_.begin(), available_.end(), ItemLess);

  for (int place = 0; place < static_cast<int>(columns.size()); ++place) {
    // Resolve may change the reference, so it works on a copy; an unresolved column is set aside
    // exactly as the caller stored it.
    CFieldName column = columns[static_cast<std::size_t>(place)];
    const int id = column.Resolve(fields);
    if (id < 0) {
      // A user field of other plans; an empty reference names nothing.
      if (!column.Name.empty()) unresolved_.emplace_back(place, columns[static_cast<std::size_t>(place)]);
      continue;
    }
    const auto item = std::find_if(available_.begin(), available_.end(),
                                   [id](const LinkColumnItem& entry) { return entry.fieldId == id; });
    // A second reference to a field already taken finds no item and is passed over, which keeps
    // the selected list free of duplicates.
    if (item == available_.end()) continue;
    selected_.push_back(*item);
    available_.erase(item);
  }
}

// The list must already be in ItemLess order, since the place is found by binary search.
int LinksSetup::InsertSorted(std::vector<LinkColumnItem>& list, LinkColumnItem item) const {
  const auto at = std::upper_bound(list.begin(), list.end(), item, ItemLess);
  return static_cast<int>(list.insert(at, std::move(item)) - list.begin());
}

LinksSetup::Moved LinksSetup::Move(std::vector<LinkColumnItem>& source, std::vector<LinkColumnItem>& destination,
                                   std::vector<int> rows, bool sorted) {
  Moved moved;
  std::sort(rows.begin(), rows.end());
  rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
  rows.erase(std::remove_if(rows.begin(), rows.end(),
                            [&source](int row) { return row < 0 || row >= static_cast<int>(source.size()); }),
             rows.end());
  if (rows.empty()) return moved;
  std::vector<LinkColumnItem> taken;
  // Erasing from the highest row down keeps the lower row numbers valid. Rows {3, 1, 3} of a
  // five-item source become {1, 3}; item 3 is taken first, then item 1, and an unsorted
  // destination receives them in that order.
  for (auto row = rows.rbegin(); row != rows.rend(); ++row) {
    taken.push_back(source[static_cast<std::size_t>(*row)]);
    source.erase(source.begin() + *row);
  }
  for (LinkColumnItem& item : taken) {
    if (sorted) {
      InsertSorted(destination, item);
    } else {
      destination.push_back(item);
    }
  }
  // Rows are looked up only after all insertions, because a later sorted insertion can shift an
  // item placed earlier.
  for (const LinkColumnItem& item : taken) {
    const auto at = std::find(destination.begin(), destination.end(), item);
    moved.destinationRows.push_back(static_cast<int>(at - destination.begin()));
  }
  std::sort(moved.destinationRows.begin(), moved.destinationRows.end());
  // Selects the item that moved up into the first gap, or the last one left: taking row 4 of five
  // items gives min(4, 3) = 3.
  if (!source.empty()) moved.sourceRow = std::min(rows.front(), static_cast<int>(source.size()) - 1);
  return moved;
}

LinksSetup::Moved LinksSetup::MoveToSelected(std::vector<int> rows) {
  return Move(available_, selected_, std::move(rows), false);
}

LinksSetup::Moved LinksSetup::MoveToAvailable(std::vector<int> rows) {
  return Move(selected_, available_, std::move(rows), true);
}

bool LinksSetup::MoveUp(int row) {
  if (row <= 0 || row >= static_cast<int>(selected_.size())) return false;
  std::swap(selected_[static_cast<std::size_t>(row)], selected_[static_cast<std::size_t>(row - 1)]);
  return true;
}

bool LinksSetup::MoveDown(int row) {
  if (row < 0 || row + 1 >= static_cast<int>(selected_.size())) return false;
  std::swap(selected_[static_cast<std::size_t>(row)], selected_[static_cast<std::size_t>(row + 1)]);
  return true;
}

bool LinksSetup::Apply(std::vector<CFieldName>& columns, Profile* profile) const {
  if (selected_.empty()) return false;
  std::vector<CFieldName> made;
  for (const LinkColumnItem& item : selected_) {
    CFieldName column;
    column.SetField(fields_, item.fieldId);
    made.push_back(std::move(column));
  }
  // unresolved_ is in ascending place order, so each insertion leaves the earlier ones where they
  // belong. With A and B selected and X and Y set aside from places 1 and 3, the result is A, X,
  // B, Y. If only A is selected, Y's place is cut to 2, the end of the list.
  for (const auto& [place, column] : unresolved_)
    made.insert(made.begin() + std::min(place, static_cast<int>(made.size())), column);
  if (profile != nullptr) {
    profile->WriteProfileInt(kLinksSection, kLinksCountKey, static_cast<int>(made.size()));
    // Higher "col" keys from a longer earlier layout are not removed here; the stored count keeps
    // them from being read.
    for (std::size_t n = 0; n < made.size(); ++n)
      profile->WriteProfileString(kLinksSection, "col" + std::to_string(n), made[n].ToText());
  }
  columns = std::move(made);
  return true;
}

}  // namespace quel
