#pragma once
// Walks over every task record of a run's plan on several threads, for the
// run's preparation and its end: each record lies in cache lines of its own,
// so that a walk in turn waits on memory for most of its time.
#include <functional>

namespace quel {

class CTask;
class PlanRecords;

// Calls `write(t, task)` for each task record t below `count` (and the task
// count), on several threads for a large plan. The writable accessor first
// stamps each record in turn, reading none of them, as a walk in turn would.
// `write` may touch only its own task and what is the task's alone.
void WriteEachTaskOnThreads(PlanRecords& records, int count, const std::function<void(int, CTask&)>& write);

}  // namespace quel
