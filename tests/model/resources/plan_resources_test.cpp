/*
 * These tests run PlanResources against a real PlanRecords store, with a scripted prompt answering
 * its questions. Tasks, resources, assignments and sub-resource entries refer to each other by
 * table index, so much of the checking is that indexes, block starts and risk or profile codes
 * still name the same things after an insert or a delete. A typical test adds tasks and resources,
 * links them, makes one change and reads the store back. The supply and list entry tests call free
 * functions on plain records and need no plan.
 */
#include "model/resources/plan_resources.h"

#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "core/application_context.h"
#include "core/resource_strings.h"
#include "core/text_format.h"
#include "model/dates/plan_number_format.h"
#include "model/resources/resource_amount_references.h"
#include "model/resources/resource_supply.h"
#include "model/string_ids.h"
#include "tests/support/scripted_prompt.h"

namespace quel {

namespace {

// A risk list and profile table standing in for the real ones: they record
// what they are told and renumber the codes the way the real ones do.
class FakeAmountReferences final : public IResourceAmountReferences {
 public:
  explicit FakeAmountReferences(PlanRecords& store) : store_(store) {}

  // Closes the gap a deleted risk leaves: codes equal to it become -1 (no risk) and higher ones
  // drop by one, so deleting risk 3 turns 4 into 3. A sub-resource entry's Code shares its range
  // with profile rows, which are negative, so those are left out of the renumbering.
  void DeleteRisk(int risk) override {
    deletedRisks.push_back(risk);
    auto renumber = [risk](std::int32_t& held) {
      if (held == risk) held = -1;
      else if (held > risk) --held;
    };
    store_.Assignments().ForEach([&](CAssignment& a) { renumber(a.Risk); });
    store_.Resources().ForEach([&](CResource& r) {
      for (CSubResourceEntry& e : r.SubResources)
        if (e.Code >= 0) renumber(e.Code);
    });
  }
  // Profile rows are coded downwards from -2: row 0 is -2, row 1 is -3. Removing a row therefore
  // raises the codes below it by one, so removing -2 turns -3 into -2.
  void RemoveSubResourceProfile(CSubResourceEntry& entry) override {
    // Read before the entry is reset: the loop below compares against the old code, and the entry
    // itself may be one of those it visits.
    const std::int32_t removed = entry.Code;
    removedProfileCodes.push_back(removed);
    entry.Code = -1;
    store_.Resources().ForEach([&](CResource& r) {
      for (CSubResourceEntry& e : r.SubResources)
        if (e.Code < removed) ++e.Code;
    });
  }

  std::vector<int> deletedRisks;
  std::vector<int> removedProfileCodes;

 private:
  PlanRecords& store_;
};

// GoogleTest builds a new fixture for every test, so each one starts with an empty plan, and the
// first task or resource it adds has index 0.
class PlanResourcesTest : public ::testing::Test {
 protected:
  PlanResourcesTest() { context.SetPrompt(prompt); }

  // Appending puts the task last, so its index is the count less one. EXPECT is used because the
  // ASSERT macros cannot be used in a function that returns a value.
  int AddTask(const std::string& id) {
    CTask task = store.GetDefaultTask();
    task.ID = id;
    EXPECT_TRUE(store.AppendTask(task));
    return store.GetTaskCount() - 1;
  }
  // Goes through PlanResources, not straight to the store, so the record gets the same treatment
  // as in the tests that call AddResource themselves. Repeated IDs are accepted; the sort order
  // test relies on that.
  int AddResource(const std::string& id, const std::string& description = "") {
    EXPECT_TRUE(resources.AddResource(id, description, kLoadingNormal, 10.0, -1, false, true, false));
    return store.GetResourceCount() - 1;
  }
  static CAssignment Assignment(int resource, double amount = 1.0, int risk = -1) {
    CAssignment a;
    a.Resource = resource;
    a.Amount = amount;
    a.Risk = risk;
    return a;
  }
  // The resources named by the task's group, in block order.
  std::vector<int> Group(int task, int group) const {
    const CTask& t = *store.GetTask(task);
    // A task's block holds its group 0 records first and its summary records right after them.
    // With FirstAssignment 3 and counts 1 and 1, group 0 is record 3 and group 1 is record 4.
    const int first = t.FirstAssignment + (group == 0 ? 0 : t.AssignmentCount);
    const int count = group == 0 ? t.AssignmentCount : t.SummaryAssignmentCount;
    std::vector<int> out;
    for (int i = first; i < first + count; ++i) out.push_back(store.GetAssignment(i)->Resource);
    return out;
  }
  std::vector<int> SubResourcesOf(int resource) const {
    std::vector<int> out;
    for (const CSubResourceEntry& e : store.GetResource(resource)->SubResources) out.push_back(e.Resource);
    return out;
  }

