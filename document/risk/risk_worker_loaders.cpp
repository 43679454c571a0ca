#include "document/risk/risk_worker_loaders.h"

#include <algorithm>
#include <system_error>
#include <utility>

#include "platform/memory_status.h"
#include "platform/xml/xml_library.h"
#include "risk/run/risk_thread_start.h"

namespace quel {

RiskWorkerLoaders::~RiskWorkerLoaders() { Join(); }

int RiskWorkerLoaders::Start(int count, RiskWorkerStream stream, RiskWorkerPlanValues values, Prepare prepare) {
  Join();
  stream_ = std::move(stream);
  values_ = std::move(values);
  prepare_ = std::move(prepare);
  copies_.clear();
  copies_.resize(static_cast<std::size_t>(std::max(count, 0)));
  {
    const std::scoped_lock lock(mutex_);
    ready_.clear();
    ready_.reserve(copies_.size());
    done_ = 0;
    workers_.assign(copies_.size(), std::function<void()>());
    workersRunning_ = 0;
    workersFinished_ = false;
  }
  stop_.store(false, std::memory_order_relaxed);
  release_.store(false, std::memory_order_relaxed);
  threads_.reserve(copies_.size());
  for (std::size_t w = 0; w < copies_.size(); ++w) {
    try {
      threads_.push_back(StartRiskThread([this, w] { Load(w); }));
    } catch (const std::system_error&) {
      // The system has no thread to spare: the run makes do with the
      // copies already loading.
      break;
    }
  }
  RiskWorkerStream unread;
  {
    // Waiters count the loaders that started.
    const std::scoped_lock lock(mutex_);
    started_ = Started();
    if (done_ == started_) std::swap(unread, stream_);
  }
  changed_.notify_all();
  return Started();
}

void RiskWorkerLoaders::Load(std::size_t w) {
  std::unique_ptr<RiskWorkerPlan>& copy = copies_[w];
  // The stream stays until every loader is done, so its size is read here.
  const std::size_t streamBytes = stream_.Size();
  try {
    // A copy's cash-flow settings are XML: the library is set up for this
    // thread before it parses.
    InitialiseXmlLibrary();
    copy = RiskWorkerPlan::Make(stream_, values_, [this] { return stop_.load(std::memory_order_relaxed); });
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
  if (copy == nullptr || !RunWorker(order)) release_.wait(false, std::memory_order_acquire);
  copy.reset();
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

void RiskWorkerLoaders::Join() {
  Release(true);
  threads_.clear();  // joins them
  const std::scoped_lock lock(mutex_);
  ready_.clear();
  started_ = 0;
  done_ = 0;
  stream_ = RiskWorkerStream();
}

}  // namespace quel
