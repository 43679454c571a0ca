#pragma once
// The spreadsheet program's object model as its callers use it, over our
// workbook model: an application with its workbooks, their sheets and the
// ranges of cells, under the members' own names (`Workbooks.Open`,
// `Sheets.Add`, `Cells`, `range`, `Value`, `NumberFormat`, `Interior`,
// ...). Nothing runs beside the program: files are written and read here,
// and a visible application hands each workbook it shows to the desktop
// (ShellPort::OpenDocument).
//
// Ranges, sheets and their parts are small handles, valid while their
// workbook is open. Indexes are 1-based as the callers count.
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/text/user_locale.h"
#include "platform/spreadsheet/workbook.h"

namespace quel {

class ShellPort;
class ExcelApplication;
class ExcelWorkbook;

// The numbers the callers pass for line styles, weights, alignments,
// validation and condition kinds.
inline constexpr int xlContinuous = 1;
inline constexpr int xlDash = -4115;
inline constexpr int xlDot = -4118;
inline constexpr int xlDouble = -4119;
inline constexpr int xlLineStyleNone = -4142;
inline constexpr int xlThin = 2;
inline constexpr int xlMedium = -4138;
inline constexpr int xlThick = 4;
inline constexpr int xlEdgeLeft = 7;
inline constexpr int xlEdgeTop = 8;
inline constexpr int xlEdgeBottom = 9;
inline constexpr int xlEdgeRight = 10;
inline constexpr int xlInsideVertical = 11;
inline constexpr int xlInsideHorizontal = 12;
inline constexpr int xlLeft = -4131;
inline constexpr int xlCenter = -4108;
inline constexpr int xlBottom = -4107;
inline constexpr int xlTop = -4160;
inline constexpr int xlRight = -4152;
inline constexpr int xlValidateList = 3;
inline constexpr int xlValidAlertStop = 1;
inline constexpr int xlBetween = 1;
inline constexpr int xlCellValue = 1;
inline constexpr int xlEqual = 3;
inline constexpr int xlLess = 6;
inline constexpr int xlGreaterEqual = 7;
inline constexpr int xlSummaryAbove = 0;
inline constexpr int xlSummaryBelow = 1;
inline constexpr int xlSolid = 1;
inline constexpr int xlAutomatic = -4105;
inline constexpr int xlCalculationAutomatic = -4105;
inline constexpr int xlCalculationManual = -4135;
inline constexpr int xlMaximized = -4137;
inline constexpr int xlNormal = -4143;
inline constexpr int xlMinimized = -4140;
inline constexpr int xlSheetVisible = -1;
inline constexpr int xlSheetHidden = 0;

class ExcelInterior;
class ExcelFont;
class ExcelBorder;
class ExcelValidation;
class ExcelFormatConditions;
class ExcelColumns;
class ExcelCharacters;
class ExcelNames;
class ExcelWorksheet;

class ExcelRange {
 public:
  ExcelRange(ExcelWorkbook& book, Sheet& sheet, const CellRange& range) : book_(&book), sheet_(&sheet), range_(range) {}

  const CellRange& Area() const { return range_; }
  // The sheet the range is on.
  ExcelWorksheet Worksheet() const;
  // The first cell's row and column, counted from 1.
  std::uint32_t Row() const { return range_.first.row + 1; }
  std::uint32_t Column() const { return range_.first.column + 1; }
  // The first cell's value.
  CellValue Value() const;
  // A text as a user would type it (see InterpretEnteredText), into every
  // cell of the range.
  void SetValue(std::string_view text);
  void SetValue(const CellValue& value);
  std::string NumberFormat() const;
  void SetNumberFormat(const std::string& code);

  ExcelInterior Interior() const;
  ExcelFont Font() const;
  // One edge (xlEdgeLeft ... xlInsideHorizontal), or every edge of every
  // cell with 0.
  ExcelBorder Borders(int index = 0) const;
  ExcelValidation Validation() const;
  ExcelFormatConditions FormatConditions() const;
  ExcelColumns Columns() const;
  bool MergeCells() const;
  void SetMergeCells(bool merge);
  void SetHorizontalAlignment(int alignment);
  // xlTop, xlCenter or xlBottom.
  void SetVerticalAlignment(int alignment);
  void SetWrapText(bool wrap);
  // Characters of the first cell's text, from `start` (1-based) for
  // `length`, counted as the program counts characters.
  ExcelCharacters Characters(int start, int length) const;
  void SetColumnWidth(double width);
  void SetRowHeight(double points);
  // A formula in the R1C1 form, into every cell of the range, each cell's
  // relative references counted from itself; kept in the A1 form. False,
  // with the last error, for a reference outside the sheet.
  bool SetFormulaR1C1(std::string_view formula);
  // The range's rows become one level deeper in the sheet's outline (as
  // far as the eighth level).
  void Group();
  // Fails, with the application's last error, when the sheet is not the
  // active sheet of its workbook.
  bool Select();

