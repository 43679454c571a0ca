#pragma once
// The working lists of the "Links Column Setup" dialog over the link grid
// columns that every plan shares: the fields that can be columns (sorted by
// name) and the chosen columns in order. A column whose user field this
// plan does not have is not shown, but OK writes it back at its place, so
// that it is not lost for the plans that do have it.
#include <string>
#include <utility>
#include <vector>

#include "model/fields/field_name.h"

namespace quel {

class CTaskFields;
class Profile;

struct LinkColumnItem {
  std::string name;
  int fieldId = -1;
  friend bool operator==(const LinkColumnItem&, const LinkColumnItem&) = default;
};

class LinksSetup {
 public:
  LinksSetup(const CTaskFields& fields, const std::vector<CFieldName>& columns);

  const std::vector<LinkColumnItem>& Available() const { return available_; }
  const std::vector<LinkColumnItem>& Selected() const { return selected_; }

  // Where the items of a move went: their rows in the destination, and the
  // row to select in the source (-1: the source is empty).
  struct Moved {
    std::vector<int> destinationRows;
    int sourceRow = -1;
  };
  // Moves the items at the rows (of the available or the selected list) to
  // the other list, the last first: appended to the selected list, put in
  // name order in the available list.
  Moved MoveToSelected(std::vector<int> rows);
  Moved MoveToAvailable(std::vector<int> rows);
  // One place up or down; false at the end of the list.
  bool MoveUp(int row);
  bool MoveDown(int row);

  // False while no column is selected. Otherwise the columns become the
  // selected items in order with the unresolved columns at their former
  // places, and the profile (when there is one) gets them as "numItems"
  // and "col%d".
  bool Apply(std::vector<CFieldName>& columns, Profile* profile) const;

 private:
  Moved Move(std::vector<LinkColumnItem>& source, std::vector<LinkColumnItem>& destination, std::vector<int> rows,
             bool sorted);
  int InsertSorted(std::vector<LinkColumnItem>& list, LinkColumnItem item) const;

  const CTaskFields& fields_;
  std::vector<LinkColumnItem> available_;
  std::vector<LinkColumnItem> selected_;
  // The columns this plan cannot show, with their places in the list.
  std::vector<std::pair<int, CFieldName>> unresolved_;
};

}  // namespace quel
