#pragma once
// An answer file read into records while the import works on the steps
// before the one that reads it: followed while the bridge writes it, and
// finished as soon as the bridge puts it in place. The bridge writes each
// answer whole under another name and renames it into place, so a file
// that is there is complete. The step still takes the bridge's answer of
// the call first (a failed call is told as before) and reads the file
// itself when it was not read here.
#include <any>
#include <condition_variable>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "exchange/enterprise/import/answer_records.h"
#include "exchange/enterprise/import/answers/answer_stream.h"

namespace quel::enterprise {

class AnswerReadAhead {
 public:
  // Work on the records once all are read, on the reading thread; what it
  // gives is kept with them.
  using Work = std::function<std::any(const AnswerRecords& records)>;

  // Waits for `file` and reads the elements named `elementName` from it.
  AnswerReadAhead(std::filesystem::path file, std::string elementName, Work work = {});
  // Stops waiting.
  ~AnswerReadAhead();
  AnswerReadAhead(const AnswerReadAhead&) = delete;
  AnswerReadAhead& operator=(const AnswerReadAhead&) = delete;

  // Once the bridge has answered the call: the records when the file was
  // there and the reader of the bridge's own markup read it; null when the
  // step has to read the file itself.
  const AnswerRecords* Finish();
  // Once Finish gave the records: what the work gave for them.
  const std::any& Result() const { return result_; }

 private:
  void Read();

  std::filesystem::path file_;
  Work work_;
  AnswerStream stream_;
  // The stream's records once it has read them all.
  const AnswerRecords* records_ = nullptr;
  std::any result_;
  std::mutex mutex_;
  std::condition_variable wake_;
  bool finishing_ = false;
  std::thread thread_;
};

}  // namespace quel::enterprise
