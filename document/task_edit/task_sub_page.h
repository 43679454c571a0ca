#pragma once
// What every page of the task details box shares: the plan and task it
// shows, and the one way its controls write a task field (validated by the
// field setter, one undo step named after the field, the views told).
#include <string>

namespace quel {

class CBrenmoDoc;
class CRisk;
class CTask;

class CTaskSubPage {
 public:
  virtual ~CTaskSubPage() = default;

  // Loads the page from its task; the base has nothing to load.
  virtual void UpdatePage() {}
  // The page's number in the box; -1 for a group.
  virtual int GetPageId() const { return -1; }

  void SetTask(CBrenmoDoc* document, int taskIndex) {
    document_ = document;
    taskIndex_ = taskIndex;
  }
  CBrenmoDoc* GetDocument() const { return document_; }
  int GetTaskIndex() const { return taskIndex_; }
  // Null without a plan or when the index is no longer a task's.
  CTask* GetTask() const;
  // The field's text as the sheet shows it; empty without a task.
  std::string GetFieldText(int fieldId) const;

  // Writes the text into the field. True only when the field changed: an
  // unchanged text records nothing and runs no time analysis; a refused
  // text (the setter reported why, with `report`) records nothing.
  bool CommitFieldText(const std::string& text, int fieldId, bool report = true);
  // A check box's click: "Y" when checked, else empty.
  bool CommitCheckField(bool checked, int fieldId, bool report = true);
  // While a page writes a field: what the plan announces meanwhile is not a
  // reason to reload the pages (a refused text stays in its control; an
  // applied one is announced once the page has reloaded).
  static bool IsWritingField();

  // Risk pages (task_sub_page_risk.cpp): each change is one undo step, the
  // plan is marked modified and the views are refreshed.
  // A risk the page has just created.
  void RecordRiskAdded(const CRisk& risk);
  // Only when the risk's distribution text differs from `textBefore`; true
  // when a step was recorded.
  bool CommitRiskChange(const CRisk& risk, const std::string& textBefore);
  // The risk was switched on or off.
  void RecordRiskOnToggle(const CRisk& risk);
  // "On" of a risk page: switches the risk on or off, or gives the task the
  // risk `add` makes; each one step. Refused, with the message, while a risk
  // analysis runs.
  bool ToggleRiskOn(CRisk* risk, CRisk* (CBrenmoDoc::*add)(int task));
  // The notes typed for the risk: no undo step, but the plan is modified.
  void SetRiskNotes(CRisk* risk, const std::string& notes);
  // Tells the plan's views of a change the page already shows (a keystroke's
  // value): the box does not reload its pages for it.
  void UpdateViewsShown(int hint);

 protected:
  CTaskSubPage() = default;
  CTaskSubPage(const CTaskSubPage&) = default;
  CTaskSubPage& operator=(const CTaskSubPage&) = default;

 private:
  CBrenmoDoc* document_ = nullptr;
  int taskIndex_ = -1;
};

}  // namespace quel
