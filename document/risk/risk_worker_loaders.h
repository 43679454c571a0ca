#pragma once
// The threads that make a run's plan copies, run the workers on them and,
// at the end, let them go. Each copy is loaded and readied for the run on a
// thread of its own, so that no copy costs the calling thread anything: it
// goes on with the run (on the plan itself) while they load. The thread
// that readied the n-th copy then runs the run's n-th worker on it (its
// cache holds the copy, and the run starts no second thread), and destroys
// the copy once the run releases the copies, side by side with the others
// and with the end of the run. The first thread joins the others, and the
// run joins it last.
#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "document/risk/risk_worker_plan.h"
#include "risk/run/ordered_iterations.h"

namespace quel {

class RiskWorkerLoaders final : public IIterationWorkerThreads {
 public:
  // What readies a loaded copy for the run, on its loader's thread; false
  // drops the copy. Reads nothing that the calling thread changes
  // meanwhile.
  using Prepare = std::function<bool(RiskWorkerPlan&)>;

  RiskWorkerLoaders() = default;
  RiskWorkerLoaders(const RiskWorkerLoaders&) = delete;
  RiskWorkerLoaders& operator=(const RiskWorkerLoaders&) = delete;
  // Stops and joins whatever is still running.
  ~RiskWorkerLoaders() override;

  // Starts `count` loader threads ahead of the plan, which wait for it:
  // their starts then cost the run nothing once the plan is stored. The
  // first one starts the others, so the caller pays for one start.
  void Begin(int count);
  // Begins `count` copies of `stream` (on the threads begun, no more than
  // began; without Begin, on `count` started now); returns how many
  // loaders load (fewer when the system has no thread to spare). Threads
  // begun past them end.
  int Start(int count, RiskWorkerStream stream, RiskWorkerPlanValues values, Prepare prepare);
  // Start in two steps, for a plan stored before the run's values and the
  // step that readies a copy are known: the copies load, then wait for
  // them. Release before GiveRunValues drops every copy.
  int StartLoading(int count, RiskWorkerStream stream);
  void GiveRunValues(RiskWorkerPlanValues values, Prepare prepare);
  int Started() const { return started_; }
  // The copies readied so far, and whether every loader is done (its copy
  // readied or given up).
  int ReadyCount();
  bool AllDone();
  // Waits for the n-th copy to be readied (from 0, in the order they were);
  // null once every loader is done and fewer were. The copy stays its
  // loader's own: valid until Release().
  RiskWorkerPlan* WaitForReady(std::size_t n);
  // Copies still loading give up at their next block of records; those
  // readied stay. Does not wait.
  void StopLoading();
  // Lets each loader destroy its copy and end; with `stopLoading`, those
  // still loading give up too. Does not wait.
  void Release(bool stopLoading);
  // Release(true), then waits until every copy is gone (the threads may
  // still be ending).
  void ReleaseCopies();
  // Release(true), then waits for every loader to end.
  void Join();

  // Worker n of the run runs on the thread of the n-th copy readied, once
  // it is readied; false when no copy came n-th, or the loaders are
  // released. The copy stays after its worker returns, until released.
  bool Take(int worker, std::function<void()> body) override;
  void Finish() override;

 private:
  // Thread w: waits for the plan, then loads copy w (if it is wanted).
  void Serve(std::size_t w);
  void StartTheOthers();
  // The first thread, last: joins the threads it started.
  void JoinTheOthers();
  // Threads begun that no plan was given to yet.
  bool Begun();
  void Load(std::size_t w);
  // After its copy was readied n-th: runs the worker given for it, if any
  // is given before the copies are released. True when one ran.
  bool RunWorker(std::size_t n);

  // What the copies are made from: the stream goes once they are all done,
  // on the thread of the last one.
  RiskWorkerStream stream_;
  RiskWorkerPlanValues values_;
  Prepare prepare_;
  std::vector<std::unique_ptr<RiskWorkerPlan>> copies_;
  std::mutex mutex_;
  std::condition_variable changed_;
  std::vector<RiskWorkerPlan*> ready_;  // in the order they were readied
  // The loaders that load, and those done; the threads begun, whether
  // the first is still starting the others, and whether the plan was
  // given.
  int started_ = 0;
  int done_ = 0;
  std::size_t begun_ = 0;
  // The loaders whose copy (or the stream) is not yet gone.
  int holding_ = 0;
  bool beginning_ = false;
  bool given_ = false;
  // The run's values and the prepare step are given.
  bool valuesGiven_ = false;
  // The workers given out, by the order of the copy they run on (an empty
  // one: none given, or begun), those begun and not yet returned, and
  // whether the run still takes workers.
  std::vector<std::function<void()>> workers_;
  int workersRunning_ = 0;
  bool workersFinished_ = false;
  std::atomic<bool> stop_{false};
  std::atomic<bool> release_{false};
  // Last: joined before what they write goes. Sized at Begin; the first
  // thread fills the others' places.
  std::vector<std::jthread> threads_;
};

}  // namespace quel
