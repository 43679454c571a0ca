#pragma once
// The Gantt chart pane as an automation object, and its task list. Both
// are bound to their view by a view handle and fail with their validity
// error (6720, 6480) once the pane is no view of the plan's windows. Each
// member reports only its own failure.
#include "automation/views/view_handles.h"
#include "quellarion8_stubs.h"

namespace quel {

class AutomationHost;

class CCOMGanttChart final : public GanttChartStub, public CGhostViewBase {
 public:
  static Ref<CCOMGanttChart> Create(AutomationHost& host, PlanDocumentRef plan, const CViewBase& view);

  HRESULT get_TaskList(Ref<Dispatch>* result) override;
  HRESULT PrintGanttChart() override;
  HRESULT GetCellText(std::int32_t RowNumber, std::int32_t ColumnNumber, std::string* result) override;
  HRESULT GetActiveCell(std::int32_t* RowNumber, std::int32_t* ColumnNumber) override;
  HRESULT SetActiveCell(std::int32_t RowNumber, std::int32_t ColumnNumber) override;
  HRESULT GetTaskRow(const std::string& TaskID, std::int32_t* result) override;
  HRESULT SetSelection(std::int32_t RowNumber, std::int32_t ColumnNumber, std::int16_t KeepPreviousSelection) override;

 protected:
  bool IsModalFormShowing() const override;
  bool IsObjectValid() const override { return IsValid(); }

 private:
  explicit CCOMGanttChart(AutomationHost& host) : m_host(host) {}
  HRESULT Refused();

  AutomationHost& m_host;
};

class CCOMTaskList final : public TaskListStub, public CGhostViewBase {
 public:
  static Ref<CCOMTaskList> Create(AutomationHost& host, const CGhostViewBase& view);

  HRESULT get_Tasks(Ref<Dispatch>* result) override;
  HRESULT ApplyFilterAndSort() override;

 protected:
  bool IsModalFormShowing() const override;
  bool IsObjectValid() const override { return IsValid(); }

 private:
  explicit CCOMTaskList(AutomationHost& host) : m_host(host) {}

  AutomationHost& m_host;
};

}  // namespace quel