 private:
  friend class ExcelInterior;
  friend class ExcelFont;
  friend class ExcelBorder;
  friend class ExcelValidation;
  friend class ExcelFormatConditions;
  friend class ExcelFormatCondition;
  friend class ExcelColumns;
  friend class ExcelCharacters;
  // Applies the change to the style of every cell of the range: cell by
  // cell for a small range, as one block format for a large one.
  template <typename Change>
  void ChangeStyle(Change change);
  const CellStyle& FirstStyle() const;

  ExcelWorkbook* book_;
  Sheet* sheet_;
  CellRange range_;
};

class ExcelInterior {
 public:
  explicit ExcelInterior(ExcelRange range) : range_(range) {}
  int ColorIndex() const;
  void SetColorIndex(int index);
  // Red-green-blue as 0x00BBGGRR; kNoRgbColour when none is set.
  int Color() const;
  void SetColor(int bgr);

 private:
  ExcelRange range_;
};

class ExcelFont {
 public:
  explicit ExcelFont(ExcelRange range) : range_(range) {}
  bool Bold() const;
  void SetBold(bool bold);
  void SetItalic(bool italic);
  void SetColorIndex(int index);
  void SetColor(int bgr);
  double Size() const;
  void SetSize(double points);
  std::string Name() const;
  void SetName(const std::string& name);

 private:
  ExcelRange range_;
};

class ExcelBorder {
 public:
  ExcelBorder(ExcelRange range, int index) : range_(range), index_(index) {}
  void SetLineStyle(int style);
  void SetWeight(int weight);
  // The colour of the edges drawn in the range, as 0x00BBGGRR.
  void SetColor(int bgr);

 private:
  void Apply();
  ExcelRange range_;
  int index_;
  int lineStyle_ = xlContinuous;
  int weight_ = xlThin;
};

// A run of characters of one cell, whose boldness differs from the rest.
class ExcelCharacters {
 public:
  ExcelCharacters(ExcelRange range, int start, int length) : range_(range), start_(start), length_(length) {}
  void SetBold(bool bold);
  // As the object model reaches it: Characters(...).Font.Bold.
  ExcelCharacters& Font() { return *this; }

 private:
  ExcelRange range_;
  int start_;
  int length_;
};

class ExcelValidation {
 public:
  explicit ExcelValidation(ExcelRange range) : range_(range) {}
  // A list validation: `formula1` is "a,b,c", or "=Options!$A$1:$A$9" for
  // the choices held in those cells. Other kinds are refused.
  bool Add(int type, int alertStyle, int operatorKind, std::string_view formula1);
  void Delete();
  // Of the list validation of exactly this range: off, other input is taken
  // without a word, and no input message shows.
  void SetShowError(bool shown);
  void SetShowInput(bool shown);

 private:
  ListValidation* Held();
  ExcelRange range_;
};

class ExcelFormatCondition {
 public:
  ExcelFormatCondition(ExcelRange range, std::size_t index) : range_(range), index_(index) {}
  void SetInteriorColorIndex(int index);

 private:
  ExcelRange range_;
  std::size_t index_;
};

class ExcelFormatConditions {
 public:
  explicit ExcelFormatConditions(ExcelRange range) : range_(range) {}
  // "cell equals text": `formula1` is "=\"Threat\"" or "\"Threat\""; or
  // "cell less than" (xlLess) and "cell at least" (xlGreaterEqual) a number
  // ("0.000001"). Other kinds are refused (none, with the last error).
  std::unique_ptr<ExcelFormatCondition> Add(int type, int operatorKind, std::string_view formula1);
  void Delete();

 private:
  ExcelRange range_;
};

class ExcelColumns {
 public:
  explicit ExcelColumns(ExcelRange range) : range_(range) {}
  void AutoFit();

 private:
  ExcelRange range_;
};

// The sheet's outline settings (`Outline.AutomaticStyles`, `SummaryRow`,
// `SummaryColumn`).
class ExcelOutline {
 public:
  explicit ExcelOutline(Sheet& sheet) : sheet_(&sheet) {}
  void SetAutomaticStyles(bool on);
  // xlSummaryAbove or xlSummaryBelow.
  void SetSummaryRow(int place);
  // xlRight, or anything else for left.
  void SetSummaryColumn(int place);

