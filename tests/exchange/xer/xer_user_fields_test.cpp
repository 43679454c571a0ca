/*
 * Checks how XER user fields and activity codes reach a plan, from the smallest step to the whole.
 * The first tests take the data type mapping and the value store by themselves. The fixture then
 * adds a new plan, an import run and an XER import over it, so that code lists, fields made on
 * demand and the final application of stored values can be tried without reading a file. In the
 * last test type rows and value rows are put in first, since ApplyXERUserFieldValues works from
 * what the XER import already holds.
 */
#include "exchange/xer/xer_user_fields.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "core/dates/number_conversion.h"
#include "document/brenmo_doc.h"
#include "exchange/xer/xer_import.h"
#include "exchange/xer/readers/xer_resource_and_code_readers.h"
#include "model/dates/plan_number_format.h"
#include "model/fields/task_field.h"
#include "model/fields/task_field_assigned.h"
#include "model/fields/task_fields.h"
#include "model/records/plan_records.h"
#include "model/records/task_record.h"
#include "tests/exchange/framework/import_test_fixture.h"

namespace quel {
namespace {

// Kind 5 is both the answer for FT_INT and the fallback. An empty type, an unlisted one such as
// FT_BOOLEAN and the lower-case "ft_text" all end there, so the comparison is case-sensitive.
TEST(XerUserFieldKind, LogicalDataTypesMapToPlanKinds) {
  const std::vector<std::pair<std::string, int>> cases{{"FT_TEXT", 1},
                                                       {"FT_START_DATE", 2},
                                                       {"FT_END_DATE", 3},
                                                       {"FT_INT", 5},
                                                       {"FT_FLOAT_2_DECIMALS", 6},
                                                       {"FT_MONEY", 7},
                                                       {"FT_STATICTYPE", 1},
                                                       {"", 5},
                                                       {"ft_text", 5},
                                                       {"FT_BOOLEAN", 5}};
  for (const auto& [type, kind] : cases) EXPECT_EQ(XERUserFieldKind(type), kind) << type;
}

// The key is the id together with the type. Four rows are stored here but only three entries
// remain, because the third row has the key of the first and overwrites its text at index 0.
TEST(XerUdfValues, ALaterRowOfOnePairReplacesTheEarlierInPlace) {
  XerUdfValues values;
  values.Store({1, 2, "first", 0});
  values.Store({1, 3, "other type", 0});
  values.Store({1, 2, "second", 0});
  values.Store({-4, 2, "negative number", 0});
  EXPECT_EQ(values.Find(1, 2), "second");
  EXPECT_EQ(values.Find(1, 3), "other type");
  EXPECT_EQ(values.Find(-4, 2), "negative number");
  // The stored pair (1, 2) with its numbers swapped must miss: the order within the key counts. A
  // miss gives an empty text, not an error.
  EXPECT_EQ(values.Find(2, 1), "");
  ASSERT_EQ(values.All().size(), 3u);
  EXPECT_EQ(values.All()[0].text, "second");
  // Clearing has to take the lookup along with the rows, or Find would still answer for a pair
  // that is gone.
  values.Clear();
  EXPECT_EQ(values.Find(1, 2), "");
}

// Many pairs (ids in steps, a few types, ids that differ only in their
// high bits), some given again after the index has grown: each keeps its
// first place and its last text.
TEST(XerUdfValues, ManyPairsKeepTheirFirstPlaceAndLastText) {
  XerUdfValues values;
  std::vector<std::pair<int, int>> pairs;
  // Ids 10 to 30000 in steps of ten with three types each make 9000 pairs.
  for (int id = 1; id <= 3000; ++id)
    for (const int type : {1, 2, 7}) pairs.emplace_back(id * 10, type);
  // These three ids share their low bits with id 10, which is already stored with type 1. A lookup
  // that looked only at the low bits would mix them up.
  for (const int high : {1 << 20, 1 << 28, -(1 << 30)}) pairs.emplace_back(high + 10, 1);
  for (const auto& [id, type] : pairs) values.Store({id, type, "first " + std::to_string(id), 0});
  // Every seventh pair is stored again, 0 to 9002, so the very last pair, the negative id, is
  // among them.
  for (std::size_t i = 0; i < pairs.size(); i += 7)
    values.Store({pairs[i].first, pairs[i].second, "again " + std::to_string(i), 0});
  // Storing a pair again must not add an entry, so the count stays at 9003.
  ASSERT_EQ(values.All().size(), pairs.size());
  for (std::size_t i = 0; i < pairs.size(); ++i) {
    const auto& [id, type] = pairs[i];
    // Pair 7 is id 30 with type 2 and must now read "again 7"; pair 8, id 30 with type 7, was left
    // alone and still reads "first 30".
    const std::string text = i % 7 == 0 ? "again " + std::to_string(i) : "first " + std::to_string(id);
    ASSERT_EQ(values.All()[i].fkId, id) << i;
    ASSERT_EQ(values.All()[i].text, text) << i;
    ASSERT_EQ(values.Find(id, type), text) << i;
  }
  // The misses are a stored id with a type it lacks, an id between the steps, and the pair of
  // zeros.
  EXPECT_EQ(values.Find(10, 3), "");
  EXPECT_EQ(values.Find(11, 1), "");
  EXPECT_EQ(values.Find(0, 0), "");
}

// Gives each test an empty plan with an XER import on top of it. List() turns short code rows into
// the list that BuildXERCodeList makes, reduced to the code texts, so a test can state order and
// paths in one line.
class XerCodeListTest : public ::testing::Test {
 protected:
  XerCodeListTest() {
    plan_ = test_.MakeNewPlan();
    run_ = std::make_unique<CImport>(test_.Context(), *plan_);
    // The fixture never writes "none.xer"; the tests feed the import's tables directly.
    xer_ = std::make_unique<XerImport>(*run_, test_.Files() / "none.xer");
  }
  // Codes of type "1" (id, short name, sequence, parent) in file order.
  std::vector<std::string> List(const std::vector<std::vector<std::string>>& rows) {
    std::unordered_map<std::string, XerActivityCode> codes;
    // The map has no dependable order, so the order of the rows is handed over separately.
    std::vector<std::string> order;
    for (const auto& row : rows) {
      codes[row[0]] = XerActivityCode{row[1], "name " + row[1], row[2], row[3], "1", 0};
      order.push_back(row[0]);
    }
    std::vector<std::string> texts;
    for (const XerCodeListEntry& entry : BuildXERCodeList(*xer_, "1", codes, order)) texts.push_back(entry.code);
    return texts;
  }

