#pragma once
// The grid of the Organize dialog (COrganGrid) and the dialog's choices,
// over the Organize request of plan_organise.h: a numbered row per organise
// field and always one empty row at the end; a field cell offers the work
// breakdown, the organisational breakdown and the plan's user fields; Delete
// removes a row (never the heading or the empty row); "Organize" reads the
// names back into fields, dropping names that match none.
#include <string>
#include <vector>

#include "core/app/choice_prompt.h"
#include "platform/grid/grid_cell_model.h"

namespace quel {

inline constexpr int kOrganiseNumberColumn = 0;
inline constexpr int kOrganiseFieldColumn = 1;
// "Organize By": 0 "Task User Field", 1 "Original Summary Structure".
inline constexpr int kOrganiseByUserField = 0;
inline constexpr int kOrganiseByOriginalStructure = 1;

class COrganGrid {
 public:
  // fieldNames: the task fields' names by id; fieldIds: the plan's organise
  // fields (-1 for one that no longer resolves: an empty row).
  COrganGrid(std::vector<std::string> fieldNames, const std::vector<int>& fieldIds);
  COrganGrid(const COrganGrid&) = delete;
  COrganGrid& operator=(const COrganGrid&) = delete;

  GridCellModel& Cells() { return cells_; }
  const GridCellModel& Cells() const { return cells_; }

  // The names a field cell offers: field 3, field 28, then the user fields
  // from 203 on.
  std::vector<std::string> FieldChoices() const;
  // The focus moves to a cell: a field cell becomes a list of FieldChoices.
  void MoveFocus(int row, int column);
  bool ValidateEdit(int row, int column, const std::string& text);

  // A field cell's text as a field: "^^%4d^^" is a field id, another text a
  // user field's name, else the first built-in field of that name; -1 none.
  int ResolveFieldName(const std::string& text) const;
  // "Organize": the fields of the rows above the empty one that resolve, in
  // row order.
  std::vector<int> OrganiseFieldIds() const;

 private:
  void AppendEmptyRow();
  void Number();

  std::vector<std::string> fieldNames_;
  GridCellModel cells_;
};

// The grid's fields and the "Organize By" choice of an Organize request.
std::vector<std::string> OrganiseRequestFieldNames(const ChoicePromptRequest& request);
std::vector<int> OrganiseRequestFieldIds(const ChoicePromptRequest& request);
bool IsOriginalStructureOffered(const ChoicePromptRequest& request);
// OK of the dialog as the Organize command reads it.
ChoicePromptAnswer MakeOrganiseAnswer(int organiseBy, const std::vector<int>& fieldIds);

}  // namespace quel
