#pragma once
// Work over many independent items on several threads: the items are cut
// into runs, which the caller's thread and a few helpers take in turn.
#include <cstddef>
#include <functional>
#include <memory>

namespace quel {

// Runs `task` once on each of up to `count` of the process' helper threads
// and returns at once. The helpers are started when first needed and then
// wait for work, so that the many short steps that hand work to helpers pay
// no thread start each. A task may start late (the helpers busy, or none
// could be started), or not at all where the process has no thread to
// spare: it must find for itself what is left to do, and the caller must
// not wait for it to start. A task must not wait for another task.
void OfferToHelperThreads(std::size_t count, std::shared_ptr<const std::function<void()>> task);

// Calls `work(first, last)` for runs of `itemsPerRun` items (the last one
// shorter) that cover items 0 .. count - 1, each exactly once, on up to
// eight threads, the caller's among them; on one thread where there is a
// single run. The call returns once every run has ended, without waiting for
// a helper that a busy machine had not yet started (it then finds no run).
// The first exception of any run is thrown once every run begun has ended;
// runs not yet begun then are left out.
void ForEachRunInParallel(std::size_t count, std::size_t itemsPerRun,
                          const std::function<void(std::size_t first, std::size_t last)>& work);

// While one lives, ForEachRunInParallel called on its thread takes every
// run there, in order, and hands none to the helpers. For a thread that
// runs beside as many busy threads as there are processors: a helper it
// handed a run to would wait for a processor, and the thread for the
// helper. Scopes nest; each thread has its own.
class RunsStayOnThisThread {
 public:
  RunsStayOnThisThread();
  ~RunsStayOnThisThread();
  RunsStayOnThisThread(const RunsStayOnThisThread&) = delete;
  RunsStayOnThisThread& operator=(const RunsStayOnThisThread&) = delete;

 private:
  bool outer_;
};

}  // namespace quel
