#pragma once
// The plan as the Gantt view's cells read it from a document and the
// view's task list.
#include "views/barchart/barchart_cells.h"
#include "views/barchart/geometry/barchart_rows.h"
#include "views/barchart/geometry/free_text_placement.h"

namespace quel {

class CBrenmoDoc;
class CTaskList;

class DocumentCellPlan final : public BarchartCellPlan, public TaskIdLookup, public FreeTextTasks {
 public:
  // Both must outlive the plan.
  DocumentCellPlan(CBrenmoDoc& document, CTaskList& taskList) : document_(document), taskList_(taskList) {}

  const CTask& Task(int index) const override;
  int TaskIndex(const CTask& task) const override;
  int ListCount() const override;
  int ListTaskAt(int position) const override;
  bool PassesFilter(int task) const override;
  bool FilterShowsParents() const override;
  bool IsSheetRestricted(const CTask& task) const override;
  int CellSetting(const CTask& task) const override;
  std::string FieldText(int field, const CTask& task, int format, int decimals, bool hideZeros, bool force,
                        int extra) const override;
  double NumericField(int field, const CTask& task) const override;
  int NumericKind(int field) const override;
  std::string FormatNumber(double value, int format, int decimals) const override;
  double ParseNumber(std::string_view text) const override;
  std::string FormatDuration(int subUnits) const override;
  std::string FormatDate(int date) const override;
  void SetStatusText(const std::string& text) const override;

  bool FindTaskIndexById(std::string_view id, int& index) const override;
  int TaskCount() const override;
  void ReportEditError(int code) const override;

 private:
  CBrenmoDoc& document_;
  CTaskList& taskList_;
};

// The view's filter has criteria and is switched on.
bool IsFilterInForce(CTaskList& taskList);

}  // namespace quel
