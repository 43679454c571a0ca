// Exports of business objects from a loaded database, on SQLite and on the
// throwaway PostgreSQL cluster, read back independently with libxml2.
#include <gtest/gtest.h>

#include <charconv>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

#include "exchange/enterprise/export/business_object_export.h"
#include "exchange/enterprise/export/where_clause.h"
#include "exchange/enterprise/load/xer_database_loader.h"
#include "exchange/xer/xer_table_access.h"
#include "tests/exchange/enterprise/enterprise_test_databases.h"
#include "tests/exchange/enterprise/exported_objects.h"
#include "tests/support/source_tree.h"
#include "tests/support/temp_config_dir.h"

namespace quel::enterprise {
namespace {

using testing::BothEngines;
using testing::ExportedFile;
using testing::ExportedObject;
using testing::ReadExportedFile;

// A number as an engine writes it, read whatever the locale.
std::optional<double> EngineNumber(const std::string* text) {
  // Only the error code is tested, not where reading stopped, so text after a leading number is
  // passed over: "12 h" gives 12. Unlike strtod, from_chars takes no leading space or plus sign,
  // so " 5" and "+5" give nothing. A null pointer, which is how an absent field arrives here,
  // gives nothing too.
  double number = 0.0;
  if (text == nullptr || std::from_chars(text->data(), text->data() + text->size(), number).ec != std::errc())
    return std::nullopt;
  return number;
}

// Runs each test against the engine GetParam() names. A test must first set db_, through Load or
// NewEnterpriseDatabase, because Export dereferences it without a check.
class BusinessObjectExportTest : public BothEngines {
 protected:
  // Replaces db_ with a new database before loading, so rows a test adds itself must go in after
  // this call.
  void Load(std::string_view xer) {
    db_ = testing::NewEnterpriseDatabase(GetParam(), dir_.path());
    LoadXerIntoDatabase(SourceTreePath("tests/data/xer") / xer, *db_);
  }
  // Writes one part to out_ and parses that same file again, so the checks see what reached the
  // disk. A throwing export leaves before the read, and a second call writes to the same path, so
  // compare results through the returned ExportedFile and not through the file.
  ExportedFile Export(const ExportPart& part) {
    ExportBusinessObjects(*db_, {part}, out_);
    return ReadExportedFile(out_);
  }
  // The fields of project 101's activities as numbers, a row per activity.
  std::vector<std::vector<std::optional<double>>> NumbersOfProject101(const std::vector<std::string>& fields) {
    // The braces fill ExportPart by position: the object kind, the project that limits the export,
    // the filter clause, the fields, then the list of object ids. Nullopt for the project or the
    // id list sets no limit.
    const ExportedFile file = Export({BusinessObject::kActivity, IdOfText("101"), {}, fields, std::nullopt, {}});
    // EXPECT is used since ASSERT returns without a value and will not compile in a function that
    // returns one.
    EXPECT_TRUE(file.parsed);
    std::vector<std::vector<std::optional<double>>> rows;
    for (const ExportedObject& object : file.objects) {
      std::vector<std::optional<double>> row;
      // An absent field is pushed as an empty optional rather than skipped, so column i of each
      // row is always fields[i].
      for (const std::string& field : fields) row.push_back(EngineNumber(object.Field(field)));
      rows.push_back(row);
    }
    return rows;
  }
  // Keeps the order of the file, so comparing the result with a list checks order as well as
  // membership. An object without an ObjectId shows as "?", which makes the comparison fail
  // readably instead of dereferencing null.
  static std::vector<std::string> Ids(const ExportedFile& file) {
    std::vector<std::string> ids;
    for (const ExportedObject& object : file.objects)
      ids.push_back(object.Field("ObjectId") ? *object.Field("ObjectId") : "?");
    return ids;
  }

