/*
 * Checks how database files are opened, queried and scanned, mostly on a small SQLite file written
 * anew for each fixture test. A connection text gives the file path, the file's first bytes pick
 * the backend, and a table name or a narrow select statement gives a Recordset. ScanTable delivers
 * the same rows one at a time to a sink. Failures arrive as RecordSourceError, which CodeOf turns
 * into a code that can be compared.
 */
#include "exchange/msproject/database/record_source.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "exchange/msproject/database/record_errors.h"
#include "exchange/msproject/database/record_statement.h"
#include "tests/exchange/msproject/database/sqlite_fixture.h"
#include "tests/support/temp_config_dir.h"

namespace quel {
namespace {

// The provider names Jet even for SQLite files, which shows that the file's content decides the
// backend, not this text.
std::string ConnectionText(const std::filesystem::path& file) {
  return "Provider=Microsoft.Jet.OLEDB.4.0;Data Source=" + file.string();
}

// The stream is a temporary, so the file is closed when the statement ends and can be opened on
// the next line. Earlier content is replaced.
void WriteBytes(const std::filesystem::path& file, const std::string& bytes) {
  std::ofstream(file, std::ios::binary) << bytes;
}

// Returns S_OK when the action throws nothing. Each RecordSourceError must also carry a
// description and a source; an exception of another type is not caught and fails the test.
HRESULT CodeOf(const std::function<void()>& action) {
  try {
    action();
  } catch (const RecordSourceError& error) {
    EXPECT_FALSE(error.Description().empty());
    EXPECT_FALSE(error.Source().empty());
    return error.Code();
  }
  return S_OK;
}

class RecordSourceTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(WriteSqliteFixture(file_, kTwoProjectsSql)); }
  // Has to stay above file_, whose initialiser uses its path.
  TempDir dir_;
  std::filesystem::path file_ = dir_.path() / "plan.mpd";
};

TEST_F(RecordSourceTest, ReadsATableInStoredOrderWithTypedValues) {
  auto connection = RecordConnection::Open(ConnectionText(file_));
  EXPECT_EQ(connection->GetKind(), RecordFileKind::Sqlite);
  Recordset rows = connection->OpenRecordset("MSP_PROJECTS");
  ASSERT_EQ(rows.GetRecordCount(), 2);
  ASSERT_TRUE(rows.MoveFirst());
  EXPECT_EQ(rows.GetField("PROJ_ID").BaseType(), VT_I4);
  // Field names are matched without regard to case. Project 3 comes first because rows keep their
  // stored order.
  EXPECT_EQ(rows.GetField("proj_id").IntValue(), 3);
  EXPECT_EQ(rows.GetField("PROJ_NAME").TextValue(), "Bridge");
  EXPECT_EQ(rows.GetField("PROJ_INFO_START_DATE").BaseType(), VT_DATE);
  // 45292.5 is noon on 1 January 2024: the whole part counts days and the fraction is the time of
  // day.
  EXPECT_DOUBLE_EQ(rows.GetField("PROJ_INFO_START_DATE").RealValue(), 45292.5);
  EXPECT_EQ(rows.GetField("PROJ_OPT_HONOR_CONSTRAINTS").BaseType(), VT_BOOL);
  EXPECT_TRUE(rows.GetField("PROJ_OPT_HONOR_CONSTRAINTS").BoolValue());
  EXPECT_EQ(rows.GetField("PROJ_OPT_CRITICAL_SLACK_LIMIT").BaseType(), VT_R8);
  // A null column is still a field, with type VT_NULL; only a name that is not in the result
  // raises an error.
  EXPECT_EQ(rows.GetField("PROJ_PROP_AUTHOR").BaseType(), VT_NULL);
  ASSERT_TRUE(rows.MoveNext());
  EXPECT_EQ(rows.GetField("PROJ_NAME").TextValue(), "Tunnel");
  EXPECT_FALSE(rows.GetField("PROJ_OPT_HONOR_CONSTRAINTS").BoolValue());
  // Stepping past the last row returns false once and leaves no current row. After that, reading a
  // field or stepping again raises an error, so a loop has to stop at the first false.
  EXPECT_FALSE(rows.MoveNext());
  EXPECT_TRUE(rows.IsEOF());
  EXPECT_EQ(CodeOf([&] { rows.GetField("PROJ_NAME"); }), kRecordNoCurrentRow);
  EXPECT_EQ(CodeOf([&] { rows.MoveNext(); }), kRecordNoCurrentRow);
}

