#pragma once
// The texts of a Gantt view's sheet cells: which cells a task shows, the
// field texts, the values of calculated columns with their cache, the
// compiling of column formulas, the column totals and a column's best-fit
// width.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>

namespace quel {

class BarchartGeometry;
class BarchartRows;
class BarchartSettings;
class CTask;
class TextMeasurer;

// What the cells read of the plan and the view's task list.
class BarchartCellPlan {
 public:
  virtual ~BarchartCellPlan() = default;
  virtual const CTask& Task(int index) const = 0;
  virtual int TaskIndex(const CTask& task) const = 0;
  // The tasks of the view's list in its order, shown or not.
  virtual int ListCount() const = 0;
  virtual int ListTaskAt(int position) const = 0;
  virtual bool PassesFilter(int task) const = 0;
  virtual bool FilterShowsParents() const = 0;
  // Rows with the risk engine's restriction show only ID, Description and
  // Ignore Task, and are left out of totals.
  virtual bool IsSheetRestricted(const CTask& task) const = 0;
  // 0 the type's default, 1 all cells, 2 text cells without ID, 3 and above
  // text cells with ID.
  virtual int CellSetting(const CTask& task) const = 0;
  virtual std::string FieldText(int field, const CTask& task, int format, int decimals, bool hideZeros, bool force,
                                int extra) const = 0;
  virtual double NumericField(int field, const CTask& task) const = 0;
  // The numeric kind of a field's definition, 0 when it is not numeric.
  virtual int NumericKind(int field) const = 0;
  virtual std::string FormatNumber(double value, int format, int decimals) const = 0;
  virtual double ParseNumber(std::string_view text) const = 0;
  virtual std::string FormatDuration(int subUnits) const = 0;
  virtual std::string FormatDate(int date) const = 0;
  virtual void SetStatusText(const std::string& text) const = 0;
};

// One column's entry for the formula evaluator.
struct CellValue {
  static constexpr std::uint8_t kField = 6;
  static constexpr std::uint8_t kError = 9;
  static constexpr std::uint8_t kCalculated = 10;
  static constexpr std::uint8_t kEmpty = 11;
  static constexpr std::uint8_t kNumber = 2;
  static constexpr std::uint8_t kDuration = 3;
  static constexpr std::uint8_t kDate = 4;
  static constexpr std::uint8_t kText = 5;
  std::uint8_t type = 0;
  // How a result reads: number, duration, date or text.
  std::uint8_t kind = 0;
  double value = 0.0;
};

inline constexpr int kCellColumnCapacity = 100;
using CellValues = std::array<CellValue, kCellColumnCapacity>;
using ColumnTexts = std::array<std::string, kCellColumnCapacity>;

// The formula evaluator of calculated columns.
class ColumnFormulaEvaluator {
 public:
  virtual ~ColumnFormulaEvaluator() = default;
  // False when the formula does not compile.
  virtual bool Compile(const std::string& formula, std::string& compiled, std::string& display) = 0;
  // After a failed compile: names the column (1-based) in the error text.
  virtual void CheckFormula(const std::string& formula, int columnNumber, int columnCount) = 0;
  // Evaluates the column's compiled formula for the task, leaving the result
  // in values[column] and a text result in texts[column].
  virtual void Evaluate(const std::string& compiled, int column, int task, CellValues& values,
                        ColumnTexts& texts) = 0;
};

// Field ids the cells treat specially.
inline constexpr int kFieldUnknown = -1;
inline constexpr int kFieldId = 0;
inline constexpr int kFieldDescription = 2;
inline constexpr int kFieldIgnoreTask = 151;

bool IsSheetTextField(int field);

class BarchartCells {
 public:
  static constexpr int kMaxBestFitWidth = 250;

  BarchartCells(BarchartSettings& settings, const BarchartCellPlan& plan, ColumnFormulaEvaluator& evaluator);

  // The text of a cell; `column` is -1 outside a sheet column.
  std::string GetCellText(int field, const CTask& task, int column, bool force, int extra);
  std::string GetCalculatedCellText(int column, int task);

  // Prepares every column's formula; false when one did not compile.
  bool CompileColumnFormulas();
  // After the plan was recalculated or the columns changed: sized for every
  // task of every calculated column.
  void ClearLabelCache(int taskCount);
  std::size_t CachedLabels() const { return labelCache_.size(); }

  void RecalcTotals();
  double ColumnTotal(int column) const { return columnTotals_.at(static_cast<std::size_t>(column)); }

  // Sets the column's width to fit its headings and texts; the old width
  // (for the undo record) when it changed, else -1.
  int BestFitColumn(int column, const BarchartRows& rows, const BarchartGeometry& geometry,
                    const TextMeasurer& measurer);

 private:
  std::string CalculatedText(int column, int task, int extraDecimals);
  std::string CellText(int field, const CTask& task, int column, bool force, int extra, int extraDecimals);
  void PrepareCellValues();
  CellValue EvaluateColumn(int column, int task);
  double SumPlain(int field) const;
  double SumRollup(int field) const;
  double TotalCalculated(int column);

  BarchartSettings& settings_;
  const BarchartCellPlan& plan_;
  ColumnFormulaEvaluator& evaluator_;
  CellValues cellValues_{};
  ColumnTexts columnTexts_;
  std::array<std::string, kCellColumnCapacity> compiled_;
  std::array<std::string, kCellColumnCapacity> display_;
  std::array<double, kCellColumnCapacity> columnTotals_{};
  // Keyed by task index and column.
  std::unordered_map<std::uint64_t, std::string> labelCache_;
};

}  // namespace quel
