// The access layer over a real SQLite file: parameters stay values, NULL
// stays NULL, a file that is no database is refused, a transaction that is
// not committed leaves nothing, a prepared query runs again between the
// rows of another.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "exchange/enterprise/access/enterprise_schema.h"
#include "exchange/enterprise/access/sqlite_connection.h"
#include "tests/support/temp_config_dir.h"

namespace quel::enterprise {
namespace {

class SqliteAccessTest : public ::testing::Test {
 protected:
  TempDir dir_;
  std::filesystem::path file_ = dir_.path() / "PMDB.sqlite";
};

TEST_F(SqliteAccessTest, SchemaCreatesEveryTableAndColumnsAreListedByBoundName) {
  SqliteConnection db(file_, {.create = true});
  CreateEnterpriseSchema(db);
  for (std::string_view table : {"PROJECT", "PROJWBS", "TASK", "TASKPRED", "CALENDAR", "RSRC", "ROLES",
                                 "TASKRSRC", "ACTVTYPE", "ACTVCODE", "TASKACTV", "UDFTYPE", "UDFVALUE",
                                 "SCHEDOPTIONS", "PROJRISK", "RSRCRATE", "EPS", "PORTFOLIO", "DB_USER", "DB_INFO"})
    EXPECT_TRUE(db.HasTable(table)) << table;
  for (std::string_view table : EnterpriseTables()) EXPECT_TRUE(db.HasTable(table)) << table;
  const auto columns = db.Columns("task");
  ASSERT_FALSE(columns.empty());
  EXPECT_EQ(columns.front(), "task_id");
  EXPECT_TRUE(db.Columns("TASK') OR 1=1 --").empty());
  EXPECT_FALSE(db.HasTable("NO_SUCH_TABLE"));
  // The schema can run again over a database that has it.
  CreateEnterpriseSchema(db);
}

TEST_F(SqliteAccessTest, AnOlderPortfolioTableGainsItsTypeAndUserColumns) {
  SqliteConnection db(file_, {.create = true});
  db.Execute("CREATE TABLE PORTFOLIO (pfolio_id TEXT, pfolio_name TEXT, pfolio_descr TEXT)");
  db.Execute("INSERT INTO PORTFOLIO (pfolio_id, pfolio_name) VALUES ('1', 'Kept')");
  CreateEnterpriseSchema(db);
  const auto columns = db.Columns("PORTFOLIO");
  EXPECT_EQ(columns, (std::vector<std::string>{"pfolio_id", "pfolio_name", "pfolio_descr", "pfolio_type", "user_id"}));
  int rows = 0;
  db.Query("SELECT pfolio_name FROM PORTFOLIO", {}, [&](const SqlRow& row) { rows += row[0] == "Kept"; });
  EXPECT_EQ(rows, 1);
}

TEST_F(SqliteAccessTest, ValuesTravelAsParametersWhateverTheyHold) {
  SqliteConnection db(file_, {.create = true});
  CreateEnterpriseSchema(db);
  const std::string hostile = "O'Brien; DROP TABLE TASK;-- A\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80";
  db.Execute("INSERT INTO PROJECT (proj_id, proj_short_name, clndr_id) VALUES ($1, $2, $3)",
             {std::string("101"), hostile, std::nullopt});
  std::vector<SqlRow> rows;
  db.Query("SELECT proj_short_name, clndr_id FROM PROJECT WHERE proj_id = $1", {std::string("101")},
           [&](const SqlRow& row) { rows.push_back(row); });
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0][0], hostile);
  EXPECT_EQ(rows[0][1], std::nullopt);
  EXPECT_TRUE(db.HasTable("TASK"));
  // Numbered parameters may stand in any order.
  const auto value = db.QueryValue("SELECT $2 || $1", {std::string("a"), std::string("b")});
  ASSERT_TRUE(value.has_value());
  EXPECT_EQ(*value, "ba");
  EXPECT_THROW(db.QueryValue("SELECT $2", {std::string("a")}), SqlError);
}

TEST_F(SqliteAccessTest, UncommittedTransactionLeavesNothing) {
  SqliteConnection db(file_, {.create = true});
  CreateEnterpriseSchema(db);
  {
    SqlTransaction transaction(db);
    db.Execute("INSERT INTO TASK (task_id) VALUES ($1)", {std::string("1")});
  }
  EXPECT_EQ(db.QueryValue("SELECT count(*) FROM TASK"), SqlValue("0"));
}

