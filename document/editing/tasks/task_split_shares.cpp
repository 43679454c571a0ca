/*
 * Computes how the remaining duration of a task and the amounts of an assignment fall on two
 * pieces. The durations from SplitRemainingDuration can serve as the weights of
 * DivideAssignmentForSplit, which starts from two full copies and changes only what the loading
 * requires.
 */
#include "document/editing/tasks/task_split_shares.h"

namespace quel {

namespace {

// The assignment with every quantity and cost 0 and no risk.
CAssignment Emptied(CAssignment assignment) {
  assignment.Risk = -1;
  assignment.Amount = 0.0;
  assignment.Budget = 0.0;
  assignment.Remaining = 0.0;
  assignment.Earned = 0.0;
  assignment.Actual = 0.0;
  assignment.BudgetCost = 0.0;
  assignment.RemainingCost = 0.0;
  assignment.EarnedCost = 0.0;
  assignment.ActualCost = 0.0;
  return assignment;
}

}  // namespace

// Integer division truncates toward zero, which already rounds a negative n up, so only positive
// odd values need the extra 1: 5 gives 3, -5 gives -2.
int CeilHalf(int n) { return n / 2 + (n > 0 && n % 2 != 0 ? 1 : 0); }

SplitPieceDurations SplitRemainingDuration(int remaining, bool startedUnfinished) {
  if (startedUnfinished) return {0, remaining};
  const int first = CeilHalf(remaining);
  // For 5 this gives 3 and 2; for 1 it gives 1 and 1, so the two pieces can add up to more than
  // the original.
  return {first, first == remaining ? 1 : remaining - first};
}

SplitAssignmentPieces DivideAssignmentForSplit(const CAssignment& assignment, int d1, int d2) {
  // Adding as doubles keeps two large durations from overflowing int. Durations 3 and 2 give
  // shares 0.6 and 0.4, so a Budget of 10 becomes 6 and 4.
  const double total = static_cast<double>(d1) + static_cast<double>(d2);
  const double firstShare = total == 0.0 ? 0.5 : static_cast<double>(d1) / total;
  const double secondShare = total == 0.0 ? 0.5 : static_cast<double>(d2) / total;

  SplitAssignmentPieces pieces{assignment, assignment};
  switch (assignment.Loading) {
    case kLoadingFront:
      pieces.second = Emptied(assignment);
      break;
    case kLoadingBack:
      pieces.first = Emptied(assignment);
      break;
    case kLoadingSpread:
      pieces.first.Amount = assignment.Amount * firstShare;
      pieces.second.Amount = assignment.Amount * secondShare;
      pieces.second.Actual = 0.0;
      pieces.second.Budget = 0.0;
      pieces.second.Remaining = 0.0;
      pieces.second.ActualCost = 0.0;
      pieces.second.BudgetCost = 0.0;
      pieces.second.RemainingCost = 0.0;
      pieces.second.Risk = -1;
      break;
    default:
      pieces.first.Actual = assignment.Actual * firstShare;
      pieces.first.Budget = assignment.Budget * firstShare;
      pieces.second.Actual = assignment.Actual * secondShare;
      pieces.second.Budget = assignment.Budget * secondShare;
      pieces.second.Risk = -1;
      break;
  }
  return pieces;
}

}  // namespace quel