 private:
  Sheet* sheet_;
};

class ExcelButton {
 public:
  ExcelButton(Sheet& sheet, std::size_t index) : sheet_(&sheet), index_(index) {}
  // The name of the macro the button runs.
  void SetOnAction(std::string_view macro);
  void SetCaption(std::string_view caption);
  const SheetButton& Model() const { return sheet_->Buttons().at(index_); }

 private:
  Sheet* sheet_;
  std::size_t index_;
};

class ExcelButtons {
 public:
  explicit ExcelButtons(Sheet& sheet) : sheet_(&sheet) {}
  // A button at left, top, of width and height, all in points.
  ExcelButton Add(double left, double top, double width, double height);
  int Count() const { return static_cast<int>(sheet_->Buttons().size()); }

 private:
  Sheet* sheet_;
};

class ExcelWorksheet {
 public:
  ExcelWorksheet(ExcelWorkbook& book, Sheet& sheet) : book_(&book), sheet_(&sheet) {}

  const std::string& Name() const { return sheet_->Name(); }
  // False with the last error for a name the program refuses (empty, over
  // 31 characters, one of : \ / ? * [ ], or another sheet's).
  bool SetName(std::string_view name);
  int Visible() const { return sheet_->Hidden() ? xlSheetHidden : xlSheetVisible; }
  // Hiding the last visible sheet fails.
  bool SetVisible(int visible);
  ExcelRange Cells(std::uint32_t row, std::uint32_t column);
  // "A1" or "A1:C3"; none for a malformed reference.
  std::unique_ptr<ExcelRange> range(std::string_view reference);
  ExcelRange Rows(std::uint32_t row);
  ExcelOutline Outline() { return ExcelOutline(*sheet_); }
  ExcelButtons Buttons() { return ExcelButtons(*sheet_); }
  // Makes the sheet the active sheet of its workbook.
  bool Select();
  bool Activate() { return Select(); }
  Sheet& Model() { return *sheet_; }

 private:
  ExcelWorkbook* book_;
  Sheet* sheet_;
};

class ExcelSheets {
 public:
  explicit ExcelSheets(ExcelWorkbook& book) : book_(book) {}
  int Count() const;
  // A new sheet before the active one, which it becomes.
  ExcelWorksheet Add();
  // By 1-based index or by name; none when absent.
  std::unique_ptr<ExcelWorksheet> Item(int index);
  std::unique_ptr<ExcelWorksheet> Item(std::string_view name);

 private:
  ExcelWorkbook& book_;
};

// One name of a workbook and the cells it refers to.
class ExcelName {
 public:
  ExcelName(ExcelWorkbook& book, const DefinedName& name) : book_(&book), name_(name) {}
  const std::string& Name() const { return name_.name; }
  // "'Cost Estimate'!$B$4", without the "=".
  const std::string& RefersTo() const { return name_.formula; }
  // The range of the sheet named in the reference; none, with the last
  // error, when the name refers to no single range of a sheet of the
  // workbook.
  std::unique_ptr<ExcelRange> RefersToRange() const;

 private:
  ExcelWorkbook* book_;
  DefinedName name_;
};

class ExcelNames {
 public:
  explicit ExcelNames(ExcelWorkbook& book) : book_(&book) {}
  int Count() const;
  // Without regard to case; none when the workbook has no such name.
  std::unique_ptr<ExcelName> Item(std::string_view name);
  // A name for the reference given in the R1C1 form ("='Sheet'!R3C2",
  // absolute); a name of the same spelling is replaced. False, with the
  // last error, for an empty name or a reference the form cannot give.
  bool Add(std::string_view name, std::string_view refersToR1C1);

 private:
  ExcelWorkbook* book_;
};

class ExcelWorkbook {
 public:
  ExcelWorkbook(ExcelApplication& application, std::string name, Workbook model, std::filesystem::path file);

  ExcelSheets Sheets() { return ExcelSheets(*this); }
  ExcelNames Names() { return ExcelNames(*this); }
  ExcelSheets Worksheets() { return ExcelSheets(*this); }
  const std::string& Name() const { return name_; }
  const std::filesystem::path& FullName() const { return file_; }
  bool SaveAs(const std::filesystem::path& file);
  // Saves to the workbook's file; fails when it has none yet.
  bool save();
  // Saving changes first when asked; the workbook then leaves the
  // application's list. Without saving the file is not touched.
  bool Close(bool saveChanges = false);

