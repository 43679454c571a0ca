#pragma once
// The task values of the iterations a run's workers have finished and its
// sums have not yet added. A worker needs a buffer only from the moment it
// reads its finished iteration until the sums take it, so the run keeps a
// few, sized by memory, shared by every worker and the sums, rather than
// one in each slot of its ring: at 50,000 tasks the ring's dozens of slots
// would each hold a whole iteration's values.
//
// The sums add the iterations in order, so iteration i always gets buffer
// i % buffers, free once the iteration that many before it was added. A
// worker that finds it free (nearly always, with a pool a little larger
// than the ring) takes it with one atomic read: no lock, no list, no
// wake-up. An iteration waits only for earlier ones, so the one the
// consumer takes next never waits for a later one: it needs only
// iterations the consumer has already taken, which the sums give back as
// long as they hold back fewer than the pool's buffers.
#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <functional>
#include <mutex>
#include <span>
#include <utility>
#include <vector>

#include "risk/run/iteration_task_values.h"

namespace quel {

class IterationValuePool {
 public:
  // `buffers` buffers (at least one) of `tasks` tasks, `usualCosts` as for
  // IterationTaskValues::Prepare (it must stay while the pool is used);
  // `first` is the first iteration to come.
  void Prepare(int buffers, std::size_t tasks, std::span<const double> usualCosts, int first);
  int Size() const { return static_cast<int>(buffers_.size()); }
  // A worker, for its finished iteration `iteration`: the iteration's
  // buffer (readied at its first take), once the iteration a pool's size
  // before it was given back; -1 once the pool is closed.
  int Take(int iteration);
  IterationTaskValues& Buffer(int buffer) { return buffers_[static_cast<std::size_t>(buffer)]; }
  // The values of the next iteration in order (whose buffer is `buffer`)
  // were added: its buffer is free again.
  void Give(int buffer) { Give(std::span<const int>(&buffer, 1)); }
  // The same for the next few iterations in order, with one wake-up.
  void Give(std::span<const int> buffers);
  // What a worker that would wait for a buffer does first, while it frees
  // some (adds the values held back for the sums); none: it waits. Set
  // while no worker takes.
  void SetHelper(std::function<bool()> help) { helper_ = std::move(help); }
  // A worker waits for a buffer: whatever holds buffers back to add them in
  // batches should add them now.
  bool Wanted() const { return waiting_.load() > 0; }
  // The run takes no more iterations: every worker that waits for a
  // buffer, and every later one, gets none.
  void Close();
  // Drops the buffers, once no thread uses the pool.
  void Free();

 private:
  // The buffer of `iteration` was given back by the iteration before it.
  bool IsFree(int iteration) const { return iteration - given_.load() < Size(); }

  std::vector<IterationTaskValues> buffers_;
  std::size_t tasks_ = 0;
  std::span<const double> usualCosts_;
  // The iterations before this one were given back, in order.
  std::atomic<int> given_{0};
  std::atomic<int> waiting_{0};
  std::atomic<bool> closed_{false};
  std::function<bool()> helper_;
  // Only for the workers that must wait.
  std::mutex mutex_;
  std::condition_variable freed_;
};

}  // namespace quel
