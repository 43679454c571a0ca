#pragma once
// The "Columns" property page without its window: the page's copy of the
// grid's column-setting sets, the chosen set and column, the fields of that
// column with their guards, and the sets written back as `propColumns`.
// (The grid has no data source, so the page offers no connection field and
// no "Retrieve structure".)
#include <cstdint>
#include <string>
#include <vector>

#include "companions/quelgrid/model/column_settings.h"

namespace quel {

class IPrompt;
class QuelGrid;

class ColumnsPageModel {
 public:
  enum TextField { kCaption, kSource, kFormat, kTextAlign, kPicAlign, kMarginLeft, kMarginRight, kWidthPercent,
                   kWidth, kTextFieldCount };
  enum ListField { kMode, kStyle, kListFieldCount };
  enum CheckField { kDisable, kHide, kNoResize, kCustom, kCheckFieldCount };
  static const std::vector<std::string>& ListTexts(ListField field);

  explicit ColumnsPageModel(IPrompt* prompt = nullptr) : prompt_(prompt) {}

  void Load(const QuelGrid& grid);
  // Sets 0..9 as the grid's `propColumns` (empty when no set has a column).
  void Apply(QuelGrid& grid) const;
  std::string ColumnsText() const;

  // Choosing the set: the index box's text and its up-down value (index + 1, 0: none).
  const std::string& IndexText() const { return indexText_; }
  void TypeIndex(const std::string& text);
  int UpDownValue() const { return upDown_; }
  void SetUpDown(int value);
  void IndexKeyUp();
  void IndexKeyDown();
  int SettingIndex() const { return settingIndex_; }

  // "Cols:" takes effect with ApplyColumnCount (the button beside it).
  const std::string& ColsText() const { return colsText_; }
  void TypeCols(const std::string& text);
  void ApplyColumnCount(std::int16_t defaultWidth);
  const std::vector<std::string>& ColumnList() const { return columnList_; }
  int ChosenColumn() const { return chosenColumn_; }
  void ChooseColumn(int entry);

  const std::string& Text(TextField field) const { return texts_[field]; }
  void SetText(TextField field, const std::string& text);
  int Position(ListField field) const { return lists_[field]; }
  void SetPosition(ListField field, int position);
  bool Ticked(CheckField field) const { return checks_[field]; }
  void SetTicked(CheckField field, bool ticked);
  // Both widths 0: the width fields show white on red.
  bool WidthWarning() const { return widthWarning_; }
  // A number beyond its field's range: shown red and not stored.
  bool Refused(TextField field) const;

  const ColumnSettingSlots& Sets() const { return sets_; }
  bool Changed() const { return changed_; }
  void ClearChanged() { changed_ = false; }

 private:
  bool Guard(bool columnField);
  void Warn(const char* text) const;
  ColumnSettingEntry* ChosenItem();
  void FillColumnList();
  void Edited();

  IPrompt* prompt_;
  ColumnSettingSlots sets_{};
  int settingIndex_ = -1;
  int upDown_ = 0;
  std::string indexText_;
  std::string colsText_;
  std::vector<std::string> columnList_;
  int chosenColumn_ = -1;
  std::string texts_[kTextFieldCount];
  int lists_[kListFieldCount] = {-1, -1};
  bool checks_[kCheckFieldCount] = {};
  bool widthWarning_ = false;
  bool loading_ = false;
  bool columnsEdited_ = false;
  bool changed_ = false;
};

}  // namespace quel