  ApplicationContext context;
  std::shared_ptr<ScriptedPrompt> prompt = std::make_shared<ScriptedPrompt>();
  PlanRecords store;
  PlanNumberFormat numbers;
  // Declared last because it is built from references to the members above: they must be
  // constructed before it and destroyed after it.
  PlanResources resources{context, store, numbers};
};

// ---- Making and finding resources ----

TEST_F(PlanResourcesTest, AddResourceMakesAFreshNumberedResourceKeepingItsCase) {
  // The one calendar argument, 2, fills both Calendar and WorkCalendar. The last three flags land
  // in IsSystemType, IsSystemAssignable and IsSystemResource, in that order; the mixed values
  // true, false, true would reveal a swap with the middle one.
  ASSERT_TRUE(resources.AddResource("Crane", "Tower crane", kLoadingSpread, 95.5, 2, true, false, true));
  ASSERT_TRUE(resources.AddResource("pump", "", kLoadingFront, 0.0, -1, false, true, false));
  ASSERT_EQ(store.GetResourceCount(), 2);
  const CResource& crane = *store.GetResource(0);
  EXPECT_EQ(crane.ID, "Crane");
  EXPECT_EQ(crane.Description, "Tower crane");
  EXPECT_EQ(crane.Calendar, 2);
  EXPECT_EQ(crane.WorkCalendar, 2);
  EXPECT_EQ(crane.DefaultLoading, kLoadingSpread);
  EXPECT_DOUBLE_EQ(crane.Cost, 95.5);
  EXPECT_DOUBLE_EQ(crane.UnitCost, 0.0);
  EXPECT_FALSE(crane.Level);
  EXPECT_EQ(crane.SupplyType, kSupplyInfinite);
  EXPECT_DOUBLE_EQ(crane.SupplyAmount, 0.0);
  EXPECT_TRUE(crane.Supplies.empty());
  EXPECT_TRUE(crane.SubResources.empty());
  EXPECT_TRUE(crane.IsSystemType);
  EXPECT_FALSE(crane.IsSystemAssignable);
  EXPECT_TRUE(crane.IsSystemResource);
  EXPECT_TRUE(crane.PrefixDescriptor.empty());
  EXPECT_TRUE(crane.UnitOfMeasure.empty());
  // Numbers count from 1, so here each is the index plus one.
  EXPECT_EQ(crane.Number, 1);
  EXPECT_EQ(store.GetResource(1)->Number, 2);
  EXPECT_EQ(store.GetResource(1)->ID, "pump");
}

TEST_F(PlanResourcesTest, IdLookupIgnoresCaseButExactLookupDoesNot) {
  AddResource("CRANE");
  AddResource("Labour");
  AddResource("ÉQUIPE");
  struct Case {
    const char* query;
    int byIdNoCase;
    int byIdExact;
  };
  const Case cases[] = {
      {"crane", 0, -1}, {"CRANE", 0, 0},  {"Crane", 0, -1},  {"labour", 1, -1}, {"LABOUR", 1, -1},
      {"Labour", 1, 1}, {"équipe", 2, -1}, {"ÉQUIPE", 2, 2}, {"cran", -1, -1},  {"", -1, -1},
  };
  for (const Case& c : cases) {
    // 99 is neither a valid index nor the miss value, so the check below proves that the lookup
    // writes -1 itself when it finds nothing.
    int index = 99;
    EXPECT_EQ(resources.FindResourceIndexById(c.query, index), c.byIdNoCase >= 0) << c.query;
    EXPECT_EQ(index, c.byIdNoCase) << c.query;
    EXPECT_EQ(resources.FindResourceById(c.query), c.byIdExact) << c.query;
  }
}

TEST_F(PlanResourcesTest, IdOrLabelLookupTriesTheIdThenTheStartOfTheLabel) {
  // A label is the ID, then " - ", then the description, so this one reads "CR - Crane operator".
  // Resource 2's ID is deliberately written like the start of resource 1's label, to set the two
  // kinds of match against each other.
  AddResource("CR", "Crane operator");
  AddResource("CRANE", "Big one");
  AddResource("crane - big", "Not a label match by ID");
  struct Case {
    const char* text;
    int expected;
  };
  const Case cases[] = {
      {"cr", 0},                  // by ID, without regard to case
      {"CR - Crane", 0},          // start of a label
      {"CR - Crane operator", 0}, // the whole label
      {"CRANE - B", 1},
      {"CRANE - big", 2},         // an ID (case-insensitive) wins over a label
      {"CR - crane", -1},         // the label comparison keeps case
      {"CR - Crane operator and more", -1},
      {"", -1},
      {"X", -1},
  };
  for (const Case& c : cases) {
    int index = 99;
    EXPECT_EQ(resources.FindResourceByIdOrLabel(c.text, index), c.expected >= 0) << c.text;
    EXPECT_EQ(index, c.expected) << c.text;
  }
}

TEST_F(PlanResourcesTest, GetResourceOrDefaultsCopiesAnExistingResource) {
  AddResource("Crane", "Tower crane");
  CResource out;
  out.ID = "junk";
  // False means the ID is already taken. The lookup ignores case, and the whole stored record,
  // with its original "Crane", replaces what the caller had in out.
  EXPECT_FALSE(resources.GetResourceOrDefaults("CRANE", out));
  EXPECT_EQ(out, *store.GetResource(0));
}

TEST_F(PlanResourcesTest, GetResourceOrDefaultsFreshensTheCallersRecordForANewId) {
  AddResource("Crane");
  // Nearly every field gets a value other than its default, so that one the call forgets to reset
  // is noticed.
  CResource out;
  out.Description = "old";
  out.Calendar = 4;
  out.WorkCalendar = 5;
  out.DefaultLoading = kLoadingBack;
  out.Level = true;
  out.Cost = 3.0;
  out.UnitCost = 4.0;
  out.SupplyType = kSupplyConstant;
  out.SupplyAmount = 6.0;
  out.Supplies.push_back({1.0, 5, 0});
  out.SubResources.push_back({});
  out.IsSystemType = true;
  out.IsSystemAssignable = false;
  out.IsSystemResource = true;
  out.PrefixDescriptor = "about";
  out.UnitOfMeasure = "t";
  out.Number = 77;
  // True means the ID is new. It comes back in upper case, Greek letters included, but nothing is
  // added to the plan: the resource count checked at the end is still 1.
  EXPECT_TRUE(resources.GetResourceOrDefaults("steel-β", out));
  EXPECT_EQ(out.ID, "STEEL-Β");
  EXPECT_EQ(out.Description, "");
  EXPECT_EQ(out.Calendar, 0);
  EXPECT_EQ(out.WorkCalendar, 0);
  EXPECT_EQ(out.DefaultLoading, kLoadingNormal);
  EXPECT_FALSE(out.Level);
  EXPECT_DOUBLE_EQ(out.Cost, 0.0);
  EXPECT_DOUBLE_EQ(out.UnitCost, 0.0);
  EXPECT_EQ(out.SupplyType, kSupplyInfinite);
  EXPECT_DOUBLE_EQ(out.SupplyAmount, 0.0);
  EXPECT_TRUE(out.Supplies.empty());
  EXPECT_TRUE(out.SubResources.empty());
  EXPECT_FALSE(out.IsSystemType);
  EXPECT_TRUE(out.IsSystemAssignable);
  EXPECT_FALSE(out.IsSystemResource);
  // Kept as the caller had them.
  EXPECT_EQ(out.PrefixDescriptor, "about");
  EXPECT_EQ(out.UnitOfMeasure, "t");
  EXPECT_EQ(out.Number, 77);
  EXPECT_EQ(store.GetResourceCount(), 1);
}

TEST_F(PlanResourcesTest, ResourceIdsMustNotHoldListCharacters) {
  struct Case {
    const char* id;
    bool valid;
  };
  // The refused characters are the three kinds of brackets, opening and closing, and the comma.
  // Spaces, dots, dashes, underscores and accented letters pass.
  const Case cases[] = {{"CRANE", true}, {"", true},       {"A-B_c.d", true}, {"A[1]", false}, {"A(", false},
                        {"A)", false},   {"{A", false},    {"A}", false},     {"A,B", false},  {"A]", false},
                        {"Grúa 2", true}};
  for (const Case& c : cases) EXPECT_EQ(PlanResources::IsValidResourceId(c.id), c.valid) << c.id;
}

TEST_F(PlanResourcesTest, LevelledResourcesNeedALimitedSupply) {
  struct Case {
    bool level;
    int supplyType;
    bool expected;
  };
  const Case cases[] = {{true, kSupplyInfinite, false}, {true, kSupplyConstant, true}, {true, kSupplyProfiled, true},
                        {false, kSupplyConstant, false}, {true, 9, false}};
  // Each case gets its own plan, so no levelled resource carries over. The flag is set on the
  // second resource, which means a check that stopped at the first would fail. Supply type 9 is
  // not a known type and does not count as limited.
  for (const Case& c : cases) {
    PlanRecords plan;
    PlanResources planResources(context, plan, numbers);
    planResources.AddResource("A", "", 0, 0, -1, false, true, false);
    planResources.AddResource("B", "", 0, 0, -1, false, true, false);
    plan.GetResource(1)->Level = c.level;
    plan.GetResource(1)->SupplyType = c.supplyType;
    EXPECT_EQ(planResources.HasLeveledResources(), c.expected) << c.level << " " << c.supplyType;
  }
  EXPECT_FALSE(resources.HasLeveledResources());
}

TEST_F(PlanResourcesTest, SortOrderIsByIdInCharacterOrderAndFollowsDeletions) {
  // The indexes are b 0, B 1, a 2, A9 3, A10 4 and a 5. Comparing character by character puts A10
  // before A9, since '1' sorts before '9'.
  for (const char* id : {"b", "B", "a", "A9", "A10", "a"}) AddResource(id);
  resources.BuildResourceSortOrder();
  // Upper case before lower case; equal IDs keep their index order.
  EXPECT_EQ(resources.GetResourceSortOrder(), (std::vector<int>{4, 3, 1, 2, 5, 0}));
  // Deleting index 3 takes its entry out of the order and lowers the higher ones: 4, 3, 1, 2, 5, 0
  // becomes 3, 1, 2, 4, 0. Rebuilding from scratch must give the same list, so the adjusted order
  // needs no rebuild after a deletion.
  ASSERT_EQ(resources.DeleteResource(3, false, false, false), kResourceDeleted);
  EXPECT_EQ(resources.GetResourceSortOrder(), (std::vector<int>{3, 1, 2, 4, 0}));
  resources.BuildResourceSortOrder();
  EXPECT_EQ(resources.GetResourceSortOrder(), (std::vector<int>{3, 1, 2, 4, 0}));
}

TEST_F(PlanResourcesTest, AmountTextUsesCostTextForTheCostResourceOnly) {
  AddResource("_COST");
  const int steel = AddResource("STEEL");
  store.GetResource(steel)->PrefixDescriptor = "about";
  store.GetResource(steel)->UnitOfMeasure = "t";
  resources.SetCostResource(0);
  // The cost resource gets a currency sign and thousands separators. Other resources get prefix,
  // plain number and unit, with two decimals until SetQuantityDecimals changes that.
  EXPECT_EQ(resources.FormatResourceAmount(1234.5, 0), "$1,234.50");
  EXPECT_EQ(resources.FormatResourceAmount(1234.5, steel), "about 1234.50 t");
  resources.SetQuantityDecimals(1);
  EXPECT_EQ(resources.FormatResourceAmount(-2.24, steel), "about -2.2 t");
  // Index 9 names no resource, so only the number is written, still with the chosen decimals.
  EXPECT_EQ(resources.FormatResourceAmount(3.0, 9), "3.0");
}

TEST_F(PlanResourcesTest, TheCostResourceFollowsDeletions) {
  AddResource("A");
  AddResource("_COST");
  // The cost resource is held as an index. Deleting the resource before it moves it from 1 to 0,
  // and deleting the cost resource itself leaves -1.
  resources.SetCostResource(1);
  ASSERT_EQ(resources.DeleteResource(0, false, false, false), kResourceDeleted);
  EXPECT_EQ(resources.GetCostResource(), 0);
  ASSERT_EQ(resources.DeleteResource(0, false, false, false), kResourceDeleted);
  EXPECT_EQ(resources.GetCostResource(), -1);
}

// ---- Deleting resources ----

TEST_F(PlanResourcesTest, DeletingAResourceUsedByThreeTasksAndOneParentAsksOnceAndRemovesEveryReference) {
  const int t0 = AddTask("A");
  const int t1 = AddTask("B");
  const int t2 = AddTask("C");
  const int t3 = AddTask("D");
  const int crane = AddResource("CRANE");
  const int pipe = AddResource("PIPE", "Steel pipe");
  const int pump = AddResource("PUMP");
  for (const int task : {t0, t1, t2}) {
    ASSERT_TRUE(resources.InsertAssignment(task, Assignment(crane), 0));
    ASSERT_TRUE(resources.InsertAssignment(task, Assignment(pipe), 0));
    ASSERT_TRUE(resources.InsertAssignment(task, Assignment(pump), 0));
  }
  ASSERT_TRUE(resources.InsertAssignment(t3, Assignment(pump), 0));
  // With CRANE at 0, PIPE at 1 and PUMP at 2, PIPE is now used both ways: three tasks hold it and
  // CRANE lists it. That calls for one question covering both uses, not two in a row.
  ASSERT_TRUE(resources.AddSubResourceChecked(crane, pipe, 2.0, -1));
  ASSERT_TRUE(resources.AddSubResourceChecked(crane, pump, 3.0, -1));

  prompt->Script(PromptResult::Yes);
  EXPECT_EQ(resources.DeleteResource(pipe, true, false, false), kResourceDeleted);

  ASSERT_EQ(prompt->Shown().size(), 1u);
  const PromptRequest& asked = prompt->Shown()[0];
  EXPECT_EQ(asked.text,
            "PIPE - Steel pipe - is being used by at least one task and is a sub resource of at least one other "
            "resource.\r\nDo you still wish to delete it?");
  EXPECT_EQ(asked.buttons, PromptButtons::YesNo);

  // PUMP moved down to index 1 and every reference to it followed.
  ASSERT_EQ(store.GetResourceCount(), 2);
  EXPECT_EQ(store.GetResource(1)->ID, "PUMP");
  // Ten records were inserted, three for each of the first three tasks and one for the last; the
  // three for PIPE are gone.
  EXPECT_EQ(store.GetAssignmentCount(), 7);
  for (const int task : {t0, t1, t2}) EXPECT_EQ(Group(task, 0), (std::vector<int>{0, 1})) << task;
  EXPECT_EQ(Group(t3, 0), (std::vector<int>{1}));
  EXPECT_EQ(SubResourcesOf(crane), (std::vector<int>{1}));
  // Removing records moves the blocks that follow, so every task's start and counts must still
  // describe a range inside the table.
  for (int i = 0; i < store.GetTaskCount(); ++i) EXPECT_TRUE(store.IsAssignmentBlockInTable(*store.GetTask(i)));
}

// One way of using a resource combined with one answer. The result code and whether the resource
// goes are listed apart because several codes can mean the same for the plan: Yes and YesToAll
// both delete but return different codes, as No and Cancel both keep it.
struct AskCase {
  const char* name;
  bool byTask;
  bool asSub;
  bool yesToAllDialog;
  PromptResult answer;
  int expectedResult;
  bool deleted;
  unsigned int question;
};

class DeleteResourceQuestion : public PlanResourcesTest, public ::testing::WithParamInterface<AskCase> {};

TEST_P(DeleteResourceQuestion, TheAnswerDecides) {
  const AskCase& c = GetParam();
  const int task = AddTask("A");
  const int parent = AddResource("PARENT");
  // Added after its parent so that deleting it leaves the parent at index 0, where the last check
  // still finds it.
  const int used = AddResource("USED");
  if (c.byTask) {
    ASSERT_TRUE(resources.InsertAssignment(task, Assignment(used), 0));
  }
  if (c.asSub) {
    ASSERT_TRUE(resources.AddSubResourceChecked(parent, used, 1.0, -1));
  }

  prompt->Script(c.answer);
  EXPECT_EQ(resources.DeleteResource(used, true, c.yesToAllDialog, false), c.expectedResult);
  ASSERT_EQ(prompt->Shown().size(), 1u);
  // USED has no description, so the question names it by its ID alone, without the dash and text
  // that PIPE gets in the test above.
  EXPECT_EQ(prompt->Shown()[0].text, Format(LoadResString(c.question), "USED"));
  EXPECT_EQ(prompt->Shown()[0].buttons, c.yesToAllDialog ? PromptButtons::YesYesAllNoCancel : PromptButtons::YesNo);
  EXPECT_EQ(store.GetResourceCount(), c.deleted ? 1 : 2);
  EXPECT_EQ(store.GetAssignmentCount(), c.deleted || !c.byTask ? 0 : 1);
  EXPECT_EQ(store.GetResource(parent)->SubResourceCount(), c.deleted || !c.asSub ? 0 : 1);
}

// The table covers use by a task, use as a sub-resource and both, each with its own question text.
// The name in each case becomes part of the test's name, so it must be unique and hold only
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Answers, DeleteResourceQuestion,
    ::testing::Values(AskCase{"TaskNo", true, false, false, PromptResult::No, kResourceNotDeleted, false,
                              kStrUsedByTasks},
                      AskCase{"TaskYes", true, false, false, PromptResult::Yes, kResourceDeleted, true,
                              kStrUsedByTasks},
                      AskCase{"SubCancel", false, true, true, PromptResult::Cancel, kResourceDeleteCancelled, false,
                              kStrUsedAsSubResource},
                      AskCase{"SubNo", false, true, true, PromptResult::No, kResourceNotDeleted, false,
                              kStrUsedAsSubResource},
                      AskCase{"BothYesToAll", true, true, true, PromptResult::YesToAll, kResourceDeletedYesToAll,
                              true, kStrUsedByBoth},
                      AskCase{"BothYes", true, true, true, PromptResult::Yes, kResourceDeleted, true, kStrUsedByBoth}),
    [](const ::testing::TestParamInfo<AskCase>& param) { return std::string(param.param.name); });

TEST_F(PlanResourcesTest, AnUnusedResourceOrAnUnaskedDeletionAsksNothing) {
  const int task = AddTask("A");
  AddResource("FREE");
  const int used = AddResource("USED");
  ASSERT_TRUE(resources.InsertAssignment(task, Assignment(used), 0));
  // Asking is allowed here, but FREE is not used anywhere, so there is nothing to ask. Its removal
  // moves USED to index 0, which is why the next call names 0 again; that one deletes a resource
  // in use without a question because asking is off.
  EXPECT_EQ(resources.DeleteResource(0, true, true, false), kResourceDeleted);
  EXPECT_EQ(resources.DeleteResource(0, false, false, false), kResourceDeleted);
  EXPECT_TRUE(prompt->Shown().empty());
  EXPECT_EQ(store.GetResourceCount(), 0);
  EXPECT_EQ(store.GetAssignmentCount(), 0);
  EXPECT_EQ(store.GetTask(task)->AssignmentCount, 0);
}

TEST_F(PlanResourcesTest, UnattendedQuestionsKeepTheResource) {
  const int task = AddTask("A");
  const int used = AddResource("USED");
  ASSERT_TRUE(resources.InsertAssignment(task, Assignment(used), 0));
  // Nothing scripted: the prompt takes each question's default.
  EXPECT_EQ(resources.DeleteResource(used, true, false, false), kResourceNotDeleted);
  // The default depends on the dialog: the Yes/No question falls back to No, and the one with four
  // buttons to Cancel, which is reported as a code of its own.
  EXPECT_EQ(resources.DeleteResource(used, true, true, false), kResourceDeleteCancelled);
  EXPECT_EQ(store.GetResourceCount(), 1);
  EXPECT_EQ(store.GetAssignmentCount(), 1);
}

TEST_F(PlanResourcesTest, SystemResourcesAreKeptWhenAskedOrQuiet) {
  // The last flag marks the resource as a system one, which DeleteResource checks even when no
  // task or parent uses it.
  ASSERT_TRUE(resources.AddResource("_COST", "Cost", 3, 1.0, -1, false, false, true));
  EXPECT_EQ(resources.DeleteResource(0, true, false, false), kResourceNotDeleted);
  ASSERT_EQ(prompt->Shown().size(), 1u);
  EXPECT_EQ(prompt->Shown()[0].text, "This resource is a system resource and cannot be deleted.");
  EXPECT_EQ(context.m_strLastError, "This resource is a system resource and cannot be deleted.");

  // The last argument silences the refusal: the resource is kept in both calls, but no further
  // message is shown, even in the second where asking is on. The prompt count stays at the 1 from
  // the call above.
  EXPECT_EQ(resources.DeleteResource(0, false, false, true), kResourceNotDeleted);
  EXPECT_EQ(resources.DeleteResource(0, true, true, true), kResourceNotDeleted);
  EXPECT_EQ(prompt->Shown().size(), 1u);
  EXPECT_EQ(store.GetResourceCount(), 1);

  // The program itself may remove one.
  EXPECT_EQ(resources.DeleteResource(0, false, false, false), kResourceDeleted);
  EXPECT_EQ(store.GetResourceCount(), 0);
}

TEST_F(PlanResourcesTest, DeletingABadIndexChangesNothing) {
  AddResource("A");
  // These are one below the table, the index equal to the count, and one far past it.
  for (const int index : {-1, 1, 100}) {
    EXPECT_EQ(resources.DeleteResource(index, true, true, false), kResourceNotDeleted) << index;
  }
  EXPECT_EQ(store.GetResourceCount(), 1);
  EXPECT_TRUE(prompt->Shown().empty());
}

TEST_F(PlanResourcesTest, DeletingAResourceReleasesTheRisksAndProfileRowsOfItsAmounts) {
  FakeAmountReferences references(store);
  resources.SetAmountReferences(&references);
  const int task = AddTask("A");
  const int parent = AddResource("P");
  const int gone = AddResource("R");
  const int x = AddResource("X");
  const int y = AddResource("Y");
  const int z = AddResource("Z");
  // The two assignments hold risks 3 and 4 and the entries hold risks 0, 1 and 2, so each release
  // renumbers codes that are still waiting to be released or must survive. The two profile rows do
  // the same on the negative side.
  ASSERT_TRUE(resources.InsertAssignment(task, Assignment(gone, 1.0, 3), 0));
  ASSERT_TRUE(resources.InsertAssignment(task, Assignment(x, 1.0, 4), 0));
  ASSERT_TRUE(resources.AddSubResource(parent, gone, 1.0, 0));  // risk 0
  ASSERT_TRUE(resources.AddSubResource(parent, x, 1.0, 1));     // risk 1
  ASSERT_TRUE(resources.AddSubResource(gone, y, 1.0, -2));      // profile row 0
  ASSERT_TRUE(resources.AddSubResource(gone, z, 1.0, 2));       // risk 2
  ASSERT_TRUE(resources.AddSubResource(x, y, 1.0, -3));         // profile row 1

  ASSERT_EQ(resources.DeleteResource(gone, false, false, false), kResourceDeleted);

  // The assignment's risk, then the parent's entry's risk, then the deleted
  // resource's own entries: its profile row and its risk (by then risk 1).
  EXPECT_EQ(references.deletedRisks, (std::vector<int>{3, 0, 1}));
  EXPECT_EQ(references.removedProfileCodes, (std::vector<int>{-2}));
  // What is left still names the same risks, rows and resources.
  ASSERT_EQ(store.GetAssignmentCount(), 1);
  EXPECT_EQ(store.GetAssignment(0)->Resource, x - 1);
  EXPECT_EQ(store.GetAssignment(0)->Risk, 1);  // risk 4, after 3, 0 and 1 went
  ASSERT_EQ(store.GetResource(parent)->SubResourceCount(), 1);
  EXPECT_EQ(store.GetResource(parent)->SubResources[0].Resource, x - 1);
  // This was risk 1 and moved down once, when risk 0 went; deleting risk 3 did not touch it, and
  // the later deletion of risk 1 no longer concerned it.
  EXPECT_EQ(store.GetResource(parent)->SubResources[0].Code, 0);
  ASSERT_EQ(store.GetResource(x - 1)->SubResourceCount(), 1);
  EXPECT_EQ(store.GetResource(x - 1)->SubResources[0].Resource, y - 1);
  // Row 1, coded -3, became row 0, coded -2, when the deleted resource's own row was removed.
  EXPECT_EQ(store.GetResource(x - 1)->SubResources[0].Code, -2);
}

TEST_F(PlanResourcesTest, DeletingAResourceRemovesItsSummaryResourceRecordsToo) {
  const int summary = AddTask("S");
  const int other = AddTask("T");
  const int a = AddResource("A");
  const int b = AddResource("B");
  // The summary task's two records fill positions 0 and 1 and the other task's record sits at 2.
  // Deleting A removes record 0, so the other block starts at 1, and B's index falls from 1 to 0
  // in both groups.
  ASSERT_TRUE(resources.InsertAssignment(summary, Assignment(a), 1));
  ASSERT_TRUE(resources.InsertAssignment(summary, Assignment(b), 1));
  ASSERT_TRUE(resources.InsertAssignment(other, Assignment(b), 0));
  ASSERT_EQ(resources.DeleteResource(a, false, false, false), kResourceDeleted);
  EXPECT_EQ(Group(summary, 1), (std::vector<int>{0}));
  EXPECT_EQ(Group(other, 0), (std::vector<int>{0}));
  EXPECT_EQ(store.GetTask(other)->FirstAssignment, 1);
}

// ---- Assignments ----

TEST_F(PlanResourcesTest, InsertedAssignmentsGoToTheEndOfTheirGroupAndLaterBlocksMove) {
  const int a = AddTask("A");
  const int b = AddTask("B");
  const int c = AddTask("C");
  for (int r = 0; r < 6; ++r) AddResource("R" + std::to_string(r));
  struct Step {
    int task;
    int resource;
    int group;
  };
  // B first (its block starts at the end of the empty table), then A and C,
  // then B's summary group and another B resource before it.
  const Step steps[] = {{b, 0, 0}, {a, 1, 0}, {c, 2, 1}, {b, 3, 1}, {b, 4, 0}, {a, 5, 1}};
  for (const Step& s : steps) ASSERT_TRUE(resources.InsertAssignment(s.task, Assignment(s.resource), s.group));

  std::vector<int> table;
  for (int i = 0; i < store.GetAssignmentCount(); ++i) table.push_back(store.GetAssignment(i)->Resource);
  EXPECT_EQ(table, (std::vector<int>{0, 4, 3, 1, 5, 2}));
  struct Expect {
    int task;
    int first, count0, count1;
  };
  for (const Expect& e : {Expect{b, 0, 2, 1}, Expect{a, 3, 1, 1}, Expect{c, 5, 0, 1}}) {
    const CTask& t = *store.GetTask(e.task);
    EXPECT_EQ(t.FirstAssignment, e.first) << e.task;
    EXPECT_EQ(t.AssignmentCount, e.count0) << e.task;
    EXPECT_EQ(t.SummaryAssignmentCount, e.count1) << e.task;
  }
}

TEST_F(PlanResourcesTest, InsertAssignmentRefusesBadTasksGroupsAndBlocks) {
  const int a = AddTask("A");
  AddResource("R");
  ASSERT_TRUE(resources.InsertAssignment(a, Assignment(0), 0));
  EXPECT_FALSE(resources.InsertAssignment(-1, Assignment(0), 0));
  EXPECT_FALSE(resources.InsertAssignment(5, Assignment(0), 0));
  EXPECT_FALSE(resources.InsertAssignment(a, Assignment(0), 2));
  EXPECT_FALSE(resources.InsertAssignment(a, Assignment(0), -1));
  // A block that claims more records than the table holds.
  store.GetTask(a)->AssignmentCount = 5;
  // With a count of 5 in a table of one record the block cannot be right, so inserting, removing
  // and finding all refuse it and leave the table alone.
  EXPECT_FALSE(resources.InsertAssignment(a, Assignment(0), 0));
  EXPECT_FALSE(resources.RemoveAssignment(a, 0, 0));
  EXPECT_EQ(resources.FindTaskAssignment(a, 0), nullptr);
  store.GetTask(a)->AssignmentCount = 1;
  EXPECT_EQ(store.GetAssignmentCount(), 1);
}

TEST_F(PlanResourcesTest, InsertAssignmentFromWordsTakesTheRecordLayout) {
  const int a = AddTask("A");
  CAssignment record = Assignment(0, 2.5, 7);
  record.Loading = kLoadingBack;
  record.ActualCost = 12.0;
  // The plan has no resources at all here, yet a record naming resource 0 goes in: inserting
  // checks the task, the group and the block, but not the resource index.
  ASSERT_TRUE(resources.InsertAssignment(a, AssignmentToWords(record), 0));
  EXPECT_EQ(*store.GetAssignment(0), record);
}

TEST_F(PlanResourcesTest, MergingAddsTheQuantitiesOfTheSameResource) {
  const int a = AddTask("A");
  AddResource("R");
  AddResource("S");
  CAssignment first = Assignment(0, 1.0);
  first.Actual = 1;
  first.Budget = 2;
  first.Remaining = 3;
  first.Earned = 4;
  first.BudgetCost = 5;
  // The result tells whether the record was merged: false when a new one was inserted, true when
  // an existing one took up the amounts.
  EXPECT_FALSE(resources.AddOrAccumulateAssignment(a, first, 0));
  EXPECT_TRUE(resources.AddOrAccumulateAssignment(a, first, 0));
  const CAssignment& merged = *store.GetAssignment(0);
  EXPECT_DOUBLE_EQ(merged.Amount, 2.0);
  EXPECT_DOUBLE_EQ(merged.Actual, 2.0);
  EXPECT_DOUBLE_EQ(merged.Budget, 4.0);
  EXPECT_DOUBLE_EQ(merged.Remaining, 6.0);
  // Earned and BudgetCost are not summed: they keep the first record's 4 and 5, while Amount,
  // Actual, Budget and Remaining double.
  EXPECT_DOUBLE_EQ(merged.Earned, 4.0);
  EXPECT_DOUBLE_EQ(merged.BudgetCost, 5.0);
  // Another resource, into the summary group.
  EXPECT_FALSE(resources.AddOrAccumulateAssignment(a, Assignment(1), 1));
  EXPECT_EQ(Group(a, 0), (std::vector<int>{0}));
  EXPECT_EQ(Group(a, 1), (std::vector<int>{1}));
  // Only group 0 is looked at for merging.
  EXPECT_FALSE(resources.AddOrAccumulateAssignment(a, Assignment(1), 0));
  EXPECT_EQ(Group(a, 0), (std::vector<int>{0, 1}));
}

TEST_F(PlanResourcesTest, RemoveAssignmentTakesTheFirstMatchOfTheGroupAndItsRisk) {
  FakeAmountReferences references(store);
  resources.SetAmountReferences(&references);
  const int a = AddTask("A");
  const int b = AddTask("B");
  AddResource("R");
  AddResource("S");
  // Task A gets resource 0 twice in group 0, with amounts 1 and 3, and once in its summary group;
  // B's block starts at 4. The amounts tell the otherwise equal records apart.
  ASSERT_TRUE(resources.InsertAssignment(a, Assignment(0, 1.0, 0), 0));
  ASSERT_TRUE(resources.InsertAssignment(a, Assignment(1, 2.0), 0));
  ASSERT_TRUE(resources.InsertAssignment(a, Assignment(0, 3.0), 0));
  ASSERT_TRUE(resources.InsertAssignment(a, Assignment(0, 4.0), 1));
  ASSERT_TRUE(resources.InsertAssignment(b, Assignment(1, 5.0, 1), 0));

  EXPECT_TRUE(resources.RemoveAssignment(a, 0, 0));
  EXPECT_EQ(references.deletedRisks, (std::vector<int>{0}));
  EXPECT_EQ(store.GetAssignment(store.GetTask(b)->FirstAssignment)->Risk, 0);  // renumbered
  EXPECT_EQ(Group(a, 0), (std::vector<int>{1, 0}));
  // The record with amount 3 is still there, so it was the first match, with amount 1, that went.
  EXPECT_DOUBLE_EQ(store.GetAssignment(1)->Amount, 3.0);
  EXPECT_EQ(Group(a, 1), (std::vector<int>{0}));
  EXPECT_EQ(store.GetTask(b)->FirstAssignment, 3);

  // The record removed here has risk -1, so no risk is released; the list of deleted risks checked
  // at the end still holds only the first one.
  EXPECT_TRUE(resources.RemoveAssignment(a, 0, 1));
  EXPECT_EQ(Group(a, 1), (std::vector<int>{}));
  EXPECT_EQ(store.GetTask(b)->FirstAssignment, 2);
  EXPECT_FALSE(resources.RemoveAssignment(a, 0, 1));
  EXPECT_FALSE(resources.RemoveAssignment(a, 5, 0));
  EXPECT_FALSE(resources.RemoveAssignment(9, 0, 0));
  EXPECT_EQ(store.GetAssignmentCount(), 3);
  EXPECT_EQ(references.deletedRisks, (std::vector<int>{0}));
}

TEST_F(PlanResourcesTest, FindTaskAssignmentLooksAtGroupZeroOnly) {
  const int a = AddTask("A");
  const int empty = AddTask("E");
  AddResource("Crane");
  AddResource("Pump");
  ASSERT_TRUE(resources.InsertAssignment(a, Assignment(0, 1.0), 0));
  ASSERT_TRUE(resources.InsertAssignment(a, Assignment(1, 2.0), 1));
  // The addresses are compared, so the call must return the record in the table itself and not a
  // copy. Looking up by task index and by task record leads to the same one.
  EXPECT_EQ(resources.FindTaskAssignment(a, 0), store.GetAssignment(0));
  EXPECT_EQ(resources.FindTaskAssignment(*store.GetTask(a), 0), store.GetAssignment(0));
  EXPECT_EQ(resources.FindTaskAssignment(a, 1), nullptr);
  EXPECT_EQ(resources.FindTaskAssignment(empty, 0), nullptr);
  EXPECT_EQ(resources.FindTaskAssignment(-3, 0), nullptr);
  EXPECT_EQ(resources.FindTaskAssignmentById(*store.GetTask(a), "crane"), store.GetAssignment(0));
  // Pump exists and the task does use it, but only in the summary group, so the lookup finds
  // nothing, just as for an ID that names no resource.
  EXPECT_EQ(resources.FindTaskAssignmentById(*store.GetTask(a), "PUMP"), nullptr);
  EXPECT_EQ(resources.FindTaskAssignmentById(*store.GetTask(a), "NONE"), nullptr);
}

TEST_F(PlanResourcesTest, NewAssignmentsStartFromTheDefaultWithTheResourcesLoading) {
  ASSERT_TRUE(resources.AddResource("R", "", kLoadingSpread, 0, -1, false, true, false));
  // A mark on the plan's default assignment: finding 9 in the result shows that it was copied from
  // there and not merely reset.
  store.GetDefaultAssignment().Reserved52 = 9;
  CAssignment out = Assignment(5, 7.0, 3);
  resources.NewAssignmentFromDefaults(out, 0);
  EXPECT_EQ(out.Resource, 0);
  EXPECT_EQ(out.Loading, kLoadingSpread);
  EXPECT_EQ(out.Risk, -1);
  EXPECT_EQ(out.Reserved52, 9);
  EXPECT_DOUBLE_EQ(out.Amount, 0.0);
  // An index without a resource is still stored in the record, but there is no loading to take
  // over, so Loading becomes -1.
  resources.NewAssignmentFromDefaults(out, 4);
  EXPECT_EQ(out.Resource, 4);
  EXPECT_EQ(out.Loading, -1);
}

TEST(ResourceListEntries, ARepeatedResourceIsNotNew) {
  struct Entry {
    int resource;
  };
  const std::vector<Entry> entries{{3}, {5}, {3}, {7}};
  const auto resourceOf = [](const Entry& e) { return e.resource; };
  const std::span<const Entry> span(entries);
  // An entry is new when no earlier entry names the same resource, so the 3 at position 0 is new
  // and the one at position 2 is not. Positions outside the list, here 4 and -1, give false.
  EXPECT_TRUE(IsAssignmentResourceNew(span, 0, resourceOf));
  EXPECT_TRUE(IsAssignmentResourceNew(span, 1, resourceOf));
  EXPECT_FALSE(IsAssignmentResourceNew(span, 2, resourceOf));
  EXPECT_TRUE(IsAssignmentResourceNew(span, 3, resourceOf));
  EXPECT_FALSE(IsAssignmentResourceNew(span, 4, resourceOf));
  EXPECT_FALSE(IsAssignmentResourceNew(span, -1, resourceOf));
}

// ---- Supply ----

TEST(ResourceSupply, SupplyAtADateByType) {
  CResource infinite;
  CResource constant;
  constant.SupplyType = kSupplyConstant;
  constant.SupplyAmount = 4.0;
  CResource profiled;
  // Adding a point switches the resource to profiled supply and keeps the list in date order: the
  // dates 200, 300 and 100 end up as 100, 200 and 300.
  AddResourceSupplyPoint(profiled, 5.0, 200);
  AddResourceSupplyPoint(profiled, 8.0, 300);
  AddResourceSupplyPoint(profiled, 10.0, 100);
  ASSERT_EQ(profiled.SupplyType, kSupplyProfiled);
  ASSERT_EQ(profiled.SupplyCount(), 3);
  EXPECT_EQ(profiled.Supplies[0].Date, 100);
  EXPECT_EQ(profiled.Supplies[2].Date, 300);

  EXPECT_EQ(GetResourceSupply(infinite, 0), 1.7976931348623157e308);
  EXPECT_EQ(GetResourceSupply(infinite, 0), std::numeric_limits<double>::max());
  EXPECT_EQ(GetResourceMaxSupplyFrom(infinite, 0), std::numeric_limits<double>::max());
  EXPECT_DOUBLE_EQ(GetResourceSupply(constant, 5), 4.0);
  EXPECT_DOUBLE_EQ(GetResourceMaxSupplyFrom(constant, 5), 4.0);

  struct Case {
    int date;
    double supply;
    double maxFrom;
  };
  // Each point holds from its date until the next one, and the first also covers the time before
  // it. The maximum looks at the supply in force and everything later: from 200 on it is the
  // larger of 5 and 8, while at 199 the 10 still counts.
  const Case cases[] = {{0, 10, 10}, {99, 10, 10}, {100, 10, 10}, {199, 10, 10},
                        {200, 5, 8},  {250, 5, 8},   {300, 8, 8},   {100000, 8, 8}};
  for (const Case& c : cases) {
    EXPECT_DOUBLE_EQ(GetResourceSupply(profiled, c.date), c.supply) << c.date;
    EXPECT_DOUBLE_EQ(GetResourceMaxSupplyFrom(profiled, c.date), c.maxFrom) << c.date;
  }
  // A profile without points supplies nothing, unlike the infinite type, which returns the largest
  // double.
  CResource noPoints;
  noPoints.SupplyType = kSupplyProfiled;
  EXPECT_DOUBLE_EQ(GetResourceSupply(noPoints, 5), 0.0);
  EXPECT_DOUBLE_EQ(GetResourceMaxSupplyFrom(noPoints, 5), 0.0);
}

TEST(ResourceSupply, TheLastPointCannotBeRemoved) {
  CResource resource;
  AddResourceSupplyPoint(resource, 3.0, 50, 7);
  EXPECT_EQ(resource.Supplies[0], (SupplyPoint{3.0, 50, 7}));
  EXPECT_FALSE(RemoveResourceSupplyPoint(resource, 0));
  EXPECT_EQ(resource.SupplyCount(), 1);
  // The earlier date puts this point at index 0, so removing index 0 takes it out and leaves the
  // one dated 50. Among the bad indexes, 2 is the count and 50 is a date, not a position.
  AddResourceSupplyPoint(resource, 4.0, 10);
  for (const int bad : {-1, 2, 50}) EXPECT_FALSE(RemoveResourceSupplyPoint(resource, bad)) << bad;
  EXPECT_TRUE(RemoveResourceSupplyPoint(resource, 0));
  ASSERT_EQ(resource.SupplyCount(), 1);
  EXPECT_EQ(resource.Supplies[0].Date, 50);
  EXPECT_FALSE(RemoveResourceSupplyPoint(resource, 0));
}

TEST(ResourceSupply, SortingKeepsPointsOfTheSameDateInOrder) {
  CResource resource;
  // Supplies 1 and 3 share date 30; with a sort that is not stable they could change places.
  resource.Supplies = {{1, 30, 0}, {2, 10, 0}, {3, 30, 0}, {4, 20, 0}};
  SortResourceSupplies(resource);
  std::vector<double> supplies;
  for (const SupplyPoint& p : resource.Supplies) supplies.push_back(p.Supply);
  EXPECT_EQ(supplies, (std::vector<double>{2, 4, 1, 3}));
}

// ---- Sub-resources ----

TEST_F(PlanResourcesTest, SubResourceCyclesAreRefusedAtAnyDepth) {
  const int a = AddResource("A");
  const int x = AddResource("X");
  const int b = AddResource("B");
  const int c = AddResource("C");
  const int p = AddResource("P");
  const int q = AddResource("Q");
  // The chain is A, then X, then B. AddSubResourceChecked refuses a link that would close a loop,
  // while the plain AddSubResource below takes any entry and so can set up the damaged data.
  ASSERT_TRUE(resources.AddSubResourceChecked(a, x, 1.0, -1));
  ASSERT_TRUE(resources.AddSubResourceChecked(x, b, 1.0, -1));
  // A cycle already in a plan's data must not make the check loop.
  ASSERT_TRUE(resources.AddSubResource(p, q, 1.0, -1));
  ASSERT_TRUE(resources.AddSubResource(q, p, 1.0, -1));
  // Entries naming no resource are skipped.
  ASSERT_TRUE(resources.AddSubResource(c, 99, 1.0, -1));
  struct Case {
    int parent, sub;
    bool allowed;
  };
  const Case cases[] = {
      {b, a, false},  // B is a sub-resource of a sub-resource of A
      {x, a, false},  {b, x, false}, {a, a, false},
      {a, b, true},   {c, a, true},  {a, c, true},  {c, p, true}, {a, p, true},
      {-1, a, false}, {a, 99, false},
  };
  // A link is refused when the parent can be reached from the new sub-resource. A to B is allowed
  // although B is already below A through X: reaching a resource by two paths is no cycle. P lies
  // on a loop with Q, so the walk must remember where it has been in order to end.
  for (const Case& t : cases) {
    EXPECT_EQ(resources.CanAddSubResource(t.parent, t.sub), t.allowed) << t.parent << " " << t.sub;
  }

  EXPECT_FALSE(resources.AddSubResourceChecked(b, a, 1.0, -1));
  EXPECT_TRUE(store.GetResource(b)->SubResources.empty());
  ASSERT_TRUE(resources.AddSubResourceChecked(c, a, 2.5, 4, 6));
  EXPECT_EQ(store.GetResource(c)->SubResources.back(), (CSubResourceEntry{a, 0, 2.5, 4, 6}));
}

TEST_F(PlanResourcesTest, TheCycleCheckWalksLongChainsWithoutRecursion) {
  constexpr int kChain = 20000;
  for (int i = 0; i < kChain; ++i) AddResource("R" + std::to_string(i));
  for (int i = 0; i + 1 < kChain; ++i) ASSERT_TRUE(resources.AddSubResource(i, i + 1, 1.0, -1));
  // Starting at resource 0, the walk has to follow all 19999 links before it meets the proposed
  // parent, a depth at which one call per level could exhaust the stack. The next check starts at
  // the last resource, which has no entries.
  EXPECT_FALSE(resources.CanAddSubResource(kChain - 1, 0));
  EXPECT_TRUE(resources.CanAddSubResource(0, kChain - 1));
}

TEST_F(PlanResourcesTest, SubResourceEntriesFromWords) {
  const int a = AddResource("A");
  const CSubResourceEntry entry{3, 0, -1.75, -4, 0};
  const SubResourceEntryBytes bytes = WriteSubResourceEntry(entry);
  SubResourceEntryWords words{};
  for (std::size_t i = 0; i < words.size(); ++i) {
    std::uint32_t word = 0;
    // Builds each word with the lowest byte first. The byte is widened to 32 unsigned bits before
    // the shift, so that a high byte moved up by 24 cannot overflow a signed int.
    for (std::size_t b = 0; b < 4; ++b) word |= std::uint32_t{bytes[4 * i + b]} << (8 * b);
    words[i] = static_cast<std::int32_t>(word);
  }
  ASSERT_TRUE(resources.AddSubResourceEntry(a, words));
  EXPECT_EQ(store.GetResource(a)->SubResources.back(), entry);
  // Only the parent is checked: 7 and -1 are refused, while entries naming resources 3 and 5,
  // which do not exist here, are stored.
  EXPECT_FALSE(resources.AddSubResourceEntry(7, words));
  ASSERT_TRUE(resources.AddSubResource(a, 5, 2.0, -1));
  EXPECT_EQ(store.GetResource(a)->SubResources.back(), (CSubResourceEntry{5, 0, 2.0, -1, 0}));
  EXPECT_FALSE(resources.AddSubResource(-1, 5, 2.0, -1));
}

}  // namespace

}  // namespace quel
