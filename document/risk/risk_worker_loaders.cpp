#include "document/risk/risk_worker_loaders.h"

#include <algorithm>
#include <system_error>
#include <utility>

#include "core/parallel_runs.h"
#include "platform/memory_status.h"
#include "platform/xml/xml_library.h"
#include "risk/run/risk_thread_start.h"

namespace quel {

RiskWorkerLoaders::~RiskWorkerLoaders() { Join(); }

void RiskWorkerLoaders::Begin(int count) {
  Join();
  const auto n = static_cast<std::size_t>(std::max(count, 0));
  copies_.clear();
  copies_.resize(n);
  {
    const std::scoped_lock lock(mutex_);
    ready_.clear();
    ready_.reserve(n);
    done_ = 0;
    started_ = 0;
    begun_ = 0;
    beginning_ = n > 0;
    given_ = false;
    valuesGiven_ = false;
    workers_.assign(n, std::function<void()>());
    workersRunning_ = 0;
    workersFinished_ = false;
  }
  stop_.store(false, std::memory_order_relaxed);
  release_.store(false, std::memory_order_relaxed);
  // Every place is made here, so the first thread fills the others' places
  // while no one else writes the list.
  threads_.resize(n);
  if (n == 0) return;
  try {
    threads_[0] = StartRiskThread([this] { Serve(0); });
  } catch (const std::system_error&) {
    // The system has no thread to spare: no copies.
    const std::scoped_lock lock(mutex_);
    beginning_ = false;
  }
}

void RiskWorkerLoaders::StartTheOthers() {
  std::size_t begun = 1;
  for (; begun < threads_.size(); ++begun) {
    try {
      threads_[begun] = StartRiskThread([this, begun] { Serve(begun); });
    } catch (const std::system_error&) {
      // The system has no thread to spare: the run makes do with those
      // begun.
      break;
    }
  }
  {
    const std::scoped_lock lock(mutex_);
    begun_ = begun;
    beginning_ = false;
  }
  changed_.notify_all();
}

void RiskWorkerLoaders::Serve(std::size_t w) {
  // The first thread starts the others, so the caller pays for one start,
  // and joins them, beside the end of the run.
  if (w == 0) StartTheOthers();
  bool load = false;
  {
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [&] { return given_ || release_.load(std::memory_order_acquire); });
    load = given_ && w < static_cast<std::size_t>(started_);
  }
  if (load) Load(w);
  if (w == 0) JoinTheOthers();
}

void RiskWorkerLoaders::JoinTheOthers() {
  std::size_t begun = 0;
  {
    const std::scoped_lock lock(mutex_);
    begun = begun_;
  }
  for (std::size_t t = 1; t < begun; ++t) threads_[t].join();
}

int RiskWorkerLoaders::Start(int count, RiskWorkerStream stream, RiskWorkerPlanValues values, Prepare prepare) {
  const int started = StartLoading(count, std::move(stream));
  GiveRunValues(std::move(values), std::move(prepare));
  return started;
}

void RiskWorkerLoaders::GiveRunValues(RiskWorkerPlanValues values, Prepare prepare) {
  {
    const std::scoped_lock lock(mutex_);
    values_ = std::move(values);
    prepare_ = std::move(prepare);
    valuesGiven_ = true;
  }
  changed_.notify_all();
}

int RiskWorkerLoaders::StartLoading(int count, RiskWorkerStream stream) {
  if (!Begun()) Begin(count);
  RiskWorkerStream unread;
  {
    std::unique_lock lock(mutex_);
    // The threads are begun by then but for a plan too small to wait for.
    changed_.wait(lock, [&] { return !beginning_; });
    stream_ = std::move(stream);
    started_ = static_cast<int>(std::min<std::size_t>(begun_, static_cast<std::size_t>(std::max(count, 0))));
    holding_ = started_;
    given_ = true;
    if (done_ == started_) std::swap(unread, stream_);
  }
  changed_.notify_all();
  return started_;
}

bool RiskWorkerLoaders::Begun() {
  const std::scoped_lock lock(mutex_);
  return !threads_.empty() && !given_ && !release_.load(std::memory_order_acquire);
}

