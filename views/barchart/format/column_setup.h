#pragma once
// The working copy the Columns dialog edits: the sheet's 100 column
// definitions, how many sit left and right of the chart, the total line and
// the two fonts. Adding, removing and moving columns keep every calculated
// column's formula pointing at the columns it named; formulas are checked
// with the plan's formula compiler. Nothing reaches the view before Apply.
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "core/colour_ref.h"
#include "views/barchart/settings/barchart_settings.h"
#include "views/barchart/settings/column_def.h"

namespace quel {

class CBrenmoDoc;
class CTaskField;
class CTaskFields;

class ColumnSetup {
 public:
  static constexpr int kCapacity = BarchartSettings::kColumnCapacity;
  // Formula refusal of a column reached again through its own references.
  static constexpr int kColumnLoopError = -15;

  struct Refusal {
    int column = 0;  // 0-based
    int code = 0;
  };

  // Copies the view's columns; `current` is the column shown first.
  ColumnSetup(CBrenmoDoc* document, CTaskFields& fields, const BarchartSettings& settings, int current);

  std::array<ColumnDef, kCapacity>& Columns() { return columns_; }
  const std::array<ColumnDef, kCapacity>& Columns() const { return columns_; }
  ColumnDef& Column(int index) { return columns_.at(static_cast<std::size_t>(index)); }
  int LeftCount() const { return leftCount_; }
  int RightCount() const { return rightCount_; }
  int ColumnCount() const { return leftCount_ + rightCount_; }
  bool HasWeightingColumn() const;
  // The right list leaves the weighting column out.
  int RightListCount() const { return rightCount_ - (HasWeightingColumn() ? 1 : 0); }

  // The current column; it may be a list's closing blank entry (LeftCount()
  // for the left list, LeftCount() + RightListCount() for the right one).
  int Current() const { return current_; }
  void SetCurrent(int column) { current_ = column; }
  // The shown list's closing blank entry.
  bool IsBlankEntry(int column) const {
    return rightShown ? column >= leftCount_ + RightListCount() : column >= leftCount_;
  }
  bool IsInLeftSheet(int column) const { return column < leftCount_; }
  // The list texts: number, tab, field name or "Calc (headings)", then a
  // closing blank entry.
  std::vector<std::string> ListEntries(bool right) const;
  // The field's long name, "error" for an id the plan does not know.
  std::string FieldName(const ColumnDef& column) const;
  int FieldId(int column);
  // The plan's definition of a field id; null for an id it does not know.
  const CTaskField* FieldOf(int id) const;

  // Inserts a column of the field after the current one, or at the end of
  // the shown sheet on its blank entry. False when 100 columns are in use.
  bool AddField(int fieldId);
  // Removes the current column; the only left column stays.
  bool RemoveCurrent();
  bool MoveUp();
  bool MoveDown();

  // 0 or the formula error code; shown with `show`.
  int ValidateFormula(const std::string& text, int column, bool show);
  // The formula box left: a valid text makes the current column calculated.
  bool CommitFormula(const std::string& text, bool show = true);
  // The weighting box left: sets or appends the weighting column.
  bool CommitWeightingFormula(const std::string& text, bool show = true);
  // The first calculated column whose formula is refused, if any.
  std::optional<Refusal> ValidateAll();
  // The message OK shows for a refusal.
  std::string RefusalMessage(const Refusal& refusal) const;

  // The "Columns.txt" report text (CR LF line ends).
  std::string Report(const std::string& applicationName);

  // Copies the columns, counts, total line and fonts into the settings.
  void ApplyTo(BarchartSettings& settings) const;

  // Which list the dialog shows: its blank entry and the sheet that grows.
  bool rightShown = false;
  bool showTotalLine = false;
  StoredFont headingFont;
  StoredFont totalFont;
  ColourRef totalColour = 0;

 private:
  void Renumber(bool insert, int number);
  // The current column changes places with `other`; references follow.
  void ExchangeWith(int other);

  CBrenmoDoc* document_;
  CTaskFields& fields_;
  std::array<ColumnDef, kCapacity> columns_;
  int leftCount_ = 1;
  int rightCount_ = 0;
  int current_ = 0;
};

}  // namespace quel
