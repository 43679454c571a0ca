#pragma once
// The task values of the iterations a run's workers have finished and its
// sums have not yet added. A worker needs a buffer only from the moment it
// reads its finished iteration until the sums take it, so the run keeps a
// few, sized by memory, shared by every worker and the sums, rather than
// one in each slot of its ring: at 50,000 tasks the ring's dozens of slots
// would each hold a whole iteration's values.
//
// The sums add the iterations in order, so iteration i may take a buffer
// once the iteration a pool's size before it was added: then at most the
// pool's size less one iterations hold one, and a free one is there. A
// worker that finds its iteration so placed (nearly always, with a pool a
// little larger than the ring) takes the free buffer first in the pool
// with an atomic exchange: no lock, no list, no wake-up. An iteration
// waits only for earlier ones, so the one the consumer takes next never
// waits for a later one: it needs only iterations the consumer has already
// taken, which the sums give back as long as they hold back fewer than the
// pool's buffers. Taking the first free one keeps the buffers in use at
// the front: a buffer is readied (its memory touched) at its first take,
// so a run whose sums keep up holds only the few it uses at once, and the
// pool's size is only how far they may fall behind.
#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <mutex>
#include <span>
#include <utility>
#include <vector>

#include "risk/run/iteration_task_values.h"

namespace quel {

class IterationValuePool {
 public:
  // `buffers` buffers (at least one) of `tasks` tasks, `usualCosts` and
  // `byteSteps` as for IterationTaskValues::Prepare (the costs must stay
  // while the pool is used); `first` is the first iteration to come.
  void Prepare(int buffers, std::size_t tasks, std::span<const double> usualCosts, int first,
               bool byteSteps = false);
  int Size() const { return static_cast<int>(buffers_.size()); }
  // A worker, for its finished iteration `iteration`: a free buffer
  // (readied at its first take), once the iteration a pool's size before
  // it was given back; -1 once the pool is closed.
  int Take(int iteration);
  IterationTaskValues& Buffer(int buffer) { return buffers_[static_cast<std::size_t>(buffer)]; }
  // The values of the next iteration in order (held in `buffer`) were
  // added: its buffer is free again.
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
  // Buffers readied so far: as many as were ever in use at once.
  int Readied() const;

 private:
  // The buffer of `iteration` was given back by the iteration before it.
  bool IsFree(int iteration) const { return iteration - given_.load() < Size(); }
  // Marks the first free buffer taken; there is one once IsFree holds.
  int TakeFirstFree();

  std::vector<IterationTaskValues> buffers_;
  std::size_t tasks_ = 0;
  std::span<const double> usualCosts_;
  bool byteSteps_ = false;
  // One bit a buffer, set while it is free.
  std::vector<std::atomic<std::uint64_t>> free_;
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
