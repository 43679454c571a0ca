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

// Runs iterations 0 .. count - 1 with `workers` threads and `slots` slots
// (at least one per worker). With one worker every step runs on the calling
// thread, one iteration after the other. Returns the number of iterations
// consumed; a worker's exception ends the run and is thrown again here.
int RunOrderedIterations(IOrderedIterations& run, int count, int workers, int slots);

}  // namespace quel
