#pragma once
// Iterations of a risk run side by side, with the outcome of a run on one
// thread. A sampler draws every iteration's numbers in iteration order,
// workers run the iterations, each with state of its own, and the calling
// thread takes the finished iterations back in iteration order. The
// iterations in flight live in a ring of slots (one iteration's draws and
// everything the consumer reads of it) that the run owns, so nothing is
// allocated per iteration. A worker's own state is free for its next
// iteration as soon as it has filled the slot, so with more slots than
// workers the workers and the sampler run ahead of the consumer. A worker
// shares nothing but its slot and the hand-over, so the same split could
// put workers on other machines.
#include <functional>
#include <vector>

namespace quel {

class IOrderedIterations {
 public:
  virtual ~IOrderedIterations() = default;
  // One thread at a time, in iteration order (the calling thread with one
  // worker, the sampler's own thread with several, unless it could not be
  // started): draws `iteration` into `slot`. False ends the run before that
  // iteration.
  virtual bool Draw(int iteration, int slot) = 0;
  // A worker thread (the calling one when there is one worker): runs the
  // iteration held in `slot` with worker `worker`'s own state and fills
  // the slot with what Consume needs, touching nothing else.
  virtual void Run(int worker, int slot) = 0;
  // The thread that ran an iteration, once the iteration is handed to the
  // consumer and before it takes another: what the iteration left to do
  // that the consumer need not wait for (writes of gathered blocks), so
  // that a slow one holds back only this worker, not every iteration
  // behind the one the consumer waits for.
  virtual void AfterRun(int /*worker*/) {}
  // A worker's own thread, before it takes its first iteration: may wait
  // until the worker's state is ready (the others go on meanwhile); false
  // when it never will be, and the worker then takes no iteration. Worker
  // 0 must be ready from the start: it may run on the calling thread.
  virtual bool StartWorker(int /*worker*/) { return true; }
  // Calling thread, in iteration order: takes the finished iteration in
  // `slot`, reading only the slot (workers are meanwhile busy with later
  // iterations). False ends the run (cancelled, converged, failed): no
  // later iteration is taken, and the slot is not drawn into again.
  virtual bool Consume(int iteration, int slot) = 0;
  // Any thread, once the run takes no more iterations: whatever a worker
  // may wait for inside Run must let it go (the iteration is not taken).
  virtual void EndWaits() {}
};

// Where each thread of a run on several spent its time, in seconds: waiting
// on the others, the whole span it ran (busy = span - wait) and the CPU
// time it used in that span, which a loaded machine does not stretch.
// Filled only when asked for (benchmarks).
struct OrderedIterationsTimes {
  struct Thread {
    double span = 0.0;
    double wait = 0.0;
    double cpu = 0.0;
  };
  Thread sampler;
  Thread consumer;
  std::vector<Thread> workers;
  // The draws made ahead on a thread of their own, when a run makes them so
  // (the sampler above then only hands them over).
  Thread drawAhead;
  // The results-file records written beside the consumer, when a run
  // writes them so.
  Thread recordWriter;
};

// Runs iterations first .. count - 1 with `workers` threads and `slots`
// slots (at least one per worker; a few per worker let workers run ahead
// of a consumer held up by one slow iteration); iteration i always goes in
// slot i % slots. With one worker every step runs on the calling thread,
// one iteration after the other. With several, the draws run on a thread
// of their own, at most `slots` iterations ahead of the consumer. A system
// that cannot start every thread gets the same outcome from those it
// started: fewer workers, the draws on the calling thread when the sampler
// has no thread, everything there when no worker has one. Returns the
// iteration after the last one consumed (the number consumed when `first`
// is 0); a worker's or the sampler's exception ends the run and is thrown
// again here.
//
// `draws`: with several workers, whether the draws get a thread of their
// own, or the consumer makes them, as far ahead as the ring has room,
// before each wait, or a worker that finds no iteration drawn draws the
// next one itself, one worker at a time, while it holds the hand-over — the
// last two the better choices when a draw costs little (draws made ahead
// elsewhere and only handed over), which saves a hop between threads per
// iteration. On the workers, the consumer wakes a worker only when every
// worker sleeps on a full ring (a worker that finds more than its own
// next iteration to take wakes the next sleeper itself, before it takes
// that iteration), and a worker wakes the consumer only with the
// iteration it waits for: a thread woken on a busy machine may take the
// waker's processor, and the consumer is the one stage every iteration
// passes.
enum class IterationDraws { kOwnThread, kOnConsumer, kOnWorkers };

// Threads already running for a run that go on as its workers instead of
// threads started for them: those that made the workers' state, whose
// caches hold it, and which cost the run no second start.
class IIterationWorkerThreads {
 public:
  virtual ~IIterationWorkerThreads() = default;
  // Has `body` run as worker `worker` on the thread that holds that
  // worker's state, once the thread is free; false when none will (the
  // run makes do with fewer workers).
  virtual bool Take(int worker, std::function<void()> body) = 0;
  // The run takes no more iterations: returns once every body begun has
  // returned; those not begun yet are dropped.
  virtual void Finish() = 0;
};

// `workerThreads`: where the workers run; null starts a thread for each.
int RunOrderedIterations(IOrderedIterations& run, int count, int workers, int slots, int first = 0,
                         OrderedIterationsTimes* times = nullptr, IterationDraws draws = IterationDraws::kOwnThread,
                         IIterationWorkerThreads* workerThreads = nullptr);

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
    const bool goOn = run.Consume(i, 0);
    run.AfterRun(0);
    if (!goOn) return {i + 1, true};
    if (handOver()) return {i + 1, false};
  }
  return {count, false};
}

}  // namespace quel
