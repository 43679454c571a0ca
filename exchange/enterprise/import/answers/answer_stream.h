#pragma once
// An answer read into records on a thread of its own while the bridge
// still writes it: the bridge writes an answer under a temporary name
// beside its file and renames it into place once whole, so the file's
// first records can be read while the database gives the last ones. The
// step still takes the bridge's answer of the call first: only once the
// call has ended well are the records used (a failed export ends the step
// before any of them goes in, as before), and only when they are the whole
// file that was put in place; otherwise the step reads the file itself.
#include <condition_variable>
#include <deque>
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "exchange/enterprise/import/answer_records.h"
#include "exchange/enterprise/import/answers/own_answer_reader.h"

namespace quel::enterprise {

class AnswerStream {
 public:
  // Follows the answer the bridge writes into `file`, reading the elements
  // named `elementName`.
  AnswerStream(std::filesystem::path file, std::string elementName);
  // Stops following; what was read is passed over.
  ~AnswerStream();
  AnswerStream(const AnswerStream&) = delete;
  AnswerStream& operator=(const AnswerStream&) = delete;

  // Once the bridge has answered the call well: the records of the whole
  // answer; null when the step has to read the file itself.
  const AnswerRecords* Finish();

 private:
  // The file being written (its temporary name) or in place, opened; -1
  // while there is none yet.
  int OpenWrittenFile() const;
  void Follow();
  // Reads what the file holds beyond the bytes read; false on a failure.
  bool ReadMore(int fd);
  // Hands the parts cut so far to threads of their own; false once the
  // answer is no longer read here.
  bool ReadParts();
  // Waits for the oldest part read apart and adds its records.
  bool TakeOldestPart();
  // The whole file read from `fd` is the one under the answer's name.
  bool IsFileInPlace(int fd) const;
  // Waits a little for more bytes; true once the call is answered.
  bool WaitForMore();

  struct PartRead {
    OwnAnswerPart part;
    std::unique_ptr<XmlLightTree> record = std::make_unique<XmlLightTree>();
    bool read = false;
    std::thread thread;
  };

  std::filesystem::path file_;
  AnswerRecords records_;
  OwnAnswerCuts cuts_;
  std::deque<PartRead> parts_;
  // The answer's bytes read so far.
  std::size_t size_ = 0;
  std::mutex mutex_;
  std::condition_variable wake_;
  bool answered_ = false;
  bool stopping_ = false;
  bool read_ = false;
  std::thread thread_;
};

}  // namespace quel::enterprise
