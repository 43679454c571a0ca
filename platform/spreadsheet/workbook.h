#pragma once
// A workbook in memory: sheets of typed cells with styles, merges, list
// validations, conditional fills, widths, heights, panes and names. Cells are
// kept compactly: per row, the cells sorted by column, each a column, a style
// id, a type and a number or a text id of the workbook's string pool. A
// format given to a block of empty cells is one rectangle, never one record
// per cell.
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/spreadsheet/cell_reference.h"
#include "platform/spreadsheet/cell_style.h"
#include "platform/spreadsheet/string_pool.h"

namespace quel {

enum class CellType : std::uint8_t { Empty, Text, Number, Date, Boolean, Error, Formula, RichText };

// Dates are serials of the 1900 system (days since 1899-12-30), as
// `OleDateTime` keeps them, whatever system a file read used.
struct CellValue {
  CellType type = CellType::Empty;
  double number = 0.0;  // Number, Date, Boolean (1 or 0)
  std::string text;     // Text, Error ("#DIV/0!"), Formula (A1 text without "="), RichText (the runs joined)

  static CellValue OfText(std::string_view text) { return {CellType::Text, 0.0, std::string(text)}; }
  static CellValue OfNumber(double number) { return {CellType::Number, number, {}}; }
  static CellValue OfDate(double serial) { return {CellType::Date, serial, {}}; }
  static CellValue OfBoolean(bool value) { return {CellType::Boolean, value ? 1.0 : 0.0, {}}; }
  static CellValue OfError(std::string_view code) { return {CellType::Error, 0.0, std::string(code)}; }
  // A formula the spreadsheet program computes; we never evaluate it.
  static CellValue OfFormula(std::string_view a1) { return {CellType::Formula, 0.0, std::string(a1)}; }
  friend bool operator==(const CellValue&, const CellValue&) = default;
};

// "Text \"ab\"", "Number 2.5": for test messages and logs.
std::string DescribeCellValue(const CellValue& value);

struct RichTextRun {
  std::string text;
  bool bold = false;
  bool italic = false;
  int colourIndex = kNoPaletteColour;
};

struct StoredCell {
  std::uint32_t column = 0;
  std::uint32_t style = kDefaultStyle;
  // Number, Date or Boolean: `number`; Text, Error, Formula: a pool id;
  // RichText: an index of the sheet's rich texts.
  union {
    double number;
    std::uint32_t id;
  };
  CellType type = CellType::Empty;
  StoredCell() : number(0.0) {}
};

struct SheetRow {
  std::uint32_t row = 0;
  double height = 0.0;  // points; 0 is the default
  std::uint8_t outlineLevel = 0;
  bool hidden = false;
  std::vector<StoredCell> cells;  // sorted by column
};

struct BlockFormat {
  CellRange range;
  std::uint32_t style = kDefaultStyle;
};

struct ListValidation {
  CellRange range;
  std::vector<std::string> choices;
  // Instead of the choices, the cells they are read from ("Options!$AD$1:$AD$9"),
  // for lists too long for, or holding what cannot go into, a choice list.
  std::string source = {};
  // Off: other input than the choices is taken without a word.
  bool showError = true;
  bool showInput = true;
};

enum class ConditionCriterion : std::uint8_t { EqualText, LessThan, GreaterOrEqual };

// Cells of the range equal to the text get the fill; or, by the criterion,
// cells whose number is less than, or at least, the value the text holds
// ("0.000001").
struct ConditionalFill {
  CellRange range;
  std::string text;
  int fillIndex = kNoPaletteColour;
  ConditionCriterion criterion = ConditionCriterion::EqualText;
};

// How grouped rows and columns show their summary: the outline symbol below
// or above the detail rows, right or left of the detail columns.
struct OutlineSettings {
  bool summaryRowsBelow = true;
  bool summaryColumnsRight = true;
  bool automaticStyles = false;
  friend bool operator==(const OutlineSettings&, const OutlineSettings&) = default;
};

// A form button drawn over the sheet, in points from the sheet's top left
// corner, running the workbook's macro of that name when pressed.
struct SheetButton {
  double left = 0.0;
  double top = 0.0;
  double width = 0.0;
  double height = 0.0;
  std::string caption;
  std::string macro;
};

struct DefinedName {
  std::string name;
  std::string formula;  // "Sheet1!$A$1:$B$2"
};

class Sheet {
 public:
  Sheet(StringPool& strings, std::string name) : strings_(&strings), name_(std::move(name)) {}

