#pragma once
// The Baseline command: the "Baseline" dialog (a typed choice request:
// the scope, "&Selected Task(s) Only" only from the plan or a barchart;
// then four switches: budget cost, which the dialog does not show and is
// always on, dates, durations, resource units), the question before baseline data is replaced, the baseline set
// over the scope, and, run from a barchart that hides baseline bars, the
// offer to show them. One undo step.
#include <span>

namespace quel {

class CBrenmoDoc;
class IDocumentView;

inline constexpr int kBaselineCommand = 33053;
inline constexpr int kBaselineDialogId = 2034;
// The Reset command's request (CBrenmoDoc::ResetNudgedStarts): groups
// "Tasks to Reset" and "Change Starts to:", one check box.
inline constexpr int kResetDialogId = 2039;

// view: the view the command runs from (null: the plan's own command); its
// task list gives the "filtered" scope and `rows` the selected rows of it.
// True when the baseline was set.
bool SetBaselineWithDialog(CBrenmoDoc& plan, IDocumentView* view, std::span<const int> rows);

}  // namespace quel
