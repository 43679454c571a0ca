#pragma once
// The rule grid of the templated quick risk page, without any window: one
// row per rule (which tasks, which distribution, which percentages of the
// remaining duration, which correlation, which note) and an empty row at
// the bottom for the next one. It offers the choices of each column, keeps
// cells read-only until they make sense, normalises typed numbers, fills
// defaults and counts the tasks each rule picks.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "document/risk/quick/quick_risk_template.h"
#include "model/fields/field_name.h"
#include "platform/grid/grid_cell_model.h"

namespace quel {

class CBrenmoDoc;
class PlanNumberFormat;

enum QuickRiskColumn : int {
  kQuickRiskFieldColumn = 0,
  kQuickRiskEqualsColumn = 1,
  kQuickRiskValueColumn = 2,
  kQuickRiskTasksColumn = 3,
  kQuickRiskDistributionColumn = 4,
  kQuickRiskMinColumn = 5,
  kQuickRiskLikelyColumn = 6,
  kQuickRiskMaxColumn = 7,
  kQuickRiskCorrelationColumn = 8,
  kQuickRiskDescriptionColumn = 9,
};

enum QuickRiskFieldKind : int {
  kQuickRiskBySummaryTask = 1000,
  kQuickRiskByUserField = 1001,
  kQuickRiskByFilter = 1002,
};

struct QuickRiskField {
  int kind = kQuickRiskByUserField;
  CFieldName field;
};

// What the grid asks of its page.
enum class QuickRiskGridRequest {
  NewFilter,
  EditFilter,
  DeleteFilter,
  ShowDescription,
  Changed,  // an accepted edit: enable Save... and mark the template changed
};

// The separator between the fixed Field choices and the user fields.
inline constexpr std::string_view kQuickRiskFieldSeparator = "-------------------------";

struct QuickRiskRowDefaults {
  int distribution = 0;  // index into the four distributions
  int minimum = 75;
  int mostLikely = 100;
  int maximum = 125;
};

// "80.7" → "80%", not a number or negative → "error".
std::string NormaliseQuickRiskPercent(std::string_view text, const PlanNumberFormat& numbers);
// Leading whole number: 0 or below → "none", above 100 → "100%".
std::string NormaliseQuickRiskCorrelation(std::string_view text);

class CGridQuickRisk {
 public:
  using RequestHandler = std::function<void(QuickRiskGridRequest)>;
  CGridQuickRisk(CBrenmoDoc& plan, RequestHandler handler = {});
  ~CGridQuickRisk();

  GridCellModel& Cells() { return cells_; }
  const GridCellModel& Cells() const { return cells_; }
  CBrenmoDoc& Plan() { return plan_; }

  // Headers, widths, the lookup tables and one empty row.
  void SetUp(const QuickRiskRowDefaults& defaults);
  void AddEmptyRow();
  // Rows 1 to row count − 2.
  int RuleRowCount() const { return cells_.RowCount() - 2; }

  const QuickRiskField* FindField(std::string_view text) const;
  const std::vector<std::string>& FieldChoices() const { return fieldChoices_; }
  // Type code of a distribution name; -1 for an unknown one.
  int DistributionType(std::string_view name) const;
  const std::vector<std::string>& DistributionChoices() const { return distributionChoices_; }
  // Task of a summary-task text; -1 when none.
  int SummaryTaskOf(std::string_view text) const;
  const std::vector<std::string>& SummaryChoices() const { return summaryChoices_; }

  // The filter table: "<NEW FILTER>" always, with no filter.
  bool HasFilterEntry(std::string_view name) const;
  const QuickRiskFilterEntry* FindFilter(std::string_view name) const;
  // Enters (replacing one of that name) and adds the name to the choices.
  void PutFilter(const std::string& name, QuickRiskFilterEntry entry);
  void RemoveFilter(const std::string& name);
  void ClearFilters();
  // Entries that hold a filter.
  std::vector<const QuickRiskFilterEntry*> Filters() const;
  std::vector<std::string> FilterChoices(std::string_view value) const;
  const std::string& FilterNameInHand() const { return filterInHand_; }

  // Tasks the rule picks; normal tasks only with `normalOnly` (the count),
  // else all matching tasks in plan order (the apply pass checks them).
  std::vector<int> RowTasks(std::string_view field, std::string_view value, bool normalOnly) const;
  // -1 when the Field is unknown.
  int CountRowTasks(int row, std::string_view field, std::string_view value) const;
  static int CollectNormalTasksBelow(const CBrenmoDoc& plan, int task, std::vector<int>& list);

  void HandleField(int row, std::string_view text);
  void HandleValue(int row, std::string_view text);
  void HandleDistribution(int row, std::string_view text);
  void SwapRows(int a, int b);

  // The grid's hooks: an accepted edit (the text is already in the cell);
  // a pick from a drop-down; the focus moving to a cell (gives it its
  // choices).
  bool ValidateEdit(int row, int column, const std::string& edited);
  void PickChoice(int row, int column, const std::string& text);
  void FocusCell(int row, int column);

  // The template's rows into the grid (states restored, counts redone) and
  // back.
  void LoadRows(const std::vector<std::array<std::string, kQuickRiskColumnCount>>& rows);
  std::vector<std::array<std::string, kQuickRiskColumnCount>> Rows() const;

 private:
  void FillDefaults(int row);
  // A filter command picked in a filter row's Value: asked of the page.
  bool FilterRequest(int row, const std::string& text);
  void SetEditable(int row, int column, bool editable);
  void Request(QuickRiskGridRequest request) const;

  CBrenmoDoc& plan_;
  RequestHandler handler_;
  GridCellModel cells_;
  QuickRiskRowDefaults defaults_;
  std::map<std::string, QuickRiskField, std::less<>> fields_;
  std::vector<std::string> fieldChoices_;
  std::map<std::string, int, std::less<>> distributions_;
  std::vector<std::string> distributionChoices_;
  std::map<std::string, int, std::less<>> summaries_;
  std::vector<std::string> summaryChoices_;
  std::map<std::string, std::unique_ptr<QuickRiskFilterEntry>, std::less<>> filters_;
  std::vector<std::string> filterNames_;
  std::string filterInHand_;
  std::string textBeforeEdit_;
};

}  // namespace quel
