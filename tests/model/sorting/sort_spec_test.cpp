/*
 * Checks sort specifications on their own, without sorting any tasks: the name they display, how
 * they compare, what a copy carries over and how they are stored. The storage tests go through two
 * fixture helpers that run the same Serialize call, once on a storing archive and once on a
 * loading one. Damaged input is made either by writing the stream value by value or by altering
 * one text of a good one. Messages raised while loading collect in the shared prompted context,
 * where the tests read them.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/fields/task_field_ids.h"
#include "platform/archive.h"
#include "platform/value_archive.h"
#include "tests/model/sorting/sort_test_plan.h"
#include "tests/support/archive_test_support.h"

namespace quel {
namespace {

class SortSpecTest : public ::testing::Test {
 protected:
  std::string Store(CSortSpec& spec) {
    CArchive archive = CArchive::ForStoring();
    CValueArchive values;
    values.Attach(archive);
    spec.Serialize(values);
    return archive.TakeBuffer();
  }
  // The context goes in before anything is read, so that a failed check in Serialize ends up among
  // the prompted texts.
  CSortSpec Load(const std::string& bytes) {
    CArchive archive = CArchive::ForLoading(bytes);
    archive.SetContext(&prompted.Context());
    CValueArchive values;
    values.Attach(archive);
    CSortSpec spec(&plan.fields);
    spec.Serialize(values);
    return spec;
  }
  SortTestPlan plan;
  PromptedContext prompted;
};

TEST_F(SortSpecTest, DisplayNameNamesTheSortOrItsFirstField) {
  CSortSpec spec(&plan.fields);
  spec.SetName("Mine");
  // A specification without keys shows "None" even though it has a name; the name counts once
  // there is a key.
  EXPECT_EQ(spec.GetDisplayName(), "None");
  plan.AddKey(spec, task_field::kOriginalDuration);
  EXPECT_EQ(spec.GetDisplayName(), "Mine");
  spec.SetName("");
  EXPECT_EQ(spec.GetDisplayName(), "Original Duration");
  plan.AddKey(spec, task_field::kRemainingDuration);
  EXPECT_EQ(spec.GetDisplayName(), "Original Duration...");
  spec.SetTitle("Shown");
  EXPECT_EQ(spec.GetDisplayName(), "Shown");
}

TEST_F(SortSpecTest, EqualityIgnoresCountTraceTitleAndTheCaseOfNamesAndPaths) {
  CSortSpec a(&plan.fields);
  a.SetName("Late");
  a.SetFilePath("/defs/Late.srt");
  plan.AddKey(a, 7, true);
  CSortSpec b(&plan.fields);
  b.Copy(a);
  // These changes must follow Copy, which would otherwise overwrite the name and path again.
  b.SetName("LATE");
  b.SetFilePath("/DEFS/late.srt");
  b.SetTraceOrder(true);
  b.SetTitle("t");
  EXPECT_TRUE(a == b);
  b.AddKey();  // a cleared slot comes into use: the keys are unchanged
  EXPECT_TRUE(a == b);
  b.GetKey(0).Descending = false;
  EXPECT_TRUE(a != b);
  CSortSpec other(&plan.fields);
  other.SetName("early");
  // Comparing raw bytes would put "Late" first, since 'L' is 76 and 'e' is 101.
  EXPECT_TRUE(other < a);
}

TEST_F(SortSpecTest, CopyLeavesTraceOrderAndTitle) {
  CSortSpec a(&plan.fields);
  a.SetTraceOrder(true);
  a.SetTitle("t");
  a.SetCaseSensitive(true);
  CSortSpec b(&plan.fields);
  b.Copy(a);
  EXPECT_FALSE(b.GetTraceOrder());
  EXPECT_EQ(b.GetTitle(), "");
  EXPECT_TRUE(b.GetCaseSensitive());
}

TEST_F(SortSpecTest, StoredFormHoldsChecksOptionsAndKeysAndRoundTrips) {
  const int trade = plan.AddUserField("Trade", kFieldTypeText);
  CSortSpec spec(&plan.fields);
  spec.SetName("By trade");
  spec.SetCaseSensitive(true);
  spec.SetOrderByGroupCode(true);
  CSortKey& first = plan.AddKey(spec, task_field::kOriginalDuration, true);
  first.Length = 4;
  CSortKey& second = plan.AddKey(spec, trade, false, 3);
  second.Length = kSortKeyLengthAll;
  const std::string bytes = Store(spec);
  // The sixth text is the key count, 2. Each key then takes four texts: direction, field, length
  // and position. The first key reads "1", "^^   7^^", "4", "0", while the user field is stored by
  // its name, "Trade". The "abcdef" texts stand where the checkpoints are.
  EXPECT_EQ(AllTexts(bytes), (std::vector<std::string>{"abcdef", "1", "1", "By trade", "1", "2", "abcdef", "1",
                                                       "^^   7^^", "4", "0", "0", "Trade", "2147483647", "3",
                                                       "abcdef"}));
  const CSortSpec loaded = Load(bytes);
  EXPECT_TRUE(loaded == spec);
  EXPECT_EQ(loaded.GetKeyCount(), 2);
  EXPECT_TRUE(loaded.GetOrderByGroupCode());
  EXPECT_TRUE(prompted.ShownTexts().empty());
}

TEST_F(SortSpecTest, AKeyCountBeyondTheTableIsReportedAndNothingIsWrittenPastIt) {
  CArchive archive = CArchive::ForStoring();
  CValueArchive values;
  values.Attach(archive);
  std::string name = "big";
  int one = 1;
  int count = 60;
  // The calls repeat the order in which Serialize reads, as Load would otherwise take one value
  // for another.
  values.Checkpoint("sort", 222);
  values.SerializeInt(one);
  values.SerializeInt(one);
  values.SerializeString(name);
  values.SerializeInt(one);
  values.SerializeInt(count);
  values.Checkpoint("sort", 233);
  for (int i = 0; i < count; ++i) {
    int direction = i % 2;
    std::string field = "^^   7^^";
    int length = 0;
    // Each position equals its key's index, so key 49 holding 49 shows that no entry was shifted
    // or lost before it.
    int position = i;
    values.SerializeInt(direction);
    values.SerializeString(field);
    values.SerializeInt(length);
    values.SerializeInt(position);
  }
  values.Checkpoint("sort", 250);
  const CSortSpec loaded = Load(archive.TakeBuffer());
  EXPECT_EQ(loaded.GetKeyCount(), CSortSpec::kMaxKeys);
  EXPECT_EQ(loaded.GetKey(49).Position, 49);
  EXPECT_EQ(prompted.ShownTexts(), (std::vector<std::string>{"Check failed whilst loading in file sort, line 233"}));
}

TEST_F(SortSpecTest, ANegativeKeyCountLoadsNoKeys) {
  CSortSpec spec(&plan.fields);
  std::string bytes = Store(spec);
  // The key count is the sixth text: "0" becomes "-3".
  std::vector<std::string> texts = AllTexts(bytes);
  texts[5] = "-3";
  CArchive archive = CArchive::ForStoring();
  // Every value is held as a text, so writing the texts back in order gives a complete stream with
  // just the count changed.
  for (const std::string& text : texts) archive.WriteString(text);
  const CSortSpec loaded = Load(archive.TakeBuffer());
  EXPECT_EQ(loaded.GetKeyCount(), 0);
  EXPECT_EQ(prompted.ShownTexts().size(), 1u);
}

}  // namespace
}  // namespace quel