  // Each member is built from those above it, and destruction runs the other way: the XER import
  // goes first, then the run, the plan and the context. Keep this order when adding members.
  ImportTestContext test_;
  std::unique_ptr<CBrenmoDoc> plan_;
  std::unique_ptr<CImport> run_;
  std::unique_ptr<XerImport> xer_;
};

// The sort keys of the first list are 10, 9, 0 and, for KID under code 2, 9.0. Sorted they are 0,
// 9, 9.0, 10, which gives ODD, NINE, NINE.KID, TEN. The resulting text joins the short names from
// the parent down with points.
TEST_F(XerCodeListTest, SequencePathsCompareAsNumbersPartByPart) {
  // 10 after 9 (not as text); a sequence that is no number counts as 0; a
  // parent's path alone comes before its children's.
  EXPECT_EQ(List({{"1", "TEN", "10", ""}, {"2", "NINE", "9", ""}, {"3", "ODD", "x", ""}, {"4", "KID", "0", "2"}}),
            (std::vector<std::string>{"ODD", "NINE", "NINE.KID", "TEN"}));
  // A parent not in the file ends the path at the last code found.
  EXPECT_EQ(List({{"1", "A", "1", "77"}}), (std::vector<std::string>{"A"}));
  // Building the list also records each code's full text in the import under the code's id. Id "1"
  // was TEN in the first list, so this shows that a later build replaces the entry.
  EXPECT_EQ(xer_->ActivityCodeTexts().at("1"), "A");
}

// The smallest loop is a code that is its own parent. The list must still end, keep the code once,
// and leave exactly one warning on the run.
TEST_F(XerCodeListTest, AParentLoopIsCutAndTold) {
  EXPECT_EQ(List({{"1", "SELF", "1", "1"}}), (std::vector<std::string>{"SELF"}));
  ASSERT_EQ(run_->GetWarnings().size(), 1u);
  EXPECT_EQ(run_->GetWarnings()[0],
            "WARNING: Line 0 of table ACTVCODE: the parents of SELF lead back to it; its path stops before the "
            "repeat.");
}

TEST_F(XerCodeListTest, AUserFieldIsMadeOnFirstUseAndFoundAgainByName) {
  XerUserField field("Owner", 1);
  int id = -1;
  EXPECT_FALSE(plan_->GetTaskFields().FindUserFieldByName(id, "Owner"));
  // This task is never appended to the plan; the value is set on and read from the task itself,
  // while the field definition goes into the plan.
  CTask task = plan_->GetRecords().GetDefaultTask();
  field.SetText(*plan_, task, "Ann", false);
  // Names are matched without regard to case, so "owner" finds the field made as "Owner".
  ASSERT_TRUE(plan_->GetTaskFields().FindUserFieldByName(id, "owner"));
  EXPECT_EQ(field.Id(*plan_), id);
  EXPECT_EQ(plan_->GetTaskUserFieldTextByName(task, "Owner"), "Ann");
  // An existing field of the name is used whatever its kind.
  XerUserField again("OWNER", 5);
  EXPECT_EQ(again.Id(*plan_), id);
  XerUserField unnamed("", 1);
  // A field without a name still returns 1 from SetText, yet has no id afterwards: -1 stands for
  // no field.
  EXPECT_EQ(unnamed.SetText(*plan_, task, "x", false), 1);
  EXPECT_EQ(unnamed.Id(*plan_), -1);
}

// Under these separators the point in "12.5" would count as grouping, so the values must be read
// by the file's rules and stored in a form that does not depend on the plan's.
TEST_F(XerCodeListTest, NumberValuesKeepTheirValueWhateverThePlansSeparators) {
  // The user's plans write "12,5" and group with points; the file always
  // writes a point for the decimals.
  PlanNumberFormat& numbers = plan_->GetNumberFormat();
  numbers.SetDecimalSymbol(",");
  numbers.SetThousandsSeparator(".");
  ASSERT_TRUE(numbers.CheckNumberSeparators());
  // The keys 5 to 8 are the type numbers that the value rows below give as their second number.
  xer_->UserFieldTypes()[5] = {"Weight", "FT_FLOAT_2_DECIMALS"};
  xer_->UserFieldTypes()[6] = {"Budget", "FT_MONEY"};
  xer_->UserFieldTypes()[7] = {"Count", "FT_INT"};
  xer_->UserFieldTypes()[8] = {"Note", "FT_TEXT"};
  CTask task = plan_->GetRecords().GetDefaultTask();
  task.ID = "A1";
  // The value rows name their task by this number, not by its ID "A1".
  task.ExternalUnique = 100;
  ASSERT_TRUE(plan_->AppendTask(task, true));
  xer_->UserFieldValues().Store({100, 5, "12.5", 0});
  xer_->UserFieldValues().Store({100, 6, "1234.56", 0});
  xer_->UserFieldValues().Store({100, 7, "7.9", 0});
  xer_->UserFieldValues().Store({100, 8, "v1.2", 0});
  ApplyXERUserFieldValues(*xer_);
  const CTask& imported = *plan_->GetTask(plan_->GetTaskCount() - 1);
  // Goes from name to field id to GUID to the task's value. The two marker texts tell a field that
  // was never made from one that has no value on this task.
  const auto stored = [&](const std::string& name) {
    int id = -1;
    if (!plan_->GetTaskFields().FindUserFieldByName(id, name)) return std::string("<no field>");
    const CTaskFieldAssigned* found = imported.FindUserFieldValue(plan_->GetTaskFields().GetField(id).Guid);
    return found == nullptr ? std::string("<no value>") : std::string(found->GetValue());
  };
  EXPECT_EQ(stored("Weight"), FormatDouble(12.5));
  EXPECT_EQ(stored("Budget"), FormatDouble(1234.56));
  // An integer field drops the decimals instead of rounding: 7.9 becomes 7.
  EXPECT_EQ(stored("Count"), "7");
  EXPECT_EQ(stored("Note"), "v1.2");
}

}  // namespace
}  // namespace quel
