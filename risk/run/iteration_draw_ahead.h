#pragma once
// A run's draws made ahead on a thread of their own. The draws of one
// iteration follow the generator from the one before, so they are made one
// iteration after the other; made ahead, from the start of the run, into a
// buffer of their own, they stay off the path of the iterations: while the
// plan's copies are made and the first iterations run on the plan, the
// thread draws the iterations the workers will take. Each iteration is
// taken once, in iteration order; taking swaps its draws with the taker's,
// so nothing is allocated once every buffer place has been used.
#include <condition_variable>
#include <cstddef>
#include <exception>
#include <mutex>
#include <thread>
#include <vector>

#include "risk/run/ordered_iterations.h"
#include "risk/sampling/iteration_samples.h"

namespace quel {

class IIterationDrawer {
 public:
  virtual ~IIterationDrawer() = default;
  // Draws iteration `iteration` into `out`; called in iteration order.
  virtual void DrawIteration(int iteration, IterationSamples& out) = 0;
};

class IterationDrawAhead {
 public:
  IterationDrawAhead() = default;
  ~IterationDrawAhead() { Stop(); }
  IterationDrawAhead(const IterationDrawAhead&) = delete;
  IterationDrawAhead& operator=(const IterationDrawAhead&) = delete;

  // Draws iterations first .. count - 1 with `drawer` on a thread of its
  // own, at most `depth` (at least 1) iterations ahead of the last one
  // taken. False when no thread could be started: nothing is drawn then.
  bool Start(IIterationDrawer& drawer, int first, int count, int depth);
  bool Running() const { return thread_.joinable(); }
  // The next iteration (`iteration`, after the one taken last): waits until
  // it is drawn and swaps its draws into `out`. A draw's exception is
  // thrown again here.
  void Take(int iteration, IterationSamples& out);
  // Ends the drawing (an unfinished draw completes) and joins the thread.
  void Stop();
  // Where the drawing thread spent its time, once stopped: its span, its
  // waits for a free place and its CPU time.
  const OrderedIterationsTimes::Thread& Times() const { return times_; }

 private:
  void DrawAll(IIterationDrawer& drawer);

  std::mutex mutex_;
  std::condition_variable roomSignal_;   // the drawer: a place came free
  std::condition_variable drawnSignal_;  // the taker: an iteration is drawn
  std::vector<IterationSamples> buffer_;
  int count_ = 0;
  int drawn_ = 0;
  int taken_ = 0;
  bool closing_ = false;
  std::exception_ptr error_;
  OrderedIterationsTimes::Thread times_;
  std::jthread thread_;
};

}  // namespace quel
