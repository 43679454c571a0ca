#pragma once
// An answer read into records on a thread of its own while the bridge
// still writes it: the bridge writes an answer under a temporary name
// beside its file and renames it into place once whole, so the file's
// first records can be read while the database gives the last ones. The
// step still takes the bridge's answer of the call first: only once the
// call has ended well are the records used (a failed export ends the step
// before any of them goes in, as before), and only when they are the whole
// file that was put in place; otherwise the step reads the file itself.
#include <any>
#include <condition_variable>
#include <deque>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "exchange/enterprise/import/answer_records.h"
#include "exchange/enterprise/import/answers/own_answer_reader.h"

namespace quel::enterprise {

class AnswerStream {
 public:
  // Work on the records of each part once read, on the part's own thread;
  // what it gives is kept with the part.
  using PartWork = std::function<std::any(const AnswerRecords& part)>;

  // Follows the answer the bridge writes into `file`, reading the elements
  // named `elementName`.
  AnswerStream(std::filesystem::path file, std::string elementName, PartWork work = {});
  // Stops following; what was read is passed over.
  ~AnswerStream();
  AnswerStream(const AnswerStream&) = delete;
  AnswerStream& operator=(const AnswerStream&) = delete;

  // Once the bridge has answered the call well: the records of the whole
  // answer; null when the step has to read the file itself.
  const AnswerRecords* Finish();
  // Once Finish gave the records: what the work gave for each part, in
  // the records' order.
  const std::vector<std::any>& PartResults() const { return results_; }

 private:
  // The file being written (its temporary name) or in place, opened; -1
  // while there is none yet.
  int OpenWrittenFile() const;
  void Follow();
  // Reads what the file holds beyond the bytes read; false on a failure.
  bool ReadMore(int fd);
  // Hands the parts cut so far, of about `partBytes` each, to threads of
  // their own, at most `atOnce` of them reading; false once the answer is
  // no longer read here.
  bool ReadParts(std::size_t partBytes, std::size_t atOnce);
  // Waits for the oldest part read apart and adds its records.
  bool TakeOldestPart();
  // The whole file read from `fd` is the one under the answer's name.
  bool IsFileInPlace(int fd) const;
  // Waits a little for more bytes; true once the call is answered.
  bool WaitForMore();

  struct PartRead {
    OwnAnswerPart part;
    std::unique_ptr<AnswerRecords> records;
    std::any result;
    bool read = false;
    std::thread thread;
  };
  // The records of a part's tree, and the work on them.
  bool ReadPartRecords(std::unique_ptr<XmlLightTree> tree, PartRead& read) const;

  std::filesystem::path file_;
  std::string elementName_;
  PartWork work_;
  AnswerRecords records_;
  std::vector<std::any> results_;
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