void RiskWorkerLoaders::Load(std::size_t w) {
  std::unique_ptr<RiskWorkerPlan>& copy = copies_[w];
  // The stream stays until every loader is done, so its size is read here.
  const std::size_t streamBytes = stream_.Size();
  try {
    // Every loader loads beside the others and the run: a step of the load
    // cut into runs for helpers would wait for a helper that waits for a
    // processor.
    const RunsStayOnThisThread onThisThread;
    // A copy's cash-flow settings are XML: the library is set up for this
    // thread before it parses.
    InitialiseXmlLibrary();
    copy = RiskWorkerPlan::MakeAwaitingValues(stream_, [this] { return stop_.load(std::memory_order_relaxed); });
    // A copy loaded before the run's values were given waits for them.
    bool valuesGiven = false;
    if (copy != nullptr) {
      std::unique_lock lock(mutex_);
      changed_.wait(lock, [&] { return valuesGiven_ || release_.load(std::memory_order_acquire); });
      valuesGiven = valuesGiven_;
    }
    if (!valuesGiven) copy.reset();
    if (copy != nullptr) copy->TakeRunValues(values_);
    if (copy != nullptr && (stop_.load(std::memory_order_relaxed) || !prepare_(*copy))) copy.reset();
  } catch (...) {
    // Nothing may leave a loader thread: the run goes on without the copy.
    copy.reset();
  }
  RiskWorkerStream read;
  std::size_t order = 0;
  {
    const std::scoped_lock lock(mutex_);
    order = ready_.size();
    if (copy != nullptr) ready_.push_back(copy.get());
    ++done_;
    // The last one done: the stream is no longer read, and goes here once
    // the others may go on.
    if (done_ == started_) std::swap(read, stream_);
  }
  changed_.notify_all();
  read = RiskWorkerStream();
  // What the load built and dropped stays with this thread otherwise, beside
  // the copy, for the whole run. Handing it back walks every thread's heap
  // beside the running workers, which only a large load is worth.
  constexpr std::size_t kLoadWorthReturning = std::size_t{16} << 20;
  if (streamBytes >= kLoadWorthReturning) ReturnFreedMemoryToSystem();
  // The copy stays for the run's workers until released, and goes here,
  // beside the others, rather than one after another on the calling thread.
  // The copy stays until the run releases the copies, also once its
  // worker has ended: the run names each iteration's plan as it takes the
  // iteration, which may be after the worker ended.
  if (copy != nullptr) RunWorker(order);
  release_.wait(false, std::memory_order_acquire);
  copy.reset();
  {
    const std::scoped_lock lock(mutex_);
    --holding_;
  }
  changed_.notify_all();
}

bool RiskWorkerLoaders::RunWorker(std::size_t n) {
  std::function<void()> body;
  {
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [&] {
      return workersFinished_ || workers_[n] || release_.load(std::memory_order_acquire);
    });
    if (workersFinished_ || !workers_[n] || release_.load(std::memory_order_acquire)) return false;
    body = std::move(workers_[n]);
    workers_[n] = nullptr;
    ++workersRunning_;
  }
  // The run's own worker loop: whatever it throws it keeps to itself.
  body();
  {
    const std::scoped_lock lock(mutex_);
    --workersRunning_;
  }
  changed_.notify_all();
  return true;
}

bool RiskWorkerLoaders::Take(int worker, std::function<void()> body) {
  if (worker < 0 || !body) return false;
  const auto n = static_cast<std::size_t>(worker);
  {
    const std::scoped_lock lock(mutex_);
    if (workersFinished_ || n >= workers_.size() || release_.load(std::memory_order_acquire)) return false;
    // Every loader is done and none readied a copy n-th.
    if (done_ == started_ && n >= ready_.size()) return false;
    workers_[n] = std::move(body);
  }
  changed_.notify_all();
  return true;
}

void RiskWorkerLoaders::Finish() {
  std::unique_lock lock(mutex_);
  workersFinished_ = true;
  for (std::function<void()>& body : workers_) body = nullptr;
  changed_.notify_all();
  changed_.wait(lock, [&] { return workersRunning_ == 0; });
}

int RiskWorkerLoaders::ReadyCount() {
  const std::scoped_lock lock(mutex_);
  return static_cast<int>(ready_.size());
}

bool RiskWorkerLoaders::AllDone() {
  const std::scoped_lock lock(mutex_);
  return done_ == started_;
}

RiskWorkerPlan* RiskWorkerLoaders::WaitForReady(std::size_t n) {
  std::unique_lock lock(mutex_);
  changed_.wait(lock, [&] { return ready_.size() > n || done_ == started_; });
  return ready_.size() > n ? ready_[n] : nullptr;
}

void RiskWorkerLoaders::StopLoading() { stop_.store(true, std::memory_order_relaxed); }

void RiskWorkerLoaders::Release(bool stopLoading) {
  if (stopLoading) StopLoading();
  {
    // Under the lock: a loader about to wait for a worker sees it.
    const std::scoped_lock lock(mutex_);
    release_.store(true, std::memory_order_release);
  }
  release_.notify_all();
  changed_.notify_all();
}

void RiskWorkerLoaders::ReleaseCopies() {
  Release(true);
  std::unique_lock lock(mutex_);
  changed_.wait(lock, [&] { return holding_ == 0; });
}

void RiskWorkerLoaders::Join() {
  Release(true);
  {
    // The first thread fills the others' places until it is done.
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [&] { return !beginning_; });
  }
  // The first thread joins the others before it ends.
  if (!threads_.empty() && threads_[0].joinable()) threads_[0].join();
  threads_.clear();
  const std::scoped_lock lock(mutex_);
  ready_.clear();
  started_ = 0;
  begun_ = 0;
  done_ = 0;
  holding_ = 0;
  given_ = false;
  valuesGiven_ = false;
  stream_ = RiskWorkerStream();
}

}  // namespace quel
