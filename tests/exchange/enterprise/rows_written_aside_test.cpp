// Rows written on a thread of their own: every row in the order read, with
// its own values, however many batches they fill; a failed row stops the
// writing and its failure reaches the reading side.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "exchange/enterprise/export/rows_written_aside.h"

namespace quel::enterprise {
namespace {

// Row n: its number, a NULL or a text as long as the number says, so that
// reused storage would show a value of the row before.
SqlRow NumberedRow(int n) {
  SqlRow row;
  row.emplace_back(std::to_string(n));
  if (n % 3 == 0)
    row.emplace_back(std::nullopt);
  else
    row.emplace_back(std::string(static_cast<std::size_t>(n % 40), 'x'));
  return row;
}

// A row read into lent storage as the engines read one: cell by cell over
// whatever an earlier row left there.
void ReadInto(SqlRow& into, const SqlRow& row) {
  into.resize(row.size());
  for (std::size_t i = 0; i < row.size(); ++i)
    PutRowValue(into[i], row[i] ? row[i]->data() : nullptr, row[i] ? row[i]->size() : 0);
}

TEST(RowsWrittenAside, EveryRowIsWrittenInOrderWithItsOwnValues) {
  for (const bool lent : {false, true})
    for (const int count : {0, 1, 256, 257, 5000}) {
      std::vector<SqlRow> written;
      std::vector<std::thread::id> threads;
      {
        RowsWrittenAside aside([&](const SqlRow& row) {
          written.push_back(row);
          threads.push_back(std::this_thread::get_id());
        });
        SqlRow row;
        for (int n = 0; n < count; ++n) {
          if (lent) {
            // Read straight into the storage of the rows to write.
            ReadInto(aside.NextRow(), NumberedRow(n));
            aside.RowAdded();
            continue;
          }
          // One row's storage for every row, as the database's reading does.
          row = NumberedRow(n);
          aside.Add(row);
        }
        aside.Finish();
      }
      ASSERT_EQ(written.size(), static_cast<std::size_t>(count));
      for (int n = 0; n < count; ++n)
        EXPECT_EQ(written[static_cast<std::size_t>(n)], NumberedRow(n)) << lent << " " << count << "/" << n;
      if (count > 0 && count <= 256) {
        EXPECT_EQ(threads.back(), std::this_thread::get_id()) << "a short answer starts no thread";
      }
    }
}

TEST(RowsWrittenAside, AFailedRowStopsTheWritingAndItsFailureReachesTheReader) {
  std::vector<int> written;
  bool thrown = false;
  try {
    RowsWrittenAside aside([&](const SqlRow& row) {
      const int n = std::stoi(*row[0]);
      if (n == 1000) throw std::runtime_error("row 1000 refused");
      written.push_back(n);
    });
    for (int n = 0; n < 100000; ++n) aside.Add(NumberedRow(n));
    aside.Finish();
  } catch (const std::runtime_error& error) {
    thrown = true;
    EXPECT_STREQ(error.what(), "row 1000 refused");
  }
  EXPECT_TRUE(thrown);
  ASSERT_EQ(written.size(), 1000u);
  EXPECT_EQ(written.back(), 999);
}

}  // namespace
}  // namespace quel::enterprise
