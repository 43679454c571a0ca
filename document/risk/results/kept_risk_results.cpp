/*
 * Answers repeated requests for risk results from one open reader and three caches: a memo by key,
 * a few whole percentile columns and the last single percentile. All of them belong to the reader
 * they were filled from, so Reader() drops them together whenever it makes a new one.
 */
#include "document/risk/results/kept_risk_results.h"

#include <cstddef>
#include <utility>

#include "document/brenmo_doc.h"
#include "platform/files/file_stamp.h"
#include "risk/results/risk_results_file.h"

namespace quel {

namespace {
// 1,048,576 values; on reaching it Remembered empties the whole memo rather than choosing entries
// to drop.
constexpr std::size_t kMaxRememberedValues = std::size_t{1} << 20;
// Percentile columns kept at once (one double per task each).
constexpr std::size_t kKeptPercentileColumns = 4;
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

// The reference holds only until a later call makes a new reader, so callers should not keep it.
// During a run each call makes one, which also empties the caches each time.
CRiskFile& KeptRiskResults::Reader() {
  FileKey now = KeyNow();
  // A run in progress writes the file; a reader then always starts afresh.
  if (!reader_ || !(now == key_) || plan_.IsRiskRunning()) {
    reader_ = std::make_unique<CRiskFile>(&services_);
    values_.clear();
    columns_.clear();
    single_ = SinglePercentile();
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

double KeptRiskResults::TaskPercentile(int type, double percentile, std::string_view taskId) {
  CRiskFile& reader = Reader();
  for (const PercentileColumn& column : columns_) {
    // Compared exactly: 80 and 80.001 are different requests with a column each.
    if (column.type != type || column.percentile != percentile) continue;
    const int entry = reader.TaskEntryOf(taskId);
    return entry >= 0 && static_cast<std::size_t>(entry) < column.byEntry.size()
               ? column.byEntry[static_cast<std::size_t>(entry)]
               : 0.0;
  }
  const bool sameRequest = single_.type == type && single_.percentile == percentile;
  if (sameRequest && single_.taskId == taskId) return single_.value;
  // T1 at 80 is read alone; T2 at 80 next lands here and reads the column for every task, from
  // which T3 is then answered. If the column cannot be read, the single read below still serves.
  if (sameRequest) {
    PercentileColumn column;
    column.type = type;
    column.percentile = percentile;
    if (reader.ReadTaskPercentiles(type, percentile / 100.0, column.byEntry)) {
      // A fifth column pushes out the oldest, at the front.
      if (columns_.size() >= kKeptPercentileColumns) columns_.erase(columns_.begin());
      columns_.push_back(std::move(column));
      // Cleared so that the repeated call cannot start another walk, even if Reader() has dropped
      // the new column meanwhile.
      single_ = SinglePercentile();
      return TaskPercentile(type, percentile, taskId);
    }
  }
  single_.type = type;
  single_.percentile = percentile;
  single_.taskId.assign(taskId);
  single_.value = 0.0;
  CBrenmoDoc::GetTaskPercentile(reader, type, percentile, taskId, single_.value);
  return single_.value;
}

}  // namespace quel