// Rows read into lent storage, each looked up by a prepared query while
// the outer query still reads: the right value for every key (none for a
// key without a row, NULL kept), the query logged once however often it
// runs, and a run that fails leaves it ready for the next.
TEST_F(SqliteAccessTest, APreparedQueryRunsAgainBetweenTheRowsOfAnother) {
  SqliteConnection db(file_, {.create = true});
  CreateEnterpriseSchema(db);
  for (const auto& [id, name] : std::vector<std::pair<std::string, SqlValue>>{
           {"w1", std::string("One")}, {"w2", SqlValue()}, {"w3", std::string("Three")}})
    db.Execute("INSERT INTO PROJWBS (wbs_id, wbs_short_name) VALUES ($1, $2)", {id, name});
  for (const auto& [id, wbs] : std::vector<std::pair<std::string, std::string>>{
           {"1", "w3"}, {"2", "w1"}, {"3", "w-none"}, {"4", "w2"}, {"5", "w3"}})
    db.Execute("INSERT INTO TASK (task_id, wbs_id) VALUES ($1, $2)", {id, wbs});
  std::vector<std::string> log;
  db.SetStatementLog([&log](std::string_view sql) { log.emplace_back(sql); });
  const std::unique_ptr<SqlQuery> name = db.PrepareQuery("SELECT wbs_short_name FROM PROJWBS WHERE wbs_id = $1");
  struct Lookups final : SqlRowSink {
    SqlQuery* query = nullptr;
    SqlRow row;
    std::vector<std::string> seen;
    SqlRow& NextRow() override { return row; }
    void RowRead() override {
      std::string found = "-";
      query->Run({row[1]}, [&found](const SqlRow& names) { found = names[0].value_or("NULL"); });
      seen.push_back(*row[0] + "=" + found);
    }
  } lookups;
  lookups.query = name.get();
  db.QueryInto("SELECT task_id, wbs_id FROM TASK ORDER BY task_id", {}, lookups);
  EXPECT_EQ(lookups.seen, (std::vector<std::string>{"1=Three", "2=One", "3=-", "4=NULL", "5=Three"}));
  EXPECT_EQ(std::count(log.begin(), log.end(), "SELECT wbs_short_name FROM PROJWBS WHERE wbs_id = $1"), 1);
  EXPECT_THROW(name->Run({}, [](const SqlRow&) {}), SqlError);
  std::vector<SqlValue> again;
  name->Run({std::string("w1")}, [&again](const SqlRow& row) { again.push_back(row[0]); });
  EXPECT_EQ(again, (std::vector<SqlValue>{std::string("One")}));
}

// A query run again, as the exports run theirs, reads the table as it is
// then: with other parameters, after a column is added (all columns), after
// the table went and came back (refused while it is gone); run again from a
// row of its own, each run reads its own rows; a run ended by a failure in
// its row handling and a query pushed out by many others run again whole;
// every run is logged.
TEST_F(SqliteAccessTest, AQueryRunAgainReadsTheTableAsItIsThen) {
  SqliteConnection db(file_, {.create = true});
  db.Execute("CREATE TABLE T (id TEXT, name TEXT)");
  for (const char* id : {"1", "2", "3"}) db.Execute("INSERT INTO T (id, name) VALUES ($1, 'n' || $1)", {std::string(id)});
  std::vector<std::string> log;
  db.SetStatementLog([&log](std::string_view sql) { log.emplace_back(sql); });
  const auto rows = [&db](std::string_view sql, const SqlParams& params = {}) {
    std::vector<std::string> read;
    db.Query(sql, params, [&read](const SqlRow& row) {
      std::string text;
      for (const SqlValue& cell : row) text += (text.empty() ? "" : ",") + cell.value_or("NULL");
      read.push_back(text);
    });
    return read;
  };
  const std::string_view all = "SELECT * FROM T ORDER BY id";
  const std::string_view above = "SELECT id FROM T WHERE id > $1 ORDER BY id";
  EXPECT_EQ(rows(above, {std::string("1")}), (std::vector<std::string>{"2", "3"}));
  EXPECT_EQ(rows(above, {std::string("2")}), (std::vector<std::string>{"3"}));
  EXPECT_EQ(rows(all), (std::vector<std::string>{"1,n1", "2,n2", "3,n3"}));
  db.Execute("ALTER TABLE T ADD COLUMN extra TEXT");
  db.Execute("UPDATE T SET extra = 'x' WHERE id = '2'");
  EXPECT_EQ(rows(all), (std::vector<std::string>{"1,n1,NULL", "2,n2,x", "3,n3,NULL"}));
  db.Execute("DROP TABLE T");
  EXPECT_THROW(rows(all), SqlError);
  db.Execute("CREATE TABLE T (id TEXT)");
  db.Execute("INSERT INTO T (id) VALUES ('9')");
  EXPECT_EQ(rows(all), (std::vector<std::string>{"9"}));
  db.Execute("INSERT INTO T (id) VALUES ('8')");

  std::vector<std::string> nested;
  db.Query(all, {}, [&](const SqlRow& outer) {
    for (const std::string& inner : rows(all)) nested.push_back(*outer[0] + "/" + inner);
  });
  EXPECT_EQ(nested, (std::vector<std::string>{"8/8", "8/9", "9/8", "9/9"}));

  int seen = 0;
  EXPECT_THROW(db.Query(all, {}, [&seen](const SqlRow&) {
    ++seen;
    throw std::runtime_error("stop");
  }),
               std::runtime_error);
  EXPECT_EQ(seen, 1);
  EXPECT_EQ(rows(all), (std::vector<std::string>{"8", "9"}));
  for (int n = 0; n < 100; ++n) EXPECT_EQ(rows("SELECT " + std::to_string(n)), (std::vector<std::string>{std::to_string(n)}));
  EXPECT_EQ(rows(all), (std::vector<std::string>{"8", "9"}));
  EXPECT_EQ(std::count(log.begin(), log.end(), std::string(all)), 10);
}

TEST_F(SqliteAccessTest, MissingFileAndFileThatIsNoDatabaseAreRefused) {
  EXPECT_THROW(SqliteConnection(dir_.path() / "missing.sqlite"), SqlError);
  EXPECT_FALSE(std::filesystem::exists(dir_.path() / "missing.sqlite"));
  std::ofstream(file_) << "this is plain text, not a database, and long enough to fill a header page\n";
  try {
    SqliteConnection db(file_);
    FAIL() << "opened a text file as a database";
  } catch (const SqlError& error) {
    EXPECT_NE(std::string(error.what()).find("not a database"), std::string::npos) << error.what();
  }
}

}  // namespace
}  // namespace quel::enterprise
