#include "exchange/enterprise/import/answers/answer_read_ahead.h"

#include <chrono>
#include <system_error>
#include <utility>

#include "platform/files/atomic_file.h"

namespace quel::enterprise {

AnswerReadAhead::AnswerReadAhead(std::filesystem::path file, std::string elementName, Work work)
    : file_(std::move(file)), work_(std::move(work)), records_(std::move(elementName)), thread_([this] { Read(); }) {}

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
    if (std::filesystem::is_regular_file(file_, error)) {
      std::string bytes, failure;
      read_ = ReadWholeFile(file_, bytes, failure) && records_.ReadOwn(bytes);
      if (read_ && work_) result_ = work_(records_);
      return;
    }
    std::unique_lock<std::mutex> lock(mutex_);
    if (finishing_) return;
    // The bridge's answer tells when the file is there; until then a look
    // every millisecond costs next to nothing.
    wake_.wait_for(lock, std::chrono::milliseconds(1), [this] { return finishing_; });
  }
}

const AnswerRecords* AnswerReadAhead::Finish() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    finishing_ = true;
  }
  wake_.notify_one();
  if (thread_.joinable()) thread_.join();
  return read_ ? &records_ : nullptr;
}

}  // namespace quel::enterprise