TEST_F(RecordSourceTest, StatementsPickColumnsAndRowsByNumbers) {
  auto connection = RecordConnection::Open(ConnectionText(file_));
  Recordset rows = connection->OpenRecordset("select CAL_NAME from MSP_CALENDARS where PROJ_ID = 1 and CAL_UID = 2");
  ASSERT_EQ(rows.GetRecordCount(), 1);
  ASSERT_TRUE(rows.MoveFirst());
  EXPECT_EQ(rows.GetField("CAL_NAME").TextValue(), "Night");
  // A column used only in the where clause is not part of the result.
  EXPECT_FALSE(rows.HasField("CAL_UID"));
  EXPECT_EQ(CodeOf([&] { rows.GetField("CAL_UID"); }), kRecordItemNotFound);
  EXPECT_EQ(connection->OpenRecordset("SELECT * FROM msp_calendars WHERE PROJ_ID = 3").GetRecordCount(), 1);
  Recordset none = connection->OpenRecordset("select * from MSP_CALENDARS where PROJ_ID = 7");
  // A filter that matches nothing gives an empty recordset, not an error; MoveFirst reports it by
  // returning false.
  EXPECT_FALSE(none.MoveFirst());
  EXPECT_EQ(CodeOf([&] { connection->OpenRecordset("select * from MSP_CALENDARS where NO_SUCH = 1"); }),
            kRecordItemNotFound);
}

// Keeps what a scan hands on; takes every other row's values, as a sink may.
struct ScannedRows final : RecordRowSink {
  std::vector<std::string> columns;
  std::vector<std::vector<Variant>> rows;
  void Columns(const std::vector<std::string>& names) override { columns = names; }
  // The values arrive by non-const reference, so a sink may empty them. The first row is moved
  // out, the second copied, and so on, which would reveal a source that hands out its own stored
  // rows.
  void Row(std::vector<Variant>& values) override {
    if (rows.size() % 2 == 0)
      rows.push_back(std::move(values));
    else
      rows.push_back(values);
  }
};

TEST_F(RecordSourceTest, AScanHandsOnTheRowsAWholeReadGives) {
  // Dates, booleans, reals, texts and nulls; two rows and more.
  for (const char* table : {"msp_projects", "MSP_CALENDARS"}) {
    SCOPED_TRACE(table);
    auto connection = RecordConnection::Open(ConnectionText(file_));
    ScannedRows scanned;
    // The connection is new for each table and the scan comes before any whole read, so nothing
    // has been loaded yet.
    connection->ScanTable(table, scanned);
    const Recordset whole = connection->OpenRecordset(table);
    EXPECT_EQ(scanned.columns, whole.GetTable().columns);
    // With fewer than two rows the copying branch of the sink would not run.
    ASSERT_GE(scanned.rows.size(), 2u);
    EXPECT_EQ(scanned.rows, whole.GetTable().rows);
    // Now from the connection's copy of the table, which stays as it was.
    ScannedRows again;
    connection->ScanTable(table, again);
    EXPECT_EQ(again.rows, whole.GetTable().rows);
    // The scan above moved rows out of what it was given, so a damaged copy would show up here as
    // emptied values.
    EXPECT_EQ(connection->OpenRecordset(table).GetTable().rows, scanned.rows);
    ScannedRows missing;
    EXPECT_EQ(CodeOf([&] { connection->ScanTable("MSP_TASKS", missing); }), E_FAIL);
  }
}

TEST_F(RecordSourceTest, MissingTablesAndForeignStatementsAreRefusedAndChangeNothing) {
  auto connection = RecordConnection::Open(ConnectionText(file_));
  EXPECT_FALSE(connection->HasTable("MSP_TASKS"));
  EXPECT_TRUE(connection->HasTable("msp_projects"));
  EXPECT_EQ(CodeOf([&] { connection->OpenRecordset("MSP_TASKS"); }), E_FAIL);
  // These try a second statement, an or condition, a delete, a text comparison, a missing column
  // list and a bracketed name that is not closed. The parser accepts none of them.
  for (const char* text : {"MSP_PROJECTS; DROP TABLE MSP_PROJECTS", "select * from MSP_PROJECTS where PROJ_ID = 1 or 1",
                           "delete from MSP_PROJECTS", "select * from MSP_PROJECTS where PROJ_NAME = 'x'",
                           "select from MSP_PROJECTS", "[MSP_PROJECTS\" ; --"}) {
    EXPECT_EQ(CodeOf([&] { connection->OpenRecordset(text); }), E_FAIL) << text;
  }
  // A new connection reads the file again, so the count reflects what is stored and not rows the
  // first connection kept.
  auto again = RecordConnection::Open(ConnectionText(file_));
  EXPECT_EQ(again->OpenRecordset("MSP_PROJECTS").GetRecordCount(), 2);
}

