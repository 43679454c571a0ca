#pragma once
// The User Fields tab of the task details box: six grid pages listing the
// plan's own task fields of one kind (dates, durations, costs, numbers,
// texts, codes) with the task's values, and the Notes page with the two
// notes fields. Each value edit is one undo step named after the field.
#include <memory>
#include <string>
#include <vector>

#include "document/task_edit/task_sub_page.h"
#include "platform/grid/grid_cell_model.h"

namespace quel {

class CTaskBoxUserFields;

// How a grid shows its values.
enum class UserValueForm { plain, cost, code, startDate, finishDate };

class CUserFieldGrid {
 public:
  CUserFieldGrid(CTaskBoxUserFields& page, int fieldType, unsigned int heading, UserValueForm form);
  CUserFieldGrid(const CUserFieldGrid&) = delete;
  CUserFieldGrid& operator=(const CUserFieldGrid&) = delete;

  GridCellModel& Cells() { return cells_; }
  const GridCellModel& Cells() const { return cells_; }
  int FieldType() const { return fieldType_; }

  void Fill();
  // The focus moved: a code value cell becomes a list of the field's codes.
  void SetFocusCell(int row, int column);
  bool ValidateEdit(int row, int column, const std::string& text);

 private:
  std::string ValueText(int fieldId) const;

  CTaskBoxUserFields& page_;
  GridCellModel cells_;
  int fieldType_;
  unsigned int heading_;
  UserValueForm form_;
};

class CTaskBoxUserFields final : public CTaskSubPage {
 public:
  // The grid pages 14 to 19 (Dates, Durations, Costs, Numbers, Text,
  // Codes); null for any other number.
  static std::unique_ptr<CTaskBoxUserFields> Make(int pageId);

  int GetPageId() const override { return pageId_; }
  void UpdatePage() override;
  int GridCount() const { return static_cast<int>(grids_.size()); }
  CUserFieldGrid& Grid(int i) { return *grids_[static_cast<std::size_t>(i)]; }

  struct GridPlace {
    int left = 0;
    int width = 0;
  };
  // The grids' places in a client of that width (none below 100 pixels);
  // sets their column widths.
  std::vector<GridPlace> Layout(int clientWidth);

 private:
  CTaskBoxUserFields(int pageId, int widthCap, int pairGap);

  int pageId_;
  int widthCap_;
  // Two grids: each takes half the capped width less this.
  int pairGap_;
  std::vector<std::unique_ptr<CUserFieldGrid>> grids_;
};

class CTaskBoxUserNotes final : public CTaskSubPage {
 public:
  int GetPageId() const override { return 20; }
  // The text of notes box 0 or 1 (fields 50 and 73).
  static int FieldOfBox(int box);
  bool CommitNotes(int box, const std::string& text) { return CommitFieldText(text, FieldOfBox(box), true); }

  struct BoxPlace {
    int left = 0;
    int width = 0;
  };
  // The two boxes side by side; none below 100 pixels.
  static std::vector<BoxPlace> Layout(int clientWidth);
};

}  // namespace quel
