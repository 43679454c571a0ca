#pragma once
// The working copies the "Custom Task Bars" dialog edits: the view's
// definitions shown in the reverse of their stored order, a selection of
// them whose shared values the controls show (blank where they differ),
// each edit written into every selected copy, and Add, Delete, Move Up and
// Move Down. The view's list comes back in stored order.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "views/styles/custom_bars.h"
#include "views/styles/shape_style_merge.h"

namespace quel {

class CTaskFields;

// The definition values a combo or edit of the dialog shows.
enum class CustomBarValue {
  display,
  row,
  startField,
  endField,
  description,
  topText,
  leftText,
  rightText,
  insideText,
  taskKind,
  conditionJoin,
  conditionField,
  conditionOperator,
  conditionValue,
  inFront,
};

// The three styles of a definition.
enum class CustomBarStyle { bar, startSymbol, finishSymbol };

class CustomBarsWorkingList {
 public:
  static constexpr int kMinimumRow = -100;
  static constexpr int kMaximumRow = 100;

  // `fields` resolves the start and end references; may be null.
  CustomBarsWorkingList(const std::vector<CCustomBars>& viewList, const CTaskFields* fields);

  // The copies in list order (the first is the view's last definition).
  const std::vector<CCustomBars>& Items() const { return items_; }
  // Selects list positions (others ignored); the first one is the caret.
  void Select(std::vector<int> positions);
  const std::vector<int>& Selected() const { return selected_; }

  // The value all selected copies share, as the control shows it (a field
  // reference by its resolved id, a number as decimal text); none when they
  // differ or nothing is selected.
  std::optional<std::string> SharedText(CustomBarValue value) const;
  std::optional<int> SharedInt(CustomBarValue value) const;
  // The operator and value are usable while the shared condition field is
  // not "<ignore task flags>"; none when the field is not shared.
  std::optional<bool> ConditionUsable() const;
  bool MoveEnabled() const { return selected_.size() < 2; }
  // The selected copies' style as one, and which of its values differ.
  ShapeStyleMerge MergedStyle(CustomBarStyle style) const;

  // Writes into every selected copy. Integers and field ids go as they
  // are; Row takes a non-empty text's leading integer, kept within
  // -100..100; Description drops '#', and it and the condition value drop
  // TAB, CR and LF, which would split the stored text.
  void SetInt(CustomBarValue value, int number);
  void SetText(CustomBarValue value, std::string_view text);
  // The values the user changed in the style dialog, into that style of
  // every selected copy.
  void ApplyStyle(CustomBarStyle style, const ShapeStyleMerge& changes);

  // A plan definition comparing with "=", appended and alone selected.
  void Add();
  void DeleteSelected();
  // The caret copy one place up or down, still selected; false at the end.
  bool MoveUp();
  bool MoveDown();

  // The definitions in the view's stored order.
  std::vector<CCustomBars> Result() const;

 private:
  int FieldIdOf(const CFieldName& name) const;
  std::optional<std::string> TextOf(const CCustomBars& bar, CustomBarValue value) const;
  bool Move(int step);

  const CTaskFields* fields_;
  std::vector<CCustomBars> items_;
  std::vector<int> selected_;
};

// The text with every character of `remove` taken out.
std::string StripCharacters(std::string_view text, std::string_view remove);

}  // namespace quel
