#pragma once
// Field rules of a task's logic links written as one list text, e.g.
// "A100;B200[ss];C300[ff;2d];D400[50%]": the preceding tasks (field 51, and
// field 168, which takes the same text) and the succeeding tasks (field 52).
// The listed links replace all of the task's logic links on that side; the
// hierarchy entries of the summary tree are never touched.
#include <cstddef>

#include "document/fields/task_field_writer.h"

namespace quel {

// Most entries one list text may hold; a longer text is a format error.
inline constexpr std::size_t kMaxLinkListEntries = 255;

// Both rules: a monitor task is refused (edit error 15), as is a task that
// is not stored in the task table; a text the link-list parser cannot read
// is refused with edit error 17. A listed task that does not exist is
// created by ID (asked when the plan asks before creating); when none
// results, strict refuses the write with nothing changed, otherwise the
// entry is left out. Lag texts are read in each link's lag calendar; one
// that does not read gives lag 0. After the links are written the
// percentage lags of that side are recomputed; when that gives a percentage
// up and strict is set the result is -1 (the links stay written).
//
// Predecessor side: a listed link that AddLink refuses (a loop, a
// duplicate) is left out and the others are still added.
TaskFieldRuleEnd WritePredecessorListField(TaskFieldWrite& write);
// Successor side: every new link is tried first, and when AddLink would
// refuse one the write is refused (result 1) with the old links kept and
// the refusal told as AddLink tells it.
TaskFieldRuleEnd WriteSuccessorListField(TaskFieldWrite& write);

}  // namespace quel
