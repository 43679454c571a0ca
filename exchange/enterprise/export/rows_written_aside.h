#pragma once
// The rows of one query written on a thread of their own while the query
// reads the next ones: for a wide export the database's side and the
// writing of the answer's text take about as long, and the bridge's caller
// waits for both. The first rows are written at once, so a short answer
// starts no thread; later ones go over in batches whose storage is used
// again.
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <exception>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

#include "exchange/enterprise/access/sql_connection.h"

namespace quel::enterprise {

class RowsWrittenAside {
 public:
  using WriteRow = std::function<void(const SqlRow&)>;
  // `write` runs on the writing thread for each row, in the order added.
  explicit RowsWrittenAside(WriteRow write);
  // Rows not written by then are passed over.
  ~RowsWrittenAside();
  RowsWrittenAside(const RowsWrittenAside&) = delete;
  RowsWrittenAside& operator=(const RowsWrittenAside&) = delete;

  // A copy of the row goes to be written. A failure of the writing so far
  // is thrown here, and no later row is written.
  void Add(const SqlRow& row);
  // The same without the copy: the row is read into the storage NextRow
  // lends (cells keeping their storage from an earlier batch), then
  // RowAdded hands it on.
  SqlRow& NextRow();
  void RowAdded();
  // Waits until every row is written; throws the writing's failure.
  void Finish();

 private:
  struct Batch {
    std::vector<SqlRow> rows;
    std::size_t count = 0;
  };
  void HandOver();
  void Run();
  void ThrowFailure();

  WriteRow write_;
  std::size_t writtenAtOnce_ = 0;
  // The row lent while rows are still written at once.
  SqlRow atOnce_;
  Batch filling_;
  std::mutex mutex_;
  std::condition_variable ready_;
  std::condition_variable room_;
  std::deque<Batch> queued_;
  std::vector<Batch> spare_;
  bool writing_ = false;
  bool stop_ = false;
  std::exception_ptr failure_;
  std::thread thread_;
};

}  // namespace quel::enterprise
