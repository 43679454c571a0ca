// The Application's row members: SelectTaskField (2068) and SelectTaskRow
// (2045) select a row of the active view (the task sheet shows every task
// in row order), ActiveCell (5033) gives that row's task, UpdateProject
// (611) updates its progress to a date, CalculateAll (2054) recalculates.
#include "exchange/msproject/facade/msp_application.h"
#include "exchange/msproject/facade/msp_project_objects.h"
#include "exchange/msproject/facade/scheduling/msp_task_progress.h"
#include "platform/automation/change_type.h"

namespace quel {
namespace {

// Stands for the cell of one row. It keeps the record it was created with, so selecting another
// row later does not move it.
class MspCellObject final : public MspProjectChild {
 public:
  MspCellObject(Ref<MspApplication> application, std::shared_ptr<MspProjectData> project, int record)
      : MspProjectChild(std::move(application), std::move(project)), record_(record) {}
  const InterfaceInfo& Interface() const override { return MspCellInterfaceInfo(); }

 protected:
  HRESULT Call(const MemberInfo&, std::vector<Variant>&, Variant& result) override {
    // A negative record means the row has no task, and the caller gets an empty value, not an
    // error.
    result = record_ < 0 ? Variant() : Variant::Object(Ref<Dispatch>(new MspTaskObject(application_, project_, record_)));
    return S_OK;
  }

 private:
  int record_;
};

}  // namespace

// Selection and use are separate calls joined by selectedRow_, so a row has to be selected before
// the cell or the progress update can work. Without a project every member fails first.
HRESULT MspApplication::RowMembers(const MemberInfo& member, std::vector<Variant>& args, Variant& result) {
  std::shared_ptr<MspProjectData> project;
  if (const HRESULT hr = NeedProject(project); Failed(hr)) return hr;
  switch (member.id) {
    case 2068:
    case 2045: {
      const long row = ArgumentInteger(args[0], 0);
      // Rows count from 1, and a refused row leaves the earlier selection in place.
      if (row < 1 || row > project->TaskCount()) return Fail(kMspErrorArgument, "The argument value is not valid.");
      selectedRow_ = row;
      result = Variant::Bool(true);
      return S_OK;
    }
    case 5033: {
      // Checked again because the task count may have changed since the row was selected.
      if (selectedRow_ < 1 || selectedRow_ > project->TaskCount()) return Fail(kMspErrorFailed, "No cell is active.");
      result = Variant::Object(Ref<Dispatch>(
          new MspCellObject(Ref<MspApplication>(this), project, project->TaskRecordAt(static_cast<int>(selectedRow_)))));
      return S_OK;
    }
    case 611: {
      Variant date;
      // The date is the second argument and is required; it is checked before the selection, so a
      // bad date is reported first.
      if (!IsGiven(args[1]) || Failed(ChangeType(date, args[1].Deref(), VT_DATE)))
        return Fail(kMspErrorArgument, "The argument value is not valid.");
      // Folds a missing or outdated selection into -1, the same value that marks a row without a
      // task, so one test covers both.
      const int record = selectedRow_ >= 1 && selectedRow_ <= project->TaskCount()
                             ? project->TaskRecordAt(static_cast<int>(selectedRow_))
                             : -1;
      if (record < 0) return Fail(kMspErrorFailed, "No task is selected.");
      UpdateMspTaskProgress(*project, project->TaskRecord(record), date.RealValue());
      result = Variant::Bool(true);
      return S_OK;
    }
    // Any other id routed here recalculates the whole project.
    default:
      RecalculateMspProject(*project);
      result = Variant::Bool(true);
      return S_OK;
  }
}

}  // namespace quel
