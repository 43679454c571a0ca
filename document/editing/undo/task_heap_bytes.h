#pragma once
// The heap a copy of a task record held by an undo record takes: the
// record's own block, its texts, its field references' texts and its
// user-field values.

namespace quel {

class CTask;

int TaskCopyHeapBytes(const CTask& task);

}  // namespace quel
