#pragma once
// How splitting a task in two divides what the task holds between its two
// pieces: the remaining durations, and each resource assignment by its
// loading. Pure arithmetic on records, so each rule is tested on its own.
#include "model/records/assignment_record.h"

namespace quel {

// ceil(n / 2) for any int, without overflow.
int CeilHalf(int n);

// Remaining durations of the first and second piece.
struct SplitPieceDurations {
  int first = 0;
  int second = 0;
};

// The first piece takes ceil(R / 2) and the second the rest; when that
// leaves the second nothing (R is 0 or 1) it gets 1. A started, unfinished
// task's first piece is the part already worked: it gets 0 and the second
// piece all of R.
SplitPieceDurations SplitRemainingDuration(int remaining, bool startedUnfinished);

struct SplitAssignmentPieces {
  CAssignment first;
  CAssignment second;
};

// One assignment of the split task as the two pieces hold it, with d1 and
// d2 the pieces' remaining durations and s1 = d1 / (d1 + d2), s2 = d2 / (d1
// + d2) (one half each when both durations are 0):
// - Normal (and any loading this program does not know): both keep the
//   rate; Actual and Budget are scaled by s1 and s2.
// - Spread: Amount is scaled by s1 and s2; the first piece keeps the other
//   quantities, the second has Actual, Budget, Remaining and their costs 0.
// - Front: the first piece, which holds the task's start, keeps it whole;
//   the second gets every quantity and cost 0. Back: the other way round,
//   as the second piece holds the task's finish.
// A risk index cannot be shared by two assignments: the first piece keeps
// it, except under Back loading, where the second piece keeps the whole
// assignment and with it the risk.
SplitAssignmentPieces DivideAssignmentForSplit(const CAssignment& assignment, int d1, int d2);

}  // namespace quel