  Workbook& Model() { return model_; }
  ExcelApplication& Application() { return application_; }
  void MarkChanged() { changed_ = true; }
  bool Changed() const { return changed_; }

 private:
  ExcelApplication& application_;
  std::string name_;
  Workbook model_;
  std::filesystem::path file_;
  bool changed_ = false;
};

// The application's window onto its active workbook.
class ExcelWindow {
 public:
  explicit ExcelWindow(ExcelApplication& application) : application_(application) {}
  // Of the active sheet of the active workbook; nothing without one.
  bool DisplayGridlines() const;
  void SetDisplayGridlines(bool shown);
  // Freezes the panes above and left of the selection's first cell; off
  // unfreezes them.
  void SetFreezePanes(bool frozen);
  int Zoom() const;
  // 10 to 400 percent.
  void SetZoom(int percent);

 private:
  Sheet* ActiveSheet() const;
  ExcelApplication& application_;
};

class ExcelWorkbooks {
 public:
  explicit ExcelWorkbooks(ExcelApplication& application) : application_(application) {}
  // None, with the last error, for a file that cannot be read.
  ExcelWorkbook* Open(const std::filesystem::path& file);
  // A new workbook of one sheet.
  ExcelWorkbook& Add();
  int Count() const { return static_cast<int>(books_.size()); }
  ExcelWorkbook* Item(int index);
  void Remove(ExcelWorkbook& book);
  std::vector<std::unique_ptr<ExcelWorkbook>>& All() { return books_; }

 private:
  ExcelApplication& application_;
  std::vector<std::unique_ptr<ExcelWorkbook>> books_;
  int added_ = 0;
};

class ExcelApplication {
 public:
  ExcelApplication(ShellPort& shell, UserLocale locale);
  ExcelApplication(const ExcelApplication&) = delete;
  ExcelApplication& operator=(const ExcelApplication&) = delete;

  ExcelWorkbooks& Workbooks() { return workbooks_; }
  ExcelWorkbook* ActiveWorkbook();
  ExcelWindow ActiveWindow() { return ExcelWindow(*this); }
  // The active workbook's names; none without a workbook.
  std::unique_ptr<ExcelNames> Names();
  // The active workbook's selection on its active sheet; none without a
  // workbook.
  std::unique_ptr<ExcelRange> Selection();

  bool Visible() const { return visible_; }
  // Showing hands every open workbook to the desktop: its file when saved,
  // else a copy saved to a temporary file of the user's.
  void SetVisible(bool visible);
  bool ScreenUpdating() const { return screenUpdating_; }
  void SetScreenUpdating(bool on) { screenUpdating_ = on; }
  int Calculation() const { return calculation_; }
  void SetCalculation(int mode) { calculation_ = mode; }
  bool EnableEvents() const { return enableEvents_; }
  void SetEnableEvents(bool on) { enableEvents_ = on; }
  int WindowState() const { return windowState_; }
  void SetWindowState(int state) { windowState_ = state; }
  // Closes every workbook without saving.
  void Quit();

  const std::string& LastError() const { return lastError_; }
  void SetLastError(std::string error) { lastError_ = std::move(error); }
  const UserLocale& Locale() const { return locale_; }
  // Hands a saved workbook to the desktop when the application is visible.
  void ShowSaved(const std::filesystem::path& file);

 private:
  void ShowWorkbook(ExcelWorkbook& book);

  ShellPort& shell_;
  UserLocale locale_;
  ExcelWorkbooks workbooks_;
  bool visible_ = false;
  bool screenUpdating_ = true;
  int calculation_ = xlCalculationAutomatic;
  bool enableEvents_ = true;
  int windowState_ = xlNormal;
  std::string lastError_;
};

// Creates the application the callers drive; a factory that gives none
// stands for a machine without the spreadsheet program, so the callers'
// "not installed" messages stay reachable.
class ExcelFactory {
 public:
  virtual ~ExcelFactory() = default;
  virtual std::unique_ptr<ExcelApplication> CreateExcelApplication() = 0;
};

class WorkbookExcelFactory final : public ExcelFactory {
 public:
  WorkbookExcelFactory(ShellPort& shell, UserLocale locale) : shell_(shell), locale_(std::move(locale)) {}
  std::unique_ptr<ExcelApplication> CreateExcelApplication() override {
    return std::make_unique<ExcelApplication>(shell_, locale_);
  }

 private:
  ShellPort& shell_;
  UserLocale locale_;
};

class MissingExcelFactory final : public ExcelFactory {
 public:
  std::unique_ptr<ExcelApplication> CreateExcelApplication() override { return nullptr; }
};

}  // namespace quel
