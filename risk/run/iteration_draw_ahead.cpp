/*
 * Runs a producer thread that fills a ring of sample buffers while a taker empties it in the same
 * order. Iteration i lives in place i % places, and drawn_ and taken_, guarded by mutex_ while the
 * thread runs, tell which side owns a place. The drawer must outlive the thread.
 */
#include "risk/run/iteration_draw_ahead.h"

#include <algorithm>
#include <stdexcept>
#include <system_error>
#include <utility>

#include "risk/run/iteration_thread_times.h"
#include "risk/run/risk_thread_start.h"

namespace quel {

bool IterationDrawAhead::Start(IIterationDrawer& drawer, int first, int count, int depth) {
  // Joins an earlier thread first, so the fields below can be set without the lock.
  Stop();
  first = std::max(first, 0);
  if (first >= count) return false;
  buffer_.resize(static_cast<std::size_t>(std::max(depth, 1)));
  count_ = count;
  drawn_ = first;
  taken_ = first;
  closing_ = false;
  error_ = nullptr;
  times_ = OrderedIterationsTimes::Thread();
  try {
    thread_ = StartRiskThread([this, &drawer] { DrawAll(drawer); });
  } catch (const std::system_error&) {
    return false;
  }
  return true;
}

void IterationDrawAhead::DrawAll(IIterationDrawer& drawer) {
  const ThreadSpanTimer span(&times_);
  const int places = static_cast<int>(buffer_.size());
  for (;;) {
    int iteration = 0;
    {
      const ThreadWaitTimer waiting(&times_);
      std::unique_lock lock(mutex_);
      // With 4 places, taken_ 2 and drawn_ 6, this waits: iteration 6 would overwrite iteration 2,
      // not yet taken.
      roomSignal_.wait(lock, [&] { return closing_ || drawn_ - taken_ < places; });
      if (closing_ || drawn_ >= count_) return;
      iteration = drawn_;
    }
    try {
      drawer.DrawIteration(iteration, buffer_[static_cast<std::size_t>(iteration % places)]);
    } catch (...) {
      {
        const std::scoped_lock lock(mutex_);
        error_ = std::current_exception();
      }
      drawnSignal_.notify_all();
      return;
    }
    {
      const std::scoped_lock lock(mutex_);
      drawn_ = iteration + 1;
    }
    drawnSignal_.notify_one();
    if (iteration + 1 >= count_) return;
  }
}

void IterationDrawAhead::Take(int iteration, IterationSamples& out) {
  const int places = static_cast<int>(buffer_.size());
  {
    std::unique_lock lock(mutex_);
    if (iteration != taken_ || iteration >= count_) throw std::logic_error("iterations taken out of order");
    drawnSignal_.wait(lock, [&] { return error_ || drawn_ > iteration; });
    // Iterations drawn before a failure are still handed out; the error surfaces at the first one
    // missing.
    if (drawn_ <= iteration) std::rethrow_exception(error_);
  }
  // The drawer does not write this place until it is given back below.
  std::swap(buffer_[static_cast<std::size_t>(iteration % places)], out);
  {
    const std::scoped_lock lock(mutex_);
    taken_ = iteration + 1;
  }
  roomSignal_.notify_one();
}

void IterationDrawAhead::Stop() {
  if (!thread_.joinable()) return;
  {
    const std::scoped_lock lock(mutex_);
    // Set under the lock so the drawer cannot miss it between testing its condition and sleeping.
    closing_ = true;
  }
  roomSignal_.notify_all();
  thread_.join();
  thread_ = std::jthread();
}

}  // namespace quel
