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
#include <unordered_map>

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

  CBrenmoDoc& plan_;
  DocumentRiskRunServices services_;
  std::unique_ptr<CRiskFile> reader_;
  FileKey key_;
  std::unordered_map<std::string, double> values_;
  int opens_ = 0;
};

}  // namespace quel