  const std::string& Name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  bool Hidden() const { return hidden_; }
  void SetHidden(bool hidden) { hidden_ = hidden; }
  // The workbook's texts, which the sheet's cells refer to by id.
  StringPool& Strings() { return *strings_; }
  const StringPool& Strings() const { return *strings_; }

  void SetValue(std::uint32_t row, std::uint32_t column, const CellValue& value);
  void SetRichText(std::uint32_t row, std::uint32_t column, std::vector<RichTextRun> runs);
  void SetCellStyle(std::uint32_t row, std::uint32_t column, std::uint32_t style);
  // Takes the cells of a row at once (a reader's way): each cell as it
  // comes, the last of a column winning; a row past the last one keeps
  // exactly its cells' room.
  void AdoptRow(std::uint32_t row, std::vector<StoredCell>& cells);
  // Removes value and style of the cell.
  void ClearCell(std::uint32_t row, std::uint32_t column);
  CellValue Value(std::uint32_t row, std::uint32_t column) const;
  // The cell's own style, else that of the last block holding it.
  std::uint32_t StyleAt(std::uint32_t row, std::uint32_t column) const;
  // The style of the last block holding the cell, whatever its own.
  std::uint32_t BlockStyleAt(std::uint32_t row, std::uint32_t column) const;
  const std::vector<RichTextRun>* RichText(std::uint32_t row, std::uint32_t column) const;
  const std::vector<RichTextRun>& RichTextAt(std::uint32_t index) const { return richTexts_.at(index); }

  void AddBlockFormat(const CellRange& range, std::uint32_t style) { blocks_.push_back({range, style}); }
  const std::vector<BlockFormat>& BlockFormats() const { return blocks_; }

  const std::vector<SheetRow>& Rows() const { return rows_; }
  std::size_t CellCount() const;
  // Bytes the rows and cells take (texts are the pool's).
  std::size_t HeldBytes() const;
  // The range from the first to the last cell holding a value or a style;
  // none for an empty sheet.
  std::optional<CellRange> UsedRange() const;

  void SetRowHeight(std::uint32_t row, double points) { EnsureRow(row).height = points; }
  void SetRowOutline(std::uint32_t row, std::uint8_t level, bool hidden);

  void AddMerge(const CellRange& range) { merges_.push_back(range); }
  // Merges, validations and conditional fills overlapping the range go.
  void RemoveMergesOverlapping(const CellRange& range);
  void RemoveListValidationsOverlapping(const CellRange& range);
  void RemoveConditionalFillsOverlapping(const CellRange& range);
  ConditionalFill& ConditionalFillAt(std::size_t index) { return conditionalFills_.at(index); }
  const std::vector<CellRange>& Merges() const { return merges_; }
  void AddListValidation(ListValidation validation) { validations_.push_back(std::move(validation)); }
  const std::vector<ListValidation>& ListValidations() const { return validations_; }
  // The validation of exactly that range; none when there is none.
  ListValidation* FindListValidation(const CellRange& range);
  void AddConditionalFill(ConditionalFill fill) { conditionalFills_.push_back(std::move(fill)); }
  const std::vector<ConditionalFill>& ConditionalFills() const { return conditionalFills_; }

  // Widths in characters of the default font.
  void SetColumnWidth(std::uint32_t column, double width) { columnWidths_[column] = width; }
  const std::map<std::uint32_t, double>& ColumnWidths() const { return columnWidths_; }
  // Sets the columns' widths from the longest text shown in each.
  void AutoFitColumns(std::uint32_t firstColumn, std::uint32_t lastColumn);

