#pragma once
// The task values of the iterations a run's workers have finished and its
// sums have not yet added. A worker needs a buffer only from the moment it
// reads its finished iteration until the sums take it, so the run keeps a
// few, sized by memory, shared by every worker and the sums, rather than
// one in each slot of its ring: at 50,000 tasks the ring's dozens of slots
// would each hold a whole iteration's values.
//
// The consumer takes the iterations in order, so the buffers are handed
// out so that the one it takes next can always get one: the last free
// buffer goes to no other iteration. Later ones that find none wait until
// the sums give one back.
#include <condition_variable>
#include <cstddef>
#include <mutex>
#include <span>
#include <vector>

#include "risk/run/iteration_task_values.h"

namespace quel {

class IterationValuePool {
 public:
  // `buffers` buffers (at least one) of `tasks` tasks, `usualCosts` as for
  // IterationTaskValues::Prepare; the consumer takes `first` next.
  void Prepare(int buffers, std::size_t tasks, std::span<const double> usualCosts, int first);
  int Size() const { return static_cast<int>(buffers_.size()); }
  // A worker, for its finished iteration `iteration`: a free buffer's
  // number, once one may be taken; -1 once the pool is closed.
  int Take(int iteration);
  IterationTaskValues& Buffer(int buffer) { return buffers_[static_cast<std::size_t>(buffer)]; }
  // The buffer's values were added: it is free again.
  void Give(int buffer);
  // A worker waits for a buffer, or none is free: whatever holds buffers
  // back to add them in batches should add them now.
  bool Wanted();
  // The consumer takes `iteration` next.
  void ConsumerAt(int iteration);
  // The run takes no more iterations: every worker that waits for a
  // buffer, and every later one, gets none.
  void Close();
  // Drops the buffers, once no thread uses the pool.
  void Free();

 private:
  // Under the lock.
  bool MayTake(int iteration) const { return free_.size() > 1 || (!free_.empty() && iteration <= next_); }

  std::vector<IterationTaskValues> buffers_;
  std::mutex mutex_;
  std::condition_variable freed_;
  std::vector<int> free_;
  int next_ = 0;
  int waiting_ = 0;
  bool closed_ = false;
};

}  // namespace quel
