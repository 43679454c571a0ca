#pragma once
// Iterations of a risk run side by side, with the outcome of a run on one
// thread. The calling thread draws every iteration's numbers in iteration
// order and takes the finished iterations back in that same order; worker
// threads run the iterations in between, each with state of its own. The
// iterations in flight live in a ring of slots (one iteration's draws and
// outputs each) that the run owns, so nothing is allocated per iteration.
// A worker shares nothing but its slot and the hand-over, so the same split
// could put workers on other machines.
namespace quel {

class IOrderedIterations {
 public:
  virtual ~IOrderedIterations() = default;
  // Calling thread, in iteration order: draws `iteration` into `slot`.
  // False ends the run before that iteration.
  virtual bool Draw(int iteration, int slot) = 0;
  // A worker thread (the calling one when there is one worker): runs the
  // iteration held in `slot` with worker `worker`'s own state, touching
  // nothing else.
  virtual void Run(int worker, int slot) = 0;
  // Calling thread, in iteration order: takes the finished iteration in
  // `slot`. False ends the run (cancelled, converged, failed): no later
  // iteration is taken.
  virtual bool Consume(int iteration, int slot) = 0;
};

// Runs iterations first .. count - 1 with `workers` threads and `slots`
// slots (at least one per worker); iteration i always goes in slot
// i % slots. With one worker every step runs on the calling thread, one
// iteration after the other. Returns the iteration after
// the last one consumed (the number consumed when `first` is 0); a worker's
// exception ends the run and is thrown again here.
int RunOrderedIterations(IOrderedIterations& run, int count, int workers, int slots, int first = 0);

// Where iterations run on the calling thread stopped.
struct IterationsStop {
  int next = 0;        // the first iteration not run
  bool ended = false;  // Draw or Consume ended the run
};

// Runs iterations first .. count - 1 on the calling thread in slot 0, one
// after the other, and stops early once `handOver` (asked after each
// iteration) is true, so that the rest can go to workers that became ready.
template <typename HandOver>
IterationsStop RunIterationsOnCallingThread(IOrderedIterations& run, int first, int count, HandOver&& handOver) {
  for (int i = first; i < count; ++i) {
    if (!run.Draw(i, 0)) return {i, true};
    run.Run(0, 0);
    if (!run.Consume(i, 0)) return {i + 1, true};
    if (handOver()) return {i + 1, false};
  }
  return {count, false};
}

}  // namespace quel
