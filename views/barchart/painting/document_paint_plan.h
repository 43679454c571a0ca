/*
 * Declares the plan that the painter reads through its abstract interface, backed by a live
 * document and the view's rows. It copies no plan data: each call goes back to the document, rows,
 * task list or cells, so a change to them shows in the next answer. The filter flag is the
 * exception, being fixed when the plan is built.
 */
#pragma once
// The plan as the Gantt painter reads it from a document and the view's
// rows.
#include "views/barchart/painting/barchart_paint_plan.h"

namespace quel {

// Forward declarations are enough because the class holds these types only by reference or
// pointer.
class BarchartCells;
class BarchartRows;
class CBrenmoDoc;
class CTaskList;

// Every method is const and the document is held const, so painting through this class cannot
// change the document by way of it.
class DocumentPaintPlan final : public BarchartPaintPlan {
 public:
  // All must outlive the plan; without cells a cell shows its field's
  // text and no totals.
  DocumentPaintPlan(const CBrenmoDoc& document, const BarchartRows& rows, const CTaskList* taskList,
                    BarchartCells* cells = nullptr, bool filterInForce = false)
      : document_(document), rows_(rows), taskList_(taskList), cells_(cells), filterInForce_(filterInForce) {}

  int RowCount() const override;
  // Gives -1 for a row without a usable task; test for it before calling Task.
  int TaskIndexAtRow(int row) const override;
  int RowOfTask(int task) const override;
  const CTask& Task(int index) const override;
  int DataDate() const override;
  bool RetainedLogic() const override;
  int CriticalityMethod() const override;
  int CriticalFloat() const override;
  int VeryCriticalFloat() const override;
  int SplitStart(int task, int i) const override;
  int SplitFinish(int task, int i) const override;
  double PercentPoint(int a, int b, const CTask& task, double percent) const override;
  int WorkingDuration(const CTask& task, int a, int b) const override;
  int AddWorkingPeriods(const CTask& task, int t, int n) const override;
  int StartFloatDate(const CTask& task) const override;
  bool ShowsFloatAndProgress(const CTask& task) const override;
  int StartField(const CTask& task) const override;
  int FinishField(const CTask& task) const override;
  TaskRowLines RowLines(const CTask& task) const override;
  TaskSheetColours SheetColours(const CTask& task) const override;
  int RollUpMode(const CTask& task) const override;
  int ShowsChildLinks(const CTask& task) const override;
  int TaskCount() const override;
  int ChildCount(int summary) const override;
  // Children are numbered from 0 up to ChildCount less one.
  int Child(int summary, int i) const override;
  bool HasMonitorEntry(int monitor) const override;
  bool MonitorWatches(int monitor, int task) const override;
  int ParentIndex(int task) const override;
  bool IsCollapsed(int task) const override;
  bool FilterInForce() const override;
  std::string CellText(int field, const CTask& task, int column) const override;
  std::string FormatNumber(double value, int format, int decimals) const override;
  double ParseNumber(const std::string& text) const override;
  double ColumnTotal(int column) const override;
  int SuccessorLinkCount(int task) const override;
  // Valid only for indexes below SuccessorLinkCount, which also checks the link block.
  const CLink& SuccessorLink(int task, int i) const override;
  int PredecessorLinkCount(int task) const override;
  const CLink& PredecessorLink(int task, int i) const override;
  ColourRef LinkCategoryColour(int category) const override;
  // A negative result means there is no probability to show.
  double BranchProbability(int task, int other) const override;
  int CalendarLength() const override;
  void TaskCalendars(const CTask& task, std::vector<int>& calendars) const override;
  const CalendarBitmap* CalendarBits(int calendar) const override;
  bool IsExceptionPeriod(int calendar, int period) const override;
  int AddWorkingSubUnits(const CTask& task, int t, int n) const override;
  bool DurationRisk(const CTask& task, DurationRiskShape& shape) const override;
  bool ExistencePercent(const CTask& task, double& percent) const override;
  bool IsIgnored(int task) const override;
  int FieldId(const CFieldName& name) const override;
  int TaskDateField(int field, const CTask& task) const override;
  bool IsFinishDateField(int field) const override;
  bool CustomBarApplies(const CCustomBars& bar, const CTask& task) const override;

 private:
  const CBrenmoDoc& document_;
  const BarchartRows& rows_;
  // May be null, in which case no task is collapsed.
  const CTaskList* taskList_;
  // May be null. It is not a pointer to const, so the const methods here can still call cell
  // methods that change the cells' own state.
  BarchartCells* cells_;
  // A snapshot: a filter set or cleared later needs a new plan.
  bool filterInForce_;
};

}  // namespace quel
