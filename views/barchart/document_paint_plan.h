/*
 * Declares the painter's view of the plan, answering from a document and the view's rows, both
 * held by const reference. Rows and task indexes are separate numberings: TaskIndexAtRow leads
 * from a row to the index that Task expects.
 */
#pragma once
// The plan as the Gantt painter reads it from a document and the view's
// rows.
#include "views/barchart/barchart_paint_plan.h"

namespace quel {

// Forward declarations are enough, since the class stores only references to these two.
class BarchartRows;
class CBrenmoDoc;

class DocumentPaintPlan final : public BarchartPaintPlan {
 public:
  // Both must outlive the plan.
  DocumentPaintPlan(const CBrenmoDoc& document, const BarchartRows& rows) : document_(document), rows_(rows) {}

  int RowCount() const override;
  int TaskIndexAtRow(int row) const override;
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
  std::string CellText(int field, const CTask& task) const override;

 private:
  // Reference members are bound once, so a plan cannot be assigned or pointed at another document;
  // a different document needs a new plan.
  const CBrenmoDoc& document_;
  const BarchartRows& rows_;
};

}  // namespace quel