  // Must stay the first member: out_ is initialised from it, and members are destroyed in reverse,
  // so db_ lets go of its connection before the directory object goes.
  TempDir dir_;
  std::filesystem::path out_ = dir_.path() / "out.xml";
  std::unique_ptr<SqlConnection> db_;
};

TEST_P(BusinessObjectExportTest, ActivitiesOfAProjectWithTranslatedCodesAndNoEmptyFields) {
  Load("tasks_and_links.xer");
  const ExportedFile file = Export({BusinessObject::kActivity, IdOfText("101"), {}, {}, {}, {}});
  ASSERT_TRUE(file.parsed);
  EXPECT_TRUE(file.utf16Bom);
  EXPECT_EQ(file.root, "BusinessObjects");
  // The ids run from 1 to 9, so the object at index i below is activity i + 1: objects[4] is
  // activity 5.
  EXPECT_EQ(Ids(file), (std::vector<std::string>{"1", "2", "3", "4", "5", "6", "7", "8", "9"}));
  const ExportedObject& fixedFinish = file.objects[4];
  EXPECT_EQ(fixedFinish.element, "Activity");
  // ASSERT, not EXPECT, because the next line dereferences the pointer.
  ASSERT_NE(fixedFinish.Field("PrimaryConstraintType"), nullptr);
  EXPECT_EQ(*fixedFinish.Field("PrimaryConstraintType"), "3");
  EXPECT_EQ(*fixedFinish.Field("PrimaryConstraintDate"), "2009-03-20 17:00");
  EXPECT_EQ(*file.objects[3].Field("Type"), "3");  // TT_Mile
  EXPECT_EQ(*file.objects[7].Field("Type"), "2");  // TT_LOE
  EXPECT_EQ(*file.objects[3].Field("ActualStartDate"), "2009-03-02 09:00");
  // An empty value leaves its element out of the file altogether, so Field gives null here and not
  // an empty string.
  EXPECT_EQ(file.objects[6].Field("ActualStartDate"), nullptr);
  EXPECT_EQ(file.objects[6].Field("PrimaryConstraintType"), nullptr);
}

TEST_P(BusinessObjectExportTest, PortfoliosCarryTheirTypeUserAndMemberProjects) {
  Load("tasks_and_links.xer");
  std::ifstream in(SourceTreePath("tests/data/enterprise/portfolios.sql"));
  std::stringstream sql;
  sql << in.rdbuf();
  // The portfolios come from a script run on top of the loaded projects, as the XER load is not
  // what supplies them.
  db_->ExecuteScript(sql.str());
  const ExportedFile file = Export({BusinessObject::kProjectPortfolio, std::nullopt, {}, {}, {}, {}});
  ASSERT_TRUE(file.parsed);
  EXPECT_EQ(Ids(file), (std::vector<std::string>{"11", "12", "13", "14"}));
  const ExportedObject& programme = file.objects[0];
  EXPECT_EQ(*programme.Field("Type"), "0");
  EXPECT_EQ(programme.Field("UserObjectId"), nullptr) << "a global portfolio has no user";
  // The size is asserted before the two nested objects are indexed.
  ASSERT_EQ(programme.nested.size(), 2u);
  EXPECT_EQ(programme.nested[0].element, "MemberProject");
  EXPECT_EQ(*programme.nested[0].Field("ObjectId"), "101") << "in project order";
  EXPECT_EQ(*programme.nested[1].Field("Id"), "WEST");
  EXPECT_EQ(*file.objects[2].Field("UserObjectId"), "1");
  EXPECT_EQ(*file.objects[1].Field("Type"), "2");
  // A portfolio without members is still exported, with nothing nested in it.
  EXPECT_TRUE(file.objects[3].nested.empty());
}

TEST_P(BusinessObjectExportTest, RelationshipTypesTranslateAndUnknownCodesStayAsStored) {
  Load("tasks_and_links.xer");
  const ExportedFile file = Export({BusinessObject::kRelationship, IdOfText("101"), {}, {}, {}, {}});
  ASSERT_TRUE(file.parsed);
  std::map<std::string, std::string> types;
  // Keyed by id so that the checks below do not depend on the order of the links.
  for (const ExportedObject& object : file.objects) types[*object.Field("ObjectId")] = *object.Field("Type");
  // A missing link would be added by operator[] with an empty text, so it shows up as a mismatch
  // and not as a crash.
  EXPECT_EQ(types["1"], "0");
  EXPECT_EQ(types["3"], "2");
  // PR_XX has no translation, so the stored code itself is exported; the link is neither dropped
  // nor given an empty type.
  EXPECT_EQ(types["4"], "PR_XX");
  EXPECT_EQ(types.count("7"), 0u);  // a link of project 102
}

TEST_P(BusinessObjectExportTest, WhereClausesSelectByBoundValuesOnly) {
  Load("tasks_and_links.xer");
  struct Case {
    const char* clause;
    std::vector<std::string> ids;
  };
  // An empty clause selects every project and a trailing space does no harm. Field names match in
  // any case (objectid), but values do not: 'north' misses NORTH. A number may stand without
  // quotes. In the last clause each doubled quote is one quote inside the literal, so Id is
  // compared with the single value X' OR '1'='1, which no project has.
  const Case cases[] = {
      {"", {"101", "102"}},
      {"ObjectId = '101' OR ObjectId = '102' ", {"101", "102"}},
      {"objectid = 102", {"102"}},
      {"Id = 'NORTH' AND (ExportFlag = 'Y' OR ExportFlag IS NULL)", {"101"}},
      {"FinishDate IS NULL", {"101", "102"}},
      {"Id = 'north'", {}},
      {"Id = 'X'' OR ''1''=''1'", {}},
  };
  for (const Case& c : cases) {
    // Names the clause in a failure message, since all cases share the same assertion lines.
    SCOPED_TRACE(c.clause);
    const ExportedFile file = Export({BusinessObject::kProject, std::nullopt, c.clause, {}, {}, {}});
    ASSERT_TRUE(file.parsed);
    EXPECT_EQ(Ids(file), c.ids);
  }
}

TEST_P(BusinessObjectExportTest, AFilterOfAnotherFormIsRefusedAndWritesNoFile) {
  Load("tasks_and_links.xer");
  // Each clause breaks the grammar in its own way: a comparison without a field, a second
  // statement, an unknown field, an operator that is not supported, an open quote, an unbalanced
  // parenthesis on either side, a sub-select, a cut-off IS and a trailing comment. The first two
  // begin with a valid comparison, so the whole clause has to be parsed before anything is
  // accepted.
  for (const char* clause : {"ObjectId = '1' OR 1=1", "ObjectId = '1'; DROP TABLE TASK", "Nope = 1",
                             "ObjectId LIKE '1%'", "ObjectId = '1", "(ObjectId = 1", "ObjectId = 1)",
                             "ObjectId = (SELECT 1)", "ObjectId IS", "ObjectId = 1 --"}) {
    SCOPED_TRACE(clause);
    EXPECT_THROW(Export({BusinessObject::kProject, std::nullopt, clause, {}, {}, {}}), FilterError);
    // The directory is new for each test and no earlier export ran in this one, so a file here
    // could only come from the refused export.
    EXPECT_FALSE(std::filesystem::exists(out_));
  }
  EXPECT_TRUE(db_->HasTable("TASK"));
}

TEST_P(BusinessObjectExportTest, HostileAndInternationalNamesLoadExportAndFilterIntact) {
  // No XER file is loaded, so the two projects inserted below are the only ones and can be counted
  // and indexed.
  db_ = testing::NewEnterpriseDatabase(GetParam(), dir_.path());
  const std::string hostile = "O'Brien; DROP TABLE TASK;--";
  // The characters take one, two, three and four bytes in UTF-8. The last lies beyond the 16-bit
  // range and needs a surrogate pair in the UTF-16 file, so the round trip covers that case too.
  const std::string international = "A\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80";  // Aé€😀
  db_->Execute("INSERT INTO PROJECT (proj_id, proj_short_name) VALUES ($1, $2)", {std::string("7"), hostile});
  db_->Execute("INSERT INTO PROJECT (proj_id, proj_short_name) VALUES ($1, $2)", {std::string("8"), international});
  const ExportedFile all = Export({BusinessObject::kProject, std::nullopt, {}, {}, {}, {}});
  ASSERT_EQ(all.objects.size(), 2u);
  // Only proj_short_name was stored, yet Name and Id both return it; the filters below likewise
  // use Id for one project and Name for the other.
  EXPECT_EQ(*all.objects[0].Field("Name"), hostile);
  EXPECT_EQ(*all.objects[1].Field("Id"), international);
  // The quote in the name is doubled as the filter grammar asks, so the literal reads as O'Brien
  // and the semicolon and dashes after it stay part of the value.
  const ExportedFile one = Export({BusinessObject::kProject, std::nullopt, "Id = 'O''Brien; DROP TABLE TASK;--'", {}, {}, {}});
  EXPECT_EQ(Ids(one), std::vector<std::string>{"7"});
  const ExportedFile other = Export({BusinessObject::kProject, std::nullopt, "Name = '" + international + "'", {}, {}, {}});
  EXPECT_EQ(Ids(other), std::vector<std::string>{"8"});
  for (std::string_view table : EnterpriseTables()) EXPECT_TRUE(db_->HasTable(table)) << table;
}

TEST_P(BusinessObjectExportTest, WbsNestsInItsParentsWithoutTheProjectNode) {
  Load("wbs_and_options.xer");
  const ExportedFile file = Export({BusinessObject::kWbs, std::nullopt, {}, {}, {}, {}});
  ASSERT_TRUE(file.parsed);
  ASSERT_FALSE(file.objects.empty());
  std::size_t nested = 0;
  for (const ExportedObject& object : file.objects) {
    // An absent flag is read as an empty text, which passes; only an explicit Y at the top level
    // fails.
    EXPECT_NE(object.Field("IsProjectNode") ? *object.Field("IsProjectNode") : "", "Y");
    // Counts the direct children of the top-level elements. One is enough to show that elements
    // are nested rather than listed flat.
    nested += object.nested.size();
  }
  EXPECT_GT(nested, 0u);
}

TEST_P(BusinessObjectExportTest, ADatabaseWithoutTheTableOrColumnSaysWhatIsMissing) {
  db_ = testing::NewEnterpriseDatabase(GetParam(), dir_.path());
  // Dropping the table after the database is built leaves everything else in place, so the error
  // can only be about TASK.
  db_->Execute("DROP TABLE TASK");
  try {
    Export({BusinessObject::kActivity, IdOfText("101"), {}, {}, {}, {}});
    // Reached only when the export does not throw; FAIL also returns from the test.
    FAIL() << "no error";
  } catch (const MissingDataError& error) {
    // The exact wording is checked, so a change to the message has to be made here as well.
    EXPECT_STREQ(error.what(), "The database has no table TASK.");
  }
  // The missing table is noticed before any output file is left behind.
  EXPECT_FALSE(std::filesystem::exists(out_));
  // The same error type covers a missing column in a table that exists. Project 1 need not exist,
  // as the lack of the column is reported whatever rows there are.
  db_->Execute("ALTER TABLE PROJRISK DROP COLUMN prbly_pct");
  EXPECT_THROW(Export({BusinessObject::kProjectRisk, IdOfText("1"), {}, {}, {}, {}}), MissingDataError);
}

TEST_P(BusinessObjectExportTest, AFileThatCannotBeWrittenFailsAndKeepsTheOldOne) {
  Load("tasks_and_links.xer");
  // Calls the exporter directly because the fixture's Export writes only to out_. The parent
  // directory does not exist, and the check after it shows that the export does not create it.
  EXPECT_THROW(ExportBusinessObjects(*db_, {{BusinessObject::kProject, std::nullopt, {}, {}, {}, {}}},
                                     dir_.path() / "missing" / "out.xml"),
               ExportError);
  EXPECT_FALSE(std::filesystem::exists(dir_.path() / "missing"));
  // A good export first, so that there is an old file the refused one could damage.
  Export({BusinessObject::kProject, std::nullopt, {}, {}, {}, {}});
  const auto size = std::filesystem::file_size(out_);
  // A bad filter on a later export leaves the earlier file as it was.
  EXPECT_THROW(Export({BusinessObject::kProject, std::nullopt, "1=1", {}, {}, {}}), FilterError);
  EXPECT_EQ(std::filesystem::file_size(out_), size);
  // Looks for leftovers named out.xml. plus a suffix, beside the target. The finished out.xml does
  // not contain that final dot, so it passes the check.
  for (const auto& entry : std::filesystem::directory_iterator(dir_.path()))
    EXPECT_EQ(entry.path().filename().string().find("out.xml."), std::string::npos) << entry.path();
}

TEST_P(BusinessObjectExportTest, ObjectIdListsReadEachIdByTheStrtolRule) {
  Load("tasks_and_links.xer");
  // "  5x" reads as 5, "+7" as 7 and "abc" as 0, an id no activity has, so three objects come
  // back. With no project given the list reaches across projects: 50 is not among the activities
  // of project 101, which are 1 to 9.
  ExportPart part{BusinessObject::kActivity, std::nullopt, {}, {}, std::vector<std::string>{"  5x", "+7", "abc", "50"}, {}};
  EXPECT_EQ(Ids(Export(part)), (std::vector<std::string>{"5", "7", "50"}));
  // The optional still holds a list, now an empty one, and that selects nothing. Resetting it to
  // nullopt would lift the limit and export every activity.
  part.objectIds->clear();
  EXPECT_TRUE(Export(part).objects.empty());
}

// The number a stored text holds, as each engine answers it (the text
// bound, never written into the statement); none for NULL.
std::optional<double> StoredNumberOf(SqlConnection& db, const SqlValue& text) {
  const std::optional<SqlValue> value = db.QueryValue("SELECT stored_number($1)", {text});
  // There are two levels of absence: the outer optional is empty when no row came back, the inner
  // one when the row held NULL. Both count as no number.
  if (!value || !*value) return std::nullopt;
  return EngineNumber(&**value);
}

TEST_P(BusinessObjectExportTest, StoredTextsReadAsNumbersAsTheXerImportReadsThem) {
  db_ = testing::NewEnterpriseDatabase(GetParam(), dir_.path());
  struct Case {
    const char* text;
    std::optional<double> number;
  };
  // The accepted forms allow blanks around the number, a plus sign, a missing digit on one side of
  // the point and an exponent. Words such as inf and NaN, hexadecimal, a decimal comma and values
  // too large for a double count as no number at all, not as zero or infinity.
  const Case cases[] = {
      {"12", 12.0},        {" 8.25\t", 8.25}, {"+7", 7.0},          {"-.5", -0.5},       {"5.", 5.0},
      {"1e3", 1000.0},     {"-2.5E-1", -0.25}, {"0", 0.0},           {"x", std::nullopt}, {"12abc", std::nullopt},
      {"", std::nullopt},  {" ", std::nullopt}, {".", std::nullopt},  {"-", std::nullopt}, {"1,5", std::nullopt},
      {"1e", std::nullopt}, {"1 2", std::nullopt}, {"0x10", std::nullopt}, {"inf", std::nullopt},
      {"NaN", std::nullopt}, {"Infinity", std::nullopt}, {"1e999", std::nullopt}, {"-1e400", std::nullopt},
      {"'; DROP TABLE TASK; --", std::nullopt},
      // Longer than any text cast at once: read with the overflow caught.
      {"000000000000000000000000012.5", 12.5},
  };
  for (const Case& c : cases) {
    const std::optional<double> read = StoredNumberOf(*db_, std::string(c.text));
    // Asserted so that *c.number is only read below when both sides hold a value.
    ASSERT_EQ(read.has_value(), c.number.has_value()) << "\"" << c.text << "\"";
    if (read) {
      EXPECT_DOUBLE_EQ(*read, *c.number) << c.text;
    }
    // The import's reader is compared only on whether it accepts the text; its value is not
    // checked here.
    double xer = 0.0;
    EXPECT_EQ(ReadXerNumber(c.text, xer), c.number.has_value()) << "the XER import reads \"" << c.text << "\" so";
  }
  EXPECT_EQ(StoredNumberOf(*db_, std::nullopt), std::nullopt);
  EXPECT_TRUE(db_->HasTable("TASK"));
}

// Each row of a result comes in the cells of the row before: a NULL after a
// text, a shorter text after a longer one and an empty text stay what the
// table holds.
TEST_P(BusinessObjectExportTest, RowsOfOneResultKeepTheirOwnValues) {
  db_ = testing::NewEnterpriseDatabase(GetParam(), dir_.path());
  // Column by column the rows step from text to NULL, NULL to text, long to short and text to
  // empty, so a cell that kept something from the row before would differ from what was stored.
  const std::vector<SqlRow> stored = {{std::string("1"), std::string("a long first name"), std::nullopt},
                                      {std::string("2"), std::nullopt, std::string("")},
                                      {std::string("3"), std::string("B"), std::string("kept")},
                                      {std::string("4"), std::string(""), std::nullopt}};
  for (const SqlRow& row : stored)
    db_->Execute("INSERT INTO PROJECT (proj_id, proj_short_name, clndr_id) VALUES ($1, $2, $3)", row);
  std::vector<SqlRow> read;
  // Ids are stored as text, so ordering by length first gives number order: "9" before "10". The
  // callback copies each row, as its cells are used again for the next one.
  db_->Query("SELECT proj_id, proj_short_name, clndr_id FROM PROJECT ORDER BY length(proj_id), proj_id", {},
             [&](const SqlRow& row) { read.push_back(row); });
  // SqlRow holds optionals, so this comparison tells NULL from an empty text.
  EXPECT_EQ(read, stored);
}

// Cost sums pass over a cost text that is no number, on both engines: the
// export goes on and counts the other items.
TEST_P(BusinessObjectExportTest, CostTextsThatAreNoNumberCountAsNone) {
  Load("costs_and_risks.xer");
  // The last three values are the actual, remaining and target cost, in that order; the calls
  // below rely on it.
  const char* const insert =
      "INSERT INTO PROJCOST (cost_item_id, task_id, proj_id, cost_name, act_cost, remain_cost, target_cost) "
      "VALUES ($1, $2, '101', 'Added', $3, $4, $5)";
  // The actual cost "12abc" must be passed over while the remaining cost " 2.5e1 " of the same
  // item still counts as 25, so each column is judged by itself.
  db_->Execute(insert, {"7", "1", "12abc", " 2.5e1 ", std::nullopt});
  db_->Execute(insert, {"8", "2", "x", std::nullopt, std::nullopt});
  const ExportedFile file = Export({BusinessObject::kActivity, IdOfText("101"),
                                    {},
                                    {"ObjectId", "ActualExpenseCost", "RemainingExpenseCost", "PlannedTotalCost"},
                                    std::vector<std::string>{"1", "2", "4"},
                                    {}});
  ASSERT_TRUE(file.parsed);
  // Fixes the order, so the indexes 0, 1 and 2 used below stand for activities 1, 2 and 4.
  ASSERT_EQ(Ids(file), (std::vector<std::string>{"1", "2", "4"}));
  const auto number = [&](std::size_t object, const char* field) {
    return EngineNumber(file.objects[object].Field(field));
  };
  // Travel 10/20/30, travel 1/2/3 and the added item.
  EXPECT_EQ(number(0, "ActualExpenseCost"), 11.0);
  // 20 + 2 + 25 = 47, the 25 being the added item's " 2.5e1 ". The actual costs above are 10 + 1 =
  // 11, as "12abc" adds nothing.
  EXPECT_EQ(number(0, "RemainingExpenseCost"), 47.0);
  // Its only item has no actual cost that is a number.
  EXPECT_EQ(number(1, "ActualExpenseCost"), std::nullopt);
  // TRAVEL 0/5/5, Fees 1/1/1, Permits x/1/1.
  EXPECT_EQ(number(2, "ActualExpenseCost"), 1.0);
  // 5 + 1 + 1 = 7. The actual cost above is 0 + 1 = 1, with the x of Permits passed over; had no
  // item held a number, the field would be absent instead of 0.
  EXPECT_EQ(number(2, "RemainingExpenseCost"), 7.0);
}

// A cost table without rows gives no costs of its kind, and the sums of
// the other table stay as they were.
TEST_P(BusinessObjectExportTest, ACostTableWithoutRowsGivesNoneOfItsCosts) {
  Load("costs_and_risks.xer");
  // The tests index by position: 0 is the id, 1 a cost from the assignments, 2 a cost from the
  // expenses and 3 the total of both kinds.
  const std::vector<std::string> fields = {"ObjectId", "RemainingLaborCost", "BaselinePlannedExpenseCost",
                                           "PlannedTotalCost"};
  // Exports anew on each call, so the same lambda shows the state after each DELETE.
  const auto costs = [&] { return NumbersOfProject101(fields); };
  const auto column = [](const std::vector<std::vector<std::optional<double>>>& rows, std::size_t at) {
    std::vector<std::optional<double>> values;
    for (const auto& row : rows) values.push_back(row[at]);
    return values;
  };
  const auto both = costs();
  ASSERT_FALSE(both.empty());
  // A vector built from a size alone holds only empty optionals. Without this guard a file with no
  // expenses would let the later checks pass without testing anything.
  ASSERT_NE(column(both, 2), std::vector<std::optional<double>>(both.size())) << "the file has expenses";

  db_->Execute("DELETE FROM PROJCOST");
  const auto assignmentsOnly = costs();
  EXPECT_EQ(column(assignmentsOnly, 0), column(both, 0));
  EXPECT_EQ(column(assignmentsOnly, 1), column(both, 1));
  EXPECT_EQ(column(assignmentsOnly, 2), std::vector<std::optional<double>>(both.size()));
  // Total less expenses gives the assignments' share, a missing cost counting as 0. With a total
  // of 50 and expenses of 30 the new total must be 20; if there is no new total, the difference
  // must be 0. The small tolerance is for the rounding of the subtraction.
  for (std::size_t row = 0; row < both.size(); ++row) {
    // The total is the assignments' own planned cost now.
    const double assigned = both[row][3].value_or(0.0) - both[row][2].value_or(0.0);
    if (const std::optional<double> total = assignmentsOnly[row][3])
      EXPECT_NEAR(*total, assigned, 1e-9) << "row " << row;
    else
      EXPECT_NEAR(assigned, 0.0, 1e-9) << "row " << row;
  }

  // Both cost tables are empty now. The activities themselves must still be exported, with the
  // same ids and no costs.
  db_->Execute("DELETE FROM TASKRSRC");
  const auto none = costs();
  EXPECT_EQ(column(none, 0), column(both, 0));
  for (std::size_t at = 1; at < fields.size(); ++at)
    EXPECT_EQ(column(none, at), std::vector<std::optional<double>>(both.size())) << fields[at];
}

// The assignments emptied while the expenses stay: their sums are none, the
// expenses as before, the total the expenses' alone.
TEST_P(BusinessObjectExportTest, AnAssignmentTableWithoutRowsLeavesTheExpensesAndTheirTotal) {
  Load("costs_and_risks.xer");
  const std::vector<std::string> fields = {"ObjectId", "RemainingLaborCost", "BaselinePlannedExpenseCost",
                                           "PlannedTotalCost"};
  const auto costs = [&] { return NumbersOfProject101(fields); };
  const auto both = costs();
  ASSERT_FALSE(both.empty());
  db_->Execute("DELETE FROM TASKRSRC");
  const auto expensesOnly = costs();
  // The loop below indexes expensesOnly by the rows of both, so the sizes must agree first.
  ASSERT_EQ(expensesOnly.size(), both.size());
  bool someExpense = false;
  for (std::size_t row = 0; row < both.size(); ++row) {
    EXPECT_EQ(expensesOnly[row][0], both[row][0]);
    EXPECT_EQ(expensesOnly[row][1], std::nullopt) << "row " << row;
    EXPECT_EQ(expensesOnly[row][2], both[row][2]) << "row " << row;
    // The expected total is the earlier expense itself, with no arithmetic in the test, so it is
    // compared exactly, and an activity without expenses must have no total either.
    EXPECT_EQ(expensesOnly[row][3], both[row][2]) << "row " << row;
    // Remembers whether a row had an expense at all; if none had, the comparisons above would only
    // match empty with empty.
    someExpense = someExpense || both[row][2].has_value();
  }
  EXPECT_TRUE(someExpense) << "the file has expenses";
}

// An activity's WBS code is its WBS element's short name: none for an
// element the database does not hold, no element or an element without a
// short name, the first stored of a repeated one (in whichever project),
// the same for the activities an export names.
TEST_P(BusinessObjectExportTest, AnActivitysWbsCodeIsItsElementsShortName) {
  Load("costs_and_risks.xer");
  db_->Execute("DELETE FROM TASK");
  db_->Execute("DELETE FROM PROJWBS");
  // Only SQLite keeps a stored order among equal keys.
  const bool stored = db_->Engine() == SqlEngine::kSqlite;
  // Stored before project 101's own w3, so activity 7 of project 101 is expected to get the name
  // from project 102: the lookup goes by wbs_id alone.
  if (stored) db_->Execute("INSERT INTO PROJWBS (wbs_id, proj_id, wbs_short_name) VALUES ('w3', '102', 'W-ELSEWHERE')");
  for (const auto& [id, name] : std::vector<std::pair<std::string, SqlValue>>{
           {"w1", std::string("W-ONE")}, {"w2", std::string("W-TWO")}, {"w3", std::string("W-THREE")}, {"w4", {}}})
    db_->Execute("INSERT INTO PROJWBS (wbs_id, proj_id, wbs_short_name) VALUES ($1, '101', $2)", {id, name});
  // A second w2 stored after the first; activity 2 must keep W-TWO.
  if (stored) db_->Execute("INSERT INTO PROJWBS (wbs_id, proj_id, wbs_short_name) VALUES ('w2', '101', 'W-AGAIN')");
  // Activity 3 names an element that does not exist, 4 has none and 6 points to w4, whose short
  // name is NULL. All three must lack a code. Activities 1 and 8 share w1, so one element serves
  // several rows.
  const std::vector<std::pair<std::string, SqlValue>> tasks = {
      {"1", std::string("w1")}, {"2", std::string("w2")}, {"3", std::string("w-missing")}, {"4", SqlValue()},
      {"6", std::string("w4")}, {"7", std::string("w3")}, {"8", std::string("w1")}};
  for (const auto& [id, wbs] : tasks)
    db_->Execute("INSERT INTO TASK (task_id, proj_id, task_code, wbs_id) VALUES ($1, '101', $1, $2)", {id, wbs});
  // Activity 5 belongs to project 102 and must not appear in the export of 101, although its
  // element does.
  db_->Execute("INSERT INTO TASK (task_id, proj_id, task_code, wbs_id) VALUES ('5', '102', '5', 'w1')");
  const auto codes = [&](std::optional<std::vector<std::string>> ids) {
    const ExportedFile file =
        Export({BusinessObject::kActivity, IdOfText("101"), {}, {"ObjectId", "WBSCode"}, std::move(ids), {}});
    EXPECT_TRUE(file.parsed);
    std::vector<std::string> out;
    for (const ExportedObject& object : file.objects)
      out.push_back(*object.Field("ObjectId") + "=" + (object.Field("WBSCode") ? *object.Field("WBSCode") : "-"));
    return out;
  };
  const std::string third = stored ? "7=W-ELSEWHERE" : "7=W-THREE";
  EXPECT_EQ(codes(std::nullopt),
            (std::vector<std::string>{"1=W-ONE", "2=W-TWO", "3=-", "4=-", "6=-", third, "8=W-ONE"}));
  // The same answers are expected when the activities are picked by id, including the two special
  // cases: no element and a repeated one.
  EXPECT_EQ(codes(std::vector<std::string>{"2", "4", "7"}), (std::vector<std::string>{"2=W-TWO", "4=-", third}));
  if (!stored) return;
  // The code read as the sub-select by the element's id reads it.
  const auto first = db_->QueryValue("SELECT (SELECT w.wbs_short_name FROM PROJWBS w WHERE w.wbs_id = 'w2' LIMIT 1)");
  ASSERT_TRUE(first.has_value());
  EXPECT_EQ(*first, "W-TWO");
}

// A WBS element's and a project risk's ProjectId is its project's short
// name, each object's own: in a project's export, in the export of every
// element, for an object of a project the database lacks (none) and, on
// SQLite, for a project stored twice (the first stored, as the sub-select
// by the project's id finds it).
TEST_P(BusinessObjectExportTest, AWbsElementsAndARisksProjectIdIsItsProjectsShortName) {
  Load("costs_and_risks.xer");
  // Emptied so that the counts below depend only on the rows this test inserts.
  for (const char* table : {"PROJECT", "PROJWBS", "PROJRISK"}) db_->Execute(std::string("DELETE FROM ") + table);
  const bool stored = db_->Engine() == SqlEngine::kSqlite;
  db_->Execute("INSERT INTO PROJECT (proj_id, proj_short_name) VALUES ('101', 'P-ONE')");
  db_->Execute("INSERT INTO PROJECT (proj_id, proj_short_name) VALUES ('102', 'P-TWO')");
  if (stored) db_->Execute("INSERT INTO PROJECT (proj_id, proj_short_name) VALUES ('101', 'P-AGAIN')");
  // Pairs of object id and project id. Object 4 belongs to project 103, which gets no PROJECT row.
  const std::vector<std::pair<std::string, std::string>> objects = {
      {"1", "101"}, {"2", "102"}, {"3", "101"}, {"4", "103"}, {"5", "102"}};
  for (const auto& [id, project] : objects) {
    // The flag is set to N because elements marked as project nodes are left out of the WBS
    // export. No parent is given, so the elements stay at the top level and can be counted there.
    db_->Execute("INSERT INTO PROJWBS (wbs_id, proj_id, wbs_short_name, proj_node_flag) VALUES ($1, $2, $1, 'N')",
                 {id, project});
    db_->Execute("INSERT INTO PROJRISK (risk_id, proj_id, risk_name) VALUES ($1, $2, $1)", {id, project});
  }
  const std::map<std::string, std::string> shortNames = {{"101", "P-ONE"}, {"102", "P-TWO"}};
  for (const BusinessObject kind : {BusinessObject::kWbs, BusinessObject::kProjectRisk}) {
    // The empty last entry is nullopt and exports every project.
    for (const std::optional<std::string>& scope : std::vector<std::optional<std::string>>{"101", "102", "103", {}}) {
      SCOPED_TRACE((kind == BusinessObject::kWbs ? "WBS " : "risks ") + scope.value_or("all"));
      const ExportedFile file = Export({kind, scope, {}, {"ObjectId", "ProjectObjectId", "ProjectId"}, std::nullopt, {}});
      ASSERT_TRUE(file.parsed);
      std::size_t expected = 0;
      // The condition is the whole of !scope || equal, as ?: binds more loosely. That expects 2
      // objects for 101, 2 for 102, 1 for 103 and 5 without a scope.
      for (const auto& object : objects) expected += !scope || object.second == *scope ? 1u : 0u;
      ASSERT_EQ(file.objects.size(), expected);
      for (const ExportedObject& object : file.objects) {
        const std::string project = *object.Field("ProjectObjectId");
        const auto name = shortNames.find(project);
        // For project 103 the field must be absent while the object itself is still exported.
        if (name == shortNames.end()) {
          EXPECT_EQ(object.Field("ProjectId"), nullptr) << *object.Field("ObjectId");
          continue;
        }
        ASSERT_NE(object.Field("ProjectId"), nullptr) << *object.Field("ObjectId");
        EXPECT_EQ(*object.Field("ProjectId"), name->second) << *object.Field("ObjectId");
      }
    }
  }
  if (!stored) return;
  const auto first = db_->QueryValue("SELECT (SELECT p.proj_short_name FROM PROJECT p WHERE p.proj_id = '101' LIMIT 1)");
  ASSERT_TRUE(first.has_value());
  EXPECT_EQ(*first, "P-ONE");
}

// Fields that read one stored value (planned and baseline dates, the WBS
// element's id and the key its code is looked up by), fields with no value
// to read (costs over empty tables) between them: each field still gets
// its own value, in the order asked.
TEST_P(BusinessObjectExportTest, FieldsOfOneStoredValueAndFieldsWithoutOneKeepTheirOwnValues) {
  Load("costs_and_risks.xer");
  // Removes the loaded activities and every cost, so that the cost fields asked for below have
  // nothing to read.
  db_->Execute("DELETE FROM TASK");
  db_->Execute("DELETE FROM TASKRSRC");
  db_->Execute("DELETE FROM PROJCOST");
  db_->Execute("INSERT INTO PROJWBS (wbs_id, proj_id, wbs_short_name) VALUES ('s1', '101', 'S-ONE')");
  db_->Execute("INSERT INTO TASK (task_id, proj_id, task_code, wbs_id, target_start_date, target_end_date) "
               "VALUES ('1', '101', 'A1', 's1', '2024-05-06 08:00', '2024-05-08 17:00')");
  // Has no start date and names an element that is not stored, so WBSObjectId is present while
  // WBSCode, looked up by the same key, is not.
  db_->Execute("INSERT INTO TASK (task_id, proj_id, task_code, wbs_id, target_end_date) "
               "VALUES ('2', '101', 'A2', 's-none', '2024-06-03 17:00')");
  // WBSCode is asked for twice, and the cost fields sit between fields that share a stored value,
  // so a slip by one column would put a value under the wrong name.
  const ExportedFile file = Export({BusinessObject::kActivity,
                                    IdOfText("101"),
                                    {},
                                    {"PlannedStartDate", "RemainingLaborCost", "WBSCode", "BaselineStartDate",
                                     "PlannedTotalCost", "WBSObjectId", "BaselineFinishDate", "Id", "WBSCode"},
                                    std::nullopt,
                                    {}});
  ASSERT_TRUE(file.parsed);
  ASSERT_EQ(file.objects.size(), 2u);
  // Joins all fields into one text, with a dash for an absent one, so a single comparison shows
  // which name got which value.
  const auto fields = [](const ExportedObject& object) {
    std::string text;
    for (const char* name : {"PlannedStartDate", "RemainingLaborCost", "WBSCode", "BaselineStartDate",
                             "PlannedTotalCost", "WBSObjectId", "BaselineFinishDate", "Id"})
      text += std::string(name) + "=" + (object.Field(name) ? *object.Field(name) : "-") + ";";
    return text;
  };
  EXPECT_EQ(fields(file.objects[0]),
            "PlannedStartDate=2024-05-06 08:00;RemainingLaborCost=-;WBSCode=S-ONE;BaselineStartDate=2024-05-06 08:00;"
            "PlannedTotalCost=-;WBSObjectId=s1;BaselineFinishDate=2024-05-08 17:00;Id=A1;");
  EXPECT_EQ(fields(file.objects[1]),
            "PlannedStartDate=-;RemainingLaborCost=-;WBSCode=-;BaselineStartDate=-;PlannedTotalCost=-;WBSObjectId=s-none;"
            "BaselineFinishDate=2024-06-03 17:00;Id=A2;");
}

// An activity's percent done, worked out while the rows are written, is
// the value its statement gives on the engine, in the same text, for
// stored texts of every kind; the project's id, the export's scope, is each
// activity's own. A result beyond the doubles (at the subtraction, the
// product or the quotient), which SQLite gives as infinite and which fails
// PostgreSQL's statement, is that engine's text on SQLite and no value on
// PostgreSQL, and the activities after it are exported all the same.
TEST_P(BusinessObjectExportTest, APercentDoneIsTheOneItsStatementGives) {
  Load("costs_and_risks.xer");
  db_->Execute("DELETE FROM TASK");
  // Each pair is the whole and the remaining duration, and its place counted from 1 is its task
  // id. For 40 and 8 the result is (40 - 8) * 100 / 40 = 80.
  const std::vector<std::pair<SqlValue, SqlValue>> durations = {
      {"40", "8"},        {"3", "1"},          {"3", "2"},         {" 7 ", "0.1"},     {"0.1", "0.03"},
      {"40", "40"},       {"40", "80"},        {"40", "-8"},       {"0", "0"},         {"-40", "8"},
      {"1e308", "-1e308"}, {"1e307", "-1e307"}, {"1e-300", "-1e10"},
      {"x", "8"},         {"40", "x"},         {std::nullopt, "8"}, {"40", std::nullopt}, {"1e-300", "5e-301"},
      {"123456789.123", "0.000001"}, {"1e3", "2.5E2"}, {"", ""}, {"9", "1e-17"},
      // Whole numbers about a billion, which SQLite writes with ".0".
      {"1", "-9999998"}, {"1", "-10000000"}, {"2", "-199999998"}, {"0.5", "0.25"}};
  // Task 11 overflows at the subtraction (1e308 + 1e308), 12 at the product (2e307 * 100) and 13
  // at the quotient (1e12 / 1e-300). The ids depend on the order of the list above, so add new
  // pairs after these.
  const std::set<std::string> beyondDoubles = {"11", "12", "13"};
  int n = 0;
  for (const auto& [whole, remaining] : durations) {
    ++n;
    // Task 3 goes to project 102, so the export limited to 101 leaves it out and the one by id
    // list has to fetch it from another project.
    db_->Execute("INSERT INTO TASK (task_id, proj_id, task_code, target_drtn_hr_cnt, remain_drtn_hr_cnt) "
                 "VALUES ($1, $2, $1, $3, $4)",
                 {std::to_string(n), n == 3 ? "102" : "101", whole, remaining});
  }
  const bool sqlite = db_->Engine() == SqlEngine::kSqlite;
  const FieldMapping& percent = *MappingOf(BusinessObject::kActivity).Find("DurationPercentComplete");
  // The expected text comes from running the mapping's own SQL for one row, so the test needs no
  // table of results. Objects are matched by their id, not by position. An ASSERT in here leaves
  // only the lambda, not the test.
  const auto expectOwn = [&](const ExportedFile& file, std::size_t count) {
    ASSERT_TRUE(file.parsed);
    ASSERT_EQ(file.objects.size(), count);
    for (const ExportedObject& object : file.objects) {
      const std::string id = *object.Field("ObjectId");
      const std::string* exported = object.Field("DurationPercentComplete");
      ASSERT_NE(object.Field("ProjectObjectId"), nullptr) << id;
      EXPECT_EQ(*object.Field("ProjectObjectId"), id == "3" ? "102" : "101") << id;
      const std::string statement = "SELECT " + std::string(percent.sql) + ", proj_id FROM TASK WHERE task_id = $1";
      if (!sqlite && beyondDoubles.contains(id)) {
        EXPECT_THROW(db_->QueryValue(statement, {id}), SqlError) << id;
        // The text after << is evaluated only when the check fails, which is when exported is not
        // null, so the dereference is never reached with a null pointer.
        EXPECT_EQ(exported, nullptr) << id << " " << *exported;
        continue;
      }
      const std::optional<SqlValue> own = db_->QueryValue(statement, {id});
      ASSERT_TRUE(own.has_value()) << id;
      if (!*own) {
        EXPECT_EQ(exported, nullptr) << id << " " << *exported;
      } else {
        ASSERT_NE(exported, nullptr) << id;
        // The export translates stored values before writing them, so the engine's raw text goes
        // through the same translation first.
        EXPECT_EQ(*exported, TranslateStored(**own, percent.translation)) << id;
      }
    }
  };
  const std::vector<std::string> fields = {"ObjectId", "ProjectObjectId", "DurationPercentComplete"};
  const ExportedFile scoped = Export({BusinessObject::kActivity, IdOfText("101"), {}, fields, std::nullopt, {}});
  // All but task 3, which belongs to project 102.
  expectOwn(scoped, durations.size() - 1);
  EXPECT_EQ(*scoped.objects[0].Field("DurationPercentComplete"), "80");
  if (sqlite) {
    // Task 3 is missing from this export, so index 9 holds task 11, the overflow at the
    // subtraction.
    EXPECT_EQ(*scoped.objects[9].Field("DurationPercentComplete"), "inf");
  }
  ExportPart listed{BusinessObject::kActivity, std::nullopt, {}, fields, {}, {}};
  // Out of order and from both projects, with task 12 beyond the doubles among them, so the
  // activities around it must still come out.
  listed.objectIds = std::vector<std::string>{"3", "12", "2", "1"};
  expectOwn(Export(listed), 4);
}

// An export of more rows than are written at once: the rows written on
// the second thread come in the export's order, each with its own values
// and WBS code (of ten elements; two element ids the database lacks).
TEST_P(BusinessObjectExportTest, AManyRowExportKeepsItsOrderAndValues) {
  Load("costs_and_risks.xer");
  db_->Execute("DELETE FROM TASK");
  for (int w = 0; w < 10; ++w)
    db_->Execute("INSERT INTO PROJWBS (wbs_id, proj_id, wbs_short_name) VALUES ($1, '101', $2)",
                 {"m" + std::to_string(w), "M" + std::to_string(w)});
  // Large enough to need more than one batch; a smaller count could leave the path with the second
  // thread untested.
  constexpr int kActivities = 1500;
  // Names alternate between NULL and a run of 2 to 50 letters, so neighbouring rows differ in
  // presence and length. The element is n % 12, of which m10 and m11 are not stored.
  for (int n = 1; n <= kActivities; ++n)
    db_->Execute("INSERT INTO TASK (task_id, proj_id, task_code, task_name, wbs_id) VALUES ($1, '101', $2, $3, $4)",
                 {std::to_string(n), "A" + std::to_string(n),
                  n % 2 == 0 ? SqlValue() : SqlValue(std::string(static_cast<std::size_t>(n % 50 + 1), 'n')),
                  "m" + std::to_string(n % 12)});
  const ExportedFile file = Export(
      {BusinessObject::kActivity, IdOfText("101"), {}, {"ObjectId", "Id", "Name", "WBSCode"}, std::nullopt, {}});
  ASSERT_TRUE(file.parsed);
  ASSERT_EQ(file.objects.size(), static_cast<std::size_t>(kActivities));
  for (int n = 1; n <= kActivities; ++n) {
    // Object n must be at index n - 1, which is number order and not text order, though the ids
    // are stored as text.
    const ExportedObject& object = file.objects[static_cast<std::size_t>(n - 1)];
    ASSERT_NE(object.Field("ObjectId"), nullptr);
    EXPECT_EQ(*object.Field("ObjectId"), std::to_string(n));
    EXPECT_EQ(*object.Field("Id"), "A" + std::to_string(n));
    if (n % 2 == 0)
      EXPECT_EQ(object.Field("Name"), nullptr) << n;
    else
      EXPECT_EQ(*object.Field("Name"), std::string(static_cast<std::size_t>(n % 50 + 1), 'n')) << n;
    // Activity 13 gives 13 % 12 = 1 and so M1; activity 10 gives m10, which is not stored, so it
    // has no code.
    if (n % 12 < 10) {
      ASSERT_NE(object.Field("WBSCode"), nullptr) << n;
      EXPECT_EQ(*object.Field("WBSCode"), "M" + std::to_string(n % 12)) << n;
    } else {
      EXPECT_EQ(object.Field("WBSCode"), nullptr) << n;
    }
  }
}

// Supplies the engines that GetParam() returns; parameterised tests are not run without an
// instantiation.
QUEL_INSTANTIATE_FOR_BOTH_ENGINES(BusinessObjectExportTest);

// Needs no database, so it is a plain TEST outside the fixture.
TEST(EnterpriseIdText, ReadsAsStrtolDoesWithinThirtyTwoBits) {
  // Leading blanks are skipped and reading stops at the first character that is no digit, so "
  // \t12 3" gives 12. A sign must touch its digits: "- 1" gives 0, as does a text without a
  // number. Values beyond 32 bits are held at the nearest limit rather than wrapped.
  const std::pair<const char*, const char*> cases[] = {
      {"42", "42"},     {"  42abc", "42"}, {"abc", "0"},          {"", "0"},
      {"-7", "-7"},     {"+8", "8"},       {"99999999999", "2147483647"}, {"-99999999999", "-2147483648"},
      {" \t12 3", "12"}, {"- 1", "0"},
  };
  for (const auto& [text, id] : cases) EXPECT_EQ(IdOfText(text), id) << text;
}

}  // namespace
}  // namespace quel::enterprise
