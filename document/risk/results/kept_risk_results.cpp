#include "document/risk/results/kept_risk_results.h"

#include <cstddef>

#include "document/brenmo_doc.h"
#include "platform/files/file_stamp.h"
#include "risk/results/risk_results_file.h"

namespace quel {

namespace {
constexpr std::size_t kMaxRememberedValues = std::size_t{1} << 20;
}  // namespace

KeptRiskResults::KeptRiskResults(CBrenmoDoc& plan) : plan_(plan), services_(plan) {}

KeptRiskResults::~KeptRiskResults() = default;

KeptRiskResults::FileKey KeptRiskResults::KeyNow() const {
  FileKey key;
  key.path = plan_.GetRiskFilePath();
  key.planChanges = plan_.GetChangeCount();
  key.file = StampOfFile(key.path);
  return key;
}

CRiskFile& KeptRiskResults::Reader() {
  FileKey now = KeyNow();
  // A run in progress writes the file; a reader then always starts afresh.
  if (!reader_ || !(now == key_) || plan_.IsRiskRunning()) {
    reader_ = std::make_unique<CRiskFile>(&services_);
    values_.clear();
    key_ = std::move(now);
    ++opens_;
  }
  return *reader_;
}

double KeptRiskResults::Remembered(const std::string& key, const std::function<double()>& compute) {
  const auto found = values_.find(key);
  if (found != values_.end()) return found->second;
  const double value = compute();
  // A script sweeping through many distinct requests keeps a bounded memo.
  if (values_.size() >= kMaxRememberedValues) values_.clear();
  values_.emplace(key, value);
  return value;
}

}  // namespace quel
