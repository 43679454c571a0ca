// The write-back's transaction on both engines: upserts of user-field values
// and updates of fields inside one transaction, values that never change a
// statement, objects the database does not hold, and a refusing trigger
// whose reason comes back without the engine's decoration.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "companions/vantry_bridge/writeback/write_transaction.h"
#include "tests/exchange/enterprise/enterprise_test_databases.h"
#include "tests/support/temp_config_dir.h"

namespace quel::writeback {
namespace {

using enterprise::SqlConnection;
using enterprise::SqlEngine;
using enterprise::SqlError;

// Sends pending objects to a fresh database on each engine and reads the tables back after a
// commit or a rollback. User-field values become UDFVALUE rows and column writes become updates of
// the object's own row, so each object must already be there; SetUp adds one project and four
// activities for this. The first Send opens the transaction, and it stays open, even after a
// failed Send, until Commit or Rollback. The logged statement texts show how it began and ended.
class WriteTransactionTest : public enterprise::testing::BothEngines {
 protected:
  void SetUp() override {
    BothEngines::SetUp();
    // Returning from the base SetUp does not stop this one, so a skipped or failed engine must be
    // caught here, before a database is asked for.
    if (IsSkipped() || HasFailure()) return;
    db_ = enterprise::testing::NewEnterpriseDatabase(GetParam(), dir_.path());
    db_->Execute("INSERT INTO PROJECT (proj_id, proj_short_name) VALUES ('101', 'NORTH')");
    for (const char* id : {"1", "2", "12", "150"})
      db_->Execute("INSERT INTO TASK (task_id, proj_id, task_name) VALUES ($1, '101', 'old')", {std::string(id)});
    // Set after the rows above are inserted, so the log starts with the transaction's own
    // statements and its first entry can be compared with BEGIN.
    db_->SetStatementLog([this](std::string_view sql) { statements_.emplace_back(sql); });
  }

  // Ends each value with a bar and each row with a line feed, so \"1\" and a null come out as
  // 1|NULL|. A query without rows gives an empty text.
  std::string Rows(const std::string& sql) {
    std::string text;
    db_->Query(sql, {}, [&](const enterprise::SqlRow& row) {
      for (const auto& value : row) text += value.value_or("NULL") + "|";
      text += "\n";
    });
    return text;
  }

  static PendingObject Activity(const std::string& id, std::vector<UdfWrite> udfs,
                                std::vector<ColumnWrite> columns = {}) {
    return PendingObject{id, std::move(udfs), std::move(columns)};
  }

