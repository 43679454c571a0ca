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
  // A line only shown, as LogProgress shows the text alone with neither
  // flag: the per-row lines, shown without a copy.
  void ShowLine(int position, const std::string& text) {
    if (sink_) sink_(position, text);
  }
  void RaiseWarnings() { warningsFlag_ = true; }

  const std::vector<std::string>& WarningLines() const { return warningLines_; }
  bool WarningsFlag() const { return warningsFlag_; }

 private:
  ProgressSink sink_;
  std::vector<std::string> warningLines_;
  bool warningsFlag_ = false;
};

// The line shown for each row of a step ("Importing Task 5 of 10000 for
// Project 12" after the time): a format with two counts and a text, split
// once so that a row only puts its number in. A format of another shape
// (a language overlay may change it) is filled as Format fills it.
class RowProgressLine {
 public:
  RowProgressLine(std::string format, int count, std::string_view text);
  // The row's line after `now`; valid until the next call.
  const std::string& Line(std::string_view now, int row);

 private:
  std::string format_;
  int count_;
  std::string text_;
  // The format's shape "head %d middle %d ... %s ...": the head, and what
  // follows the row's number with the count and the text put in.
  bool split_ = false;
  std::string head_;
  std::string tail_;
  std::string line_;
};

// The import's progress lines start with this: local date and time in whole
// seconds, "2024-05-10 17:00:05", the same in every locale.
// The text is kept until the next call on this thread.
const std::string& GetNowText(std::chrono::system_clock::time_point now);

}  // namespace quel::enterprise
