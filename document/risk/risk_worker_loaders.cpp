#include "document/risk/risk_worker_loaders.h"

#include <algorithm>
#include <system_error>
#include <utility>

#include "platform/xml/xml_library.h"
#include "risk/run/risk_thread_start.h"

namespace quel {

RiskWorkerLoaders::~RiskWorkerLoaders() { Join(); }

int RiskWorkerLoaders::Start(int count, std::string stream, RiskWorkerPlanValues values, Prepare prepare) {
  Join();
  stream_ = std::move(stream);
  values_ = std::move(values);
  prepare_ = std::move(prepare);
  copies_.clear();
  copies_.resize(static_cast<std::size_t>(std::max(count, 0)));
  done_.store(0, std::memory_order_relaxed);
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
  return Started();
}

void RiskWorkerLoaders::Load(std::size_t w) {
  std::unique_ptr<RiskWorkerPlan>& copy = copies_[w];
  try {
    // A copy's cash-flow settings are XML: the library is set up for this
    // thread before it parses.
    InitialiseXmlLibrary();
    copy = RiskWorkerPlan::Make(stream_, values_, [this] { return stop_.load(std::memory_order_relaxed); });
    if (copy != nullptr && (stop_.load(std::memory_order_relaxed) || !prepare_(*copy))) copy.reset();
  } catch (...) {
    // Nothing may leave a loader thread: the run stays on the plan.
    copy.reset();
  }
  done_.fetch_add(1, std::memory_order_release);
  done_.notify_all();
  // The copy stays for the run's workers until released, and goes here,
  // beside the others, rather than one after another on the calling thread.
  release_.wait(false, std::memory_order_acquire);
  copy.reset();
}

std::span<const std::unique_ptr<RiskWorkerPlan>> RiskWorkerLoaders::Wait() {
  for (int done = done_.load(std::memory_order_acquire); done != Started();
       done = done_.load(std::memory_order_acquire)) {
    done_.wait(done, std::memory_order_acquire);
  }
  // Every copy is made: the stream is no longer read.
  std::string().swap(stream_);
  const auto started = copies_.begin() + Started();
  if (std::any_of(copies_.begin(), started, [](const std::unique_ptr<RiskWorkerPlan>& c) { return c == nullptr; }))
    return {};
  return {copies_.data(), static_cast<std::size_t>(Started())};
}

void RiskWorkerLoaders::Release(bool stopLoading) {
  if (stopLoading) stop_.store(true, std::memory_order_relaxed);
  release_.store(true, std::memory_order_release);
  release_.notify_all();
}

void RiskWorkerLoaders::Join() {
  Release(true);
  threads_.clear();  // joins them
  std::string().swap(stream_);
}

}  // namespace quel