  // Declared before the connection, so the connection is closed before its folder is removed.
  TempDir dir_;
  std::unique_ptr<SqlConnection> db_;
  std::vector<std::string> statements_;
};

TEST_P(WriteTransactionTest, UpsertsKeepOneRowPerFieldAndObjectAndTakeAnyText) {
  // Both kinds of quote and a whole DELETE: spliced into a statement, this would end the literal
  // and run.
  const std::string hostile = "O'Brien\"; DELETE FROM UDFVALUE;--";
  // Characters of one, two, three and four UTF-8 bytes, to show that each width survives the round
  // trip.
  const std::string unicode = "A\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80";
  WriteTransaction transaction(*db_, 1000);
  EXPECT_FALSE(transaction.Open());
  transaction.Send({Activity("1", {{"42", UdfSlot::kText, hostile}, {"43", UdfSlot::kNumber, "2.5"}}),
                    Activity("12", {{"42", UdfSlot::kText, unicode}}, {{"task_name", "X"}})},
                   Subject::kActivity);
  EXPECT_TRUE(transaction.Open());
  // Sent again, with a date cleared: the rows are replaced, never doubled.
  transaction.Send({Activity("1", {{"43", UdfSlot::kNumber, "3"}, {"44", UdfSlot::kDate, std::nullopt}})},
                   Subject::kActivity);
  // For a project the object's own id serves as both fk_id and proj_id, as the row 60|101|101
  // below shows.
  transaction.Send(PendingObject{"101", {{"60", UdfSlot::kText, "plan"}}, {}}, Subject::kProject);
  transaction.Commit();
  EXPECT_FALSE(transaction.Open());
  // Copied before the checking queries run, so that COMMIT is still the last entry.
  const std::vector<std::string> sent = statements_;
  // Field 43 of activity 1 was sent as 2.5 and then as 3, and has one row. The cleared date keeps
  // a row with three nulls. Ids sort as text, hence 1, 101, 12.
  EXPECT_EQ(Rows("SELECT udf_type_id, fk_id, proj_id, udf_text, udf_number, udf_date FROM UDFVALUE "
                 "ORDER BY fk_id, udf_type_id"),
            "42|1|101|" + hostile + "|NULL|NULL|\n43|1|101|NULL|3|NULL|\n44|1|101|NULL|NULL|NULL|\n60|101|101|plan|NULL|NULL|\n"
            "42|12|101|" + unicode + "|NULL|NULL|\n");
  EXPECT_EQ(Rows("SELECT task_name FROM TASK WHERE task_id = '12'"), "X|\n");
  // The values never appear in a statement's text.
  ASSERT_GE(sent.size(), 3u);
  // BEGIN IMMEDIATE takes SQLite's write lock at once instead of at the first write.
  EXPECT_EQ(sent.front(), GetParam() == SqlEngine::kSqlite ? "BEGIN IMMEDIATE" : "BEGIN");
  EXPECT_EQ(sent.back(), "COMMIT");
  for (const std::string& sql : sent) EXPECT_EQ(sql.find("O'Brien"), std::string::npos) << sql;
}

TEST_P(WriteTransactionTest, AnObjectTheDatabaseDoesNotHoldFailsTheSendAndRollsBack) {
  WriteTransaction transaction(*db_, 1000);
  // A valid write comes first, so the rollback has something to undo.
  transaction.Send({Activity("2", {{"42", UdfSlot::kText, "kept?"}})}, Subject::kActivity);
  // One object has just a user field and the other just a column, so both ways of writing must
  // notice the missing row. The second failure still names its own object, though the first
  // happened in the same transaction.
  for (const PendingObject& missing :
       {Activity("999", {{"42", UdfSlot::kText, "x"}}), Activity("998", {}, {{"task_name", "x"}})}) {
    try {
      transaction.Send({missing}, Subject::kActivity);
      ADD_FAILURE() << "sent to a missing activity";
    } catch (const SqlError& error) {
      EXPECT_EQ(DatabaseCause(error), "the database has no activity " + missing.objectId);
    }
  }
  transaction.Rollback();
  EXPECT_FALSE(transaction.Open());
  EXPECT_EQ(Rows("SELECT count(*) FROM UDFVALUE"), "0|\n");
}

TEST_P(WriteTransactionTest, ARefusingTriggersReasonIsTheCause) {
  // SQLite can raise inside the trigger body; PostgreSQL needs a function, which returns NEW to
  // let the other rows through.
  if (GetParam() == SqlEngine::kSqlite) {
    db_->ExecuteScript(
        "CREATE TRIGGER refuse_150 BEFORE INSERT ON UDFVALUE WHEN NEW.fk_id = '150' "
        "BEGIN SELECT RAISE(ABORT, 'activity 150 is locked'); END;");
  } else {
    db_->ExecuteScript(
        "CREATE FUNCTION refuse_150() RETURNS trigger AS $$ BEGIN IF NEW.fk_id = '150' THEN "
        "RAISE EXCEPTION 'activity 150 is locked'; END IF; RETURN NEW; END $$ LANGUAGE plpgsql;"
        "CREATE TRIGGER refuse_150 BEFORE INSERT ON UDFVALUE FOR EACH ROW EXECUTE FUNCTION refuse_150();");
  }
  WriteTransaction transaction(*db_, 1000);
  // Activity 1 passes the trigger, so its row is what the rollback must remove.
  transaction.Send({Activity("1", {{"42", UdfSlot::kText, "a"}})}, Subject::kActivity);
  try {
    transaction.Send({Activity("150", {{"42", UdfSlot::kText, "b"}})}, Subject::kActivity);
    ADD_FAILURE() << "the trigger did not refuse";
  } catch (const SqlError& error) {
    EXPECT_EQ(DatabaseCause(error), "activity 150 is locked");
  }
  // After an error PostgreSQL refuses further statements in the transaction until it is rolled
  // back, so this must come before the count.
  transaction.Rollback();
  EXPECT_EQ(Rows("SELECT count(*) FROM UDFVALUE"), "0|\n");
}

QUEL_INSTANTIATE_FOR_BOTH_ENGINES(WriteTransactionTest);

}  // namespace
}  // namespace quel::writeback
