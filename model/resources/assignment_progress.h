#pragma once
// How an assignment's quantities follow its task's progress: the remaining
// and earned quantity by the assignment's loading after a time analysis,
// and the loaded amount derived back from a remaining quantity typed in.
namespace quel {

class CTask;
struct CAssignment;

// The task's assignments follow its progress: it has an actual finish or is
// 100 percent complete, or it has work left (a remaining duration, or a type
// other than Normal) and a calculated duration (or is a milestone).
bool IsTaskProgressing(const CTask& task);
// The same with the task's calculated duration given (where the record's is
// not the last calculation's).
bool IsTaskProgressing(const CTask& task, int calculatedDuration);
// And its remaining duration given (a risk iteration's, held apart from the
// record).
bool IsTaskProgressing(const CTask& task, int calculatedDuration, int remainingDuration);

// Sets the assignment's Remaining and Earned from the task's progress and
// the assignment's loading (a task that does not progress: both 0). Other
// loading values leave the assignment as it is.
void UpdateAssignmentProgress(const CTask& task, CAssignment& assignment);
void UpdateAssignmentProgress(const CTask& task, int calculatedDuration, CAssignment& assignment);
void UpdateAssignmentProgress(const CTask& task, int calculatedDuration, int remainingDuration,
                              CAssignment& assignment);

// The loaded amount that gives the assignment's Remaining: Front 0 once the
// task started, Back 0 once it finished, else Remaining; Normal Remaining
// per sub-unit of the calculated duration (0 without one), but Remaining
// itself on an unfinished milestone; Spread Remaining. Sets Amount.
void UpdateAssignmentAmount(const CTask& task, CAssignment& assignment);

// Remaining spread over the task's calculated duration: what a Normal
// loading loads per sub-unit; 0 when the task has no calculated duration.
double AmountPerSubUnit(const CTask& task, double remaining);

}  // namespace quel