  bool GridlinesHidden() const { return gridlinesHidden_; }
  void SetGridlinesHidden(bool hidden) { gridlinesHidden_ = hidden; }
  // Rows above and columns left of the split stay in view; 0, 0 is none.
  CellPosition FreezePanes() const { return freeze_; }
  void SetFreezePanes(CellPosition split) { freeze_ = split; }
  int Zoom() const { return zoom_; }
  void SetZoom(int percent) { zoom_ = percent; }
  const CellRange& Selection() const { return selection_; }
  void SetSelection(const CellRange& range) { selection_ = range; }
  const OutlineSettings& Outline() const { return outline_; }
  void SetOutline(const OutlineSettings& settings) { outline_ = settings; }
  std::vector<SheetButton>& Buttons() { return buttons_; }
  const std::vector<SheetButton>& Buttons() const { return buttons_; }

 private:
  SheetRow& EnsureRow(std::uint32_t row);
  StoredCell& EnsureCell(std::uint32_t row, std::uint32_t column);
  const StoredCell* FindCell(std::uint32_t row, std::uint32_t column) const;

  StringPool* strings_;
  std::string name_;
  bool hidden_ = false;
  std::vector<SheetRow> rows_;  // sorted by row
  std::vector<std::vector<RichTextRun>> richTexts_;
  std::vector<BlockFormat> blocks_;
  std::vector<CellRange> merges_;
  std::vector<ListValidation> validations_;
  std::vector<ConditionalFill> conditionalFills_;
  std::map<std::uint32_t, double> columnWidths_;
  bool gridlinesHidden_ = false;
  CellPosition freeze_;
  int zoom_ = 100;
  CellRange selection_;
  OutlineSettings outline_;
  std::vector<SheetButton> buttons_;
};

class Workbook {
 public:
  Workbook();
  Workbook(Workbook&&) noexcept;
  Workbook& operator=(Workbook&&) noexcept;
  ~Workbook();

  Sheet& AddSheet(std::string name);
  // Before the sheet at `index` (the end when past it).
  Sheet& InsertSheet(std::size_t index, std::string name);
  std::size_t SheetCount() const { return sheets_.size(); }
  Sheet& SheetAt(std::size_t index) { return *sheets_.at(index); }
  const Sheet& SheetAt(std::size_t index) const { return *sheets_.at(index); }
  // Compared without regard to case, as sheet names are; none when absent.
  Sheet* FindSheet(std::string_view name);
  const Sheet* FindSheet(std::string_view name) const;
  void RemoveSheet(std::size_t index);

  std::size_t ActiveSheet() const { return activeSheet_; }
  void SetActiveSheet(std::size_t index) { activeSheet_ = index; }

  // The id of the style, adding it when new.
  std::uint32_t StyleId(const CellStyle& style);
  const CellStyle& Style(std::uint32_t id) const { return styles_.at(id); }
  std::size_t StyleCount() const { return styles_.size(); }

  StringPool& Strings() { return *strings_; }
  const StringPool& Strings() const { return *strings_; }

  void AddDefinedName(DefinedName name) { definedNames_.push_back(std::move(name)); }
  const std::vector<DefinedName>& DefinedNames() const { return definedNames_; }
  // Compared without regard to case, as names are; none when absent.
  const DefinedName* FindDefinedName(std::string_view name) const;
  // Replaces a name of the same spelling (in any case), else adds it.
  void SetDefinedName(DefinedName name);

 private:
  std::unique_ptr<StringPool> strings_;
  std::vector<std::unique_ptr<Sheet>> sheets_;
  std::vector<CellStyle> styles_;
  std::map<CellStyle, std::uint32_t> styleIds_;
  std::vector<DefinedName> definedNames_;
  std::size_t activeSheet_ = 0;
};

}  // namespace quel
