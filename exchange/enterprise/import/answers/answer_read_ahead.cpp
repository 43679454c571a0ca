#include "exchange/enterprise/import/answers/answer_read_ahead.h"

#include <chrono>
#include <system_error>
#include <utility>

namespace quel::enterprise {

AnswerReadAhead::AnswerReadAhead(std::filesystem::path file, std::string elementName, Work work)
    : file_(std::move(file)),
      work_(std::move(work)),
      stream_(file_, std::move(elementName)),
      thread_([this] { Read(); }) {}

AnswerReadAhead::~AnswerReadAhead() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    finishing_ = true;
  }
  wake_.notify_one();
  if (thread_.joinable()) thread_.join();
}

void AnswerReadAhead::Read() {
  for (;;) {
    std::error_code error;
    if (std::filesystem::is_regular_file(file_, error)) break;
    std::unique_lock<std::mutex> lock(mutex_);
    // Answered with no file in place: the stream finds nothing whole.
    if (finishing_) break;
    // The bridge's answer tells when the file is there; until then a look
    // every millisecond costs next to nothing.
    wake_.wait_for(lock, std::chrono::milliseconds(1), [this] { return finishing_; });
  }
  // In place, the file is whole: no more bytes come.
  records_ = stream_.Finish();
  if (records_ != nullptr && work_) result_ = work_(*records_);
}

const AnswerRecords* AnswerReadAhead::Finish() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    finishing_ = true;
  }
  wake_.notify_one();
  if (thread_.joinable()) thread_.join();
  return records_;
}

}  // namespace quel::enterprise
