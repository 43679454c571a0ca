#pragma once
// The Plan menu's Level Resources and Set Data Date commands on the plan.
// The dialogs come from the caller: the Qt windows in the program, scripted
// answers in tests.
#include <functional>

namespace quel {

class CBrenmoDoc;
class CProgressUpdate;
class CTimeNow;
class CUndoTimeNow;
class ILevellingProgress;
class PlanLevelModel;

inline constexpr int kSetDataDateCommand = 33052;
inline constexpr int kLevelResourcesCommand = 33054;

// Shows the dialog; true when it closed with OK (having written the model
// into the plan).
using PlanLevelDialog = std::function<bool(PlanLevelModel& model)>;
// Shows the data date dialog; true once OK set the plan's data date.
using SetDataDateDialog = std::function<bool(CTimeNow& dialog)>;

// The options dialog in Level Now mode, then one levelling run with the
// window (null: none), reset first when the plan asks. The run is one undo
// step, kept only when it moved something. False on Cancel.
bool RunLevelResources(CBrenmoDoc& plan, const PlanLevelDialog& dialog, ILevellingProgress* window);

// The data date dialog (with the progress update dialog when it asks for
// one), then interim dates reached by the new data date become actual
// dates. One undo step "set Data Date", kept when the date moved or a task
// changed. False on Cancel.
bool RunSetDataDate(CBrenmoDoc& plan, const SetDataDateDialog& dialog,
                    const std::function<bool(CProgressUpdate& dialog)>& progressDialog = {});

// Turns the task's interim dates that lie before the data date into actual
// dates; true when it changed the task, which then has a record in `undo`
// (may be null).
bool ApplyInterimDates(CBrenmoDoc& plan, int task, int dataDate, CUndoTimeNow* undo = nullptr);

}  // namespace quel
