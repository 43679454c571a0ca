#include "exchange/enterprise/import/answers/answer_stream.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <system_error>
#include <utility>

#include "exchange/enterprise/import/answers/own_answer_reader.h"

namespace quel::enterprise {
namespace {

constexpr std::size_t kReadPiece = 1 << 20;
// The bytes of a part read apart, about. The bridge writes its answers out
// a megabyte at a time; each megabyte is cut in a few parts read at the
// same time, so that once the answer is whole, what the step still waits
// for is the reading of a small part or two, not of a megabyte.
constexpr std::size_t kPartBytes = 1 << 18;
// The parts read at once. The reading of the file waits while this many
// are still being read: it keeps up with the bridge only with room for
// the parts of a few megabytes.
constexpr std::size_t kPartsAtOnce = 12;
// The bridge's temporary name is the file's with a dot and six letters.
constexpr std::size_t kTemporarySuffix = 7;

int OpenForReading(const std::filesystem::path& file) { return ::open(file.c_str(), O_RDONLY | O_CLOEXEC); }

}  // namespace

AnswerStream::AnswerStream(std::filesystem::path file, std::string elementName, PartWork work)
    : file_(std::move(file)),
      elementName_(elementName),
      work_(std::move(work)),
      records_(elementName),
      cuts_(elementName),
      thread_([this] { Follow(); }) {}

AnswerStream::~AnswerStream() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    stopping_ = true;
  }
  wake_.notify_one();
  if (thread_.joinable()) thread_.join();
  for (PartRead& read : parts_)
    if (read.thread.joinable()) read.thread.join();
}

const AnswerRecords* AnswerStream::Finish() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    answered_ = true;
  }
  wake_.notify_one();
  if (thread_.joinable()) thread_.join();
  return read_ ? &records_ : nullptr;
}

int AnswerStream::OpenWrittenFile() const {
  const std::string prefix = file_.filename().string() + ".";
  std::error_code error;
  for (std::filesystem::directory_iterator entry(file_.parent_path(), error), end; !error && entry != end;
       entry.increment(error)) {
    const std::string name = entry->path().filename().string();
    if (name.size() != prefix.size() + kTemporarySuffix - 1 || !name.starts_with(prefix)) continue;
    if (const int fd = OpenForReading(entry->path()); fd >= 0) return fd;
  }
  return OpenForReading(file_);
}

bool AnswerStream::WaitForMore() {
  std::unique_lock<std::mutex> lock(mutex_);
  // A look every millisecond costs next to nothing; the answer wakes the
  // wait at once.
  wake_.wait_for(lock, std::chrono::milliseconds(1), [this] { return answered_ || stopping_; });
  return answered_;
}

bool AnswerStream::ReadMore(int fd) {
  std::size_t added = 0;
  for (;;) {
    const ssize_t n = ::read(fd, cuts_.Room(kReadPiece), kReadPiece);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return false;
    if (n == 0) return true;
    cuts_.Added(static_cast<std::size_t>(n));
    size_ += static_cast<std::size_t>(n);
    added += static_cast<std::size_t>(n);
    if (added >= kPartBytes) return true;
  }
}

bool AnswerStream::ReadParts(std::size_t partBytes, std::size_t atOnce) {
  for (;;) {
    PartRead next;
    if (!cuts_.NextPart(partBytes, next.part)) return !cuts_.Failed();
    // While the answer is written, a few parts at a time: each takes about
    // as long as the bridge takes to write it.
    if (parts_.size() >= atOnce && !TakeOldestPart()) return false;
    PartRead& read = parts_.emplace_back(std::move(next));
    read.thread = std::thread([this, &read] {
      auto tree = std::make_unique<XmlLightTree>();
      read.read = cuts_.ReadPart(read.part, *tree) && ReadPartRecords(std::move(tree), read);
    });
  }
}

bool AnswerStream::ReadPartRecords(std::unique_ptr<XmlLightTree> tree, PartRead& read) const {
  read.records = std::make_unique<AnswerRecords>(elementName_);
  read.records->AddPart(std::move(tree));
  if (work_) read.result = work_(*read.records);
  return true;
}

bool AnswerStream::TakeOldestPart() {
  PartRead& oldest = parts_.front();
  if (oldest.thread.joinable()) oldest.thread.join();
  const bool read = oldest.read;
  if (read) {
    records_.AddParts(std::move(*oldest.records));
    results_.push_back(std::move(oldest.result));
  }
  parts_.pop_front();
  return read;
}

bool AnswerStream::IsFileInPlace(int fd) const {
  struct stat opened {}, placed {};
  return ::fstat(fd, &opened) == 0 && ::stat(file_.c_str(), &placed) == 0 && opened.st_dev == placed.st_dev &&
         opened.st_ino == placed.st_ino && static_cast<std::size_t>(opened.st_size) == size_;
}

void AnswerStream::Follow() {
  int fd = -1;
  bool answered = false;
  while ((fd = OpenWrittenFile()) < 0) {
    // Answered before the file was seen: it is read once it is in place
    // (a last look), else by the step.
    if (WaitForMore()) {
      if ((fd = OpenWrittenFile()) < 0) return;
      break;
    }
    std::lock_guard<std::mutex> lock(mutex_);
    if (stopping_) return;
  }
  struct CloseOnExit {
    int fd;
    ~CloseOnExit() { ::close(fd); }
  } closeOnExit{fd};
  for (;;) {
    const std::size_t before = size_;
    if (!ReadMore(fd)) return;
    if (size_ > before && !ReadParts(kPartBytes, kPartsAtOnce)) return;
    // Once answered, the file was whole before the answer came.
    if (answered && size_ == before) break;
    if (size_ == before && !answered) {
      answered = WaitForMore();
      std::lock_guard<std::mutex> lock(mutex_);
      if (stopping_) return;
    }
  }
  // Once the answer is whole, what is left is read all at once, the rest
  // after the last cut beside it: the step waits for all of it.
  if (!IsFileInPlace(fd) || !ReadParts(kPartBytes, kPartsAtOnce)) return;
  // Read here while the last parts are read apart, then added after them.
  PartRead rest;
  auto tree = std::make_unique<XmlLightTree>();
  rest.read = cuts_.ReadRest(*tree) && ReadPartRecords(std::move(tree), rest);
  while (!parts_.empty())
    if (!TakeOldestPart()) return;
  if (!rest.read) return;
  parts_.push_back(std::move(rest));
  read_ = TakeOldestPart();
}

}  // namespace quel::enterprise
