#pragma once
// The enterprise import's full log: every progress line the import keeps for
// its warnings file, and the flag that offers that file at the end. The flag
// can be raised by a line but never lowered.
#include <chrono>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace quel::enterprise {

class ImportLog {
 public:
  // Where a line is shown while the import runs (the progress window);
  // position -1 leaves the bar where it is.
  using ProgressSink = std::function<void(int position, const std::string& text)>;

  explicit ImportLog(ProgressSink sink = {}) : sink_(std::move(sink)) {}

  // The format filled with its one argument; kept when addToLog is set;
  // raises the warnings flag when `flag` is set.
  void LogProgress(int position, std::string_view format, std::string_view argument, bool flag, bool addToLog);
  void RaiseWarnings() { warningsFlag_ = true; }

  const std::vector<std::string>& WarningLines() const { return warningLines_; }
  bool WarningsFlag() const { return warningsFlag_; }

 private:
  ProgressSink sink_;
  std::vector<std::string> warningLines_;
  bool warningsFlag_ = false;
};

// The import's progress lines start with this: local date and time in whole
// seconds, "2024-05-10 17:00:05", the same in every locale.
std::string GetNowText(std::chrono::system_clock::time_point now);

}  // namespace quel::enterprise
