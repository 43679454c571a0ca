#pragma once
// One results reader kept for a plan, so that a script reading result after
// result reads the file's header, entry table and names once (and its task
// values once, in large blocks) while the file stays as it was. The reader
// is made again when the file's path, identity, size or modification time
// differ from those it was opened with, or the plan has changed since (its
// constants and tables are read at opening).
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "document/risk/risk_run_services.h"
#include "platform/files/file_stamp.h"

namespace quel {

class CBrenmoDoc;
class CRiskFile;

class KeptRiskResults {
 public:
  explicit KeptRiskResults(CBrenmoDoc& plan);
  ~KeptRiskResults();
  KeptRiskResults(const KeptRiskResults&) = delete;
  KeptRiskResults& operator=(const KeptRiskResults&) = delete;

  // The reader of the plan's results file as it is now.
  CRiskFile& Reader();
  // A value computed from the reader Reader() last gave (`compute` reads
  // it), kept under `key` as long as that reader is kept: a script that
  // asks a task's percentile again is answered without reading the file.
  double Remembered(const std::string& key, const std::function<double()>& compute);
  // The task's percentile (0 to 100, of a task result type) from the
  // reader Reader() last gave, 0 when the file has no values of the task.
  // A second task asked the same percentile right after the first starts
  // a walk: every task's is then read in one pass over the file and kept,
  // so that a script asking it of every task reads the file once.
  double TaskPercentile(int type, double percentile, std::string_view taskId);
  // Times a reader was made (for tests).
  int OpenCount() const { return opens_; }

 private:
  struct FileKey {
    std::filesystem::path path;
    FileStamp file;
    std::uint64_t planChanges = 0;
    bool operator==(const FileKey&) const = default;
  };
  FileKey KeyNow() const;
  // Every task's percentile of one type, by the file's task entry.
  struct PercentileColumn {
    int type = 0;
    double percentile = 0.0;
    std::vector<double> byEntry;
  };
  // The last percentile read of a single task.
  struct SinglePercentile {
    int type = -1;
    double percentile = 0.0;
    std::string taskId;
    double value = 0.0;
  };

  CBrenmoDoc& plan_;
  DocumentRiskRunServices services_;
  std::unique_ptr<CRiskFile> reader_;
  FileKey key_;
  std::unordered_map<std::string, double> values_;
  std::vector<PercentileColumn> columns_;  // the newest last
  SinglePercentile single_;
  int opens_ = 0;
};

}  // namespace quel