// A bare table name is trimmed and leaves the column list empty, which stands for all columns. In
// a select, brackets are stripped, keywords match in either case, spaces around the equals sign
// are optional and values may be negative. Conditions keep their written order.
TEST(RecordStatement, ParsesTheImportsForms) {
  const RecordStatement bare = ParseRecordStatement("  MSP_TASKS ");
  EXPECT_EQ(bare.table, "MSP_TASKS");
  EXPECT_TRUE(bare.columns.empty());
  const RecordStatement full =
      ParseRecordStatement("select [TASK_UID], TASK_NAME from MSP_TASKS where PROJ_ID = -2 AND TASK_UID=15");
  EXPECT_EQ(full.table, "MSP_TASKS");
  EXPECT_EQ(full.columns, (std::vector<std::string>{"TASK_UID", "TASK_NAME"}));
  ASSERT_EQ(full.equals.size(), 2u);
  EXPECT_EQ(full.equals[0], (std::pair<std::string, std::int64_t>{"PROJ_ID", -2}));
  EXPECT_EQ(full.equals[1], (std::pair<std::string, std::int64_t>{"TASK_UID", 15}));
}

TEST(RecordFileKind, TheFirstBytesPickTheBackend) {
  // The length is passed explicitly because the text contains a zero byte, where a plain literal
  // would end. The Jet signatures even begin with one.
  EXPECT_EQ(DetectRecordFileKind(std::string("SQLite format 3\0rest", 20)), RecordFileKind::Sqlite);
  EXPECT_EQ(DetectRecordFileKind(std::string("\0\1\0\0Standard Jet DB\0", 20)), RecordFileKind::Jet);
  EXPECT_EQ(DetectRecordFileKind(std::string("\0\1\0\0Standard ACE DB\0", 20)), RecordFileKind::Jet);
  EXPECT_EQ(DetectRecordFileKind("SQLite format 2"), RecordFileKind::Unknown);
  EXPECT_EQ(DetectRecordFileKind(""), RecordFileKind::Unknown);
  // A semicolon inside the path is kept, while one at the very end is dropped, as the next line
  // shows. Key names match in either case.
  EXPECT_EQ(ConnectionDataSource("Provider=X;Data Source=/tmp/a;b.mpd"), "/tmp/a;b.mpd");
  EXPECT_EQ(ConnectionDataSource("provider=X;DATA SOURCE=/tmp/c.mdb;"), "/tmp/c.mdb");
  EXPECT_EQ(ConnectionDataSource("Provider=X"), "");
}

// No Jet writer exists here: the Jet backend is reached through files that
// carry its signature but no database, which it must refuse.
TEST(RecordConnection, FilesThatAreNoReadableDatabaseAreRefused) {
  TempDir dir;
  const std::filesystem::path file = dir.path() / "bad.mpd";
  std::string jetHeader("\0\1\0\0Standard Jet DB\0", 20);
  std::string sqliteHeader("SQLite format 3\0", 16);
  // The cases are plain text, an empty file, a Jet header alone, a Jet header with filler and an
  // SQLite header with filler. The last three pass the signature check and must fail further on.
  for (const std::string& bytes : {std::string("plain text, no database"), std::string(),
                                   jetHeader, jetHeader + std::string(5000, '\x5a'),
                                   sqliteHeader + std::string(2000, '\x7f')}) {
    WriteBytes(file, bytes);
    // Opening and reading share one action, so the refusal may come from either step, and the
    // exact code is left open.
    EXPECT_NE(CodeOf([&] { RecordConnection::Open(ConnectionText(file))->OpenRecordset("MSP_PROJECTS"); }), S_OK)
        << bytes.size();
  }
  // A missing file is refused by Open itself, before a table is asked for.
  EXPECT_EQ(CodeOf([&] { RecordConnection::Open(ConnectionText(dir.path() / "missing.mpd")); }), E_FAIL);
}

}  // namespace
}  // namespace quel
