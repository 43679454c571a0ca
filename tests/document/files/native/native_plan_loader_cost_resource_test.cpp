// A plan read from its file knows its cost resource and its five default
// cost resources again: they are found by ID, wherever they stand in the
// resource table, and a plan without them reads with none and no error.
#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/application_context.h"
#include "document/brenmo_doc.h"
#include "document/default_cost_resources.h"
#include "document/files/native/native_plan_loader.h"
#include "document/files/plan_system_resources.h"
#include "model/dates/plan_number_format.h"
#include "model/records/plan_records.h"
#include "model/resources/plan_resources.h"
#include "platform/archive.h"
#include "tests/document/document_shell_fake.h"
#include "tests/document/document_test_context.h"
#include "tests/document/files/plan_load_test_support.h"
#include "tests/support/temp_config_dir.h"

namespace quel {

namespace fs = std::filesystem;

namespace {

// SlotsOf stores each answer under the enumerator's own value, so the order here is free. Each of
// the five must be listed, though: one left out would stay at 0 in the zeroed array and read as a
// real index.
constexpr std::array<DefaultCostResource, kDefaultCostResourceCount> kAllFive = {
    kCostResource, kLabourResource, kNonLabourResource, kMaterialsResource, kExpensesResource};

// Asks the document for each kind in turn, so the tests compare what callers of
// GetDefaultCostResource get, with -1 for a kind the plan lacks.
DefaultCostResourceIndexes SlotsOf(const CBrenmoDoc& plan) {
  DefaultCostResourceIndexes indexes{};
  for (const DefaultCostResource which : kAllFive)
    indexes[static_cast<std::size_t>(which)] = plan.GetDefaultCostResource(which);
  return indexes;
}

// Each number is followed by a blank, the last one too, so expected texts must end in one: {0, 1,
// -1, 2, 3} gives "0 1 -1 2 3 ". As text, a failed comparison prints all five slots at once.
std::string SlotsText(const DefaultCostResourceIndexes& indexes) {
  std::string text;
  for (const int index : indexes) text += std::to_string(index) + " ";
  return text;
}

// Only the ID is set, because the lookup under test goes by ID; the other members keep the
// defaults of CResource.
CResource CostResourceNamed(const std::string& id) {
  CResource resource;
  resource.ID = id;
  return resource;
}

// The result is negative for an ID that is not in the table, which AddCostedTask relies on to skip
// deleted resources.
int IndexOf(const CBrenmoDoc& plan, const std::string& id) { return plan.FindResourceById(id); }

// A task carrying assignments of labour, materials and the cost resource
// itself, so the saved plan has costs on the five.
void AddCostedTask(CBrenmoDoc& plan) {
  PlanRecords& records = plan.GetRecords();
  // Works on a copy, so the plan's default task stays as it was.
  CTask task = records.GetDefaultTask();
  task.ID = "COSTED";
  task.Description = "Task with costs";
  task.RemainingDuration = 5;
  records.AppendTask(task);
  // The task was appended, so it is the last one whatever the plan held before.
  const int taskIndex = plan.GetTaskCount() - 1;
  const struct {
    const char* id;
    double amount;
  } assignments[] = {{"_LABOR", 1200.0}, {"_MATERIALS", 350.25}, {"_COST", 99.5}};
  for (const auto& entry : assignments) {
    const int resource = IndexOf(plan, entry.id);
    // A plan reshaped by a test may lack one of the three. With _COST deleted, the task gets two
    // assignments instead of three, and the comparison after the load expects just those two.
    if (resource < 0) continue;
    CAssignment assignment;
    assignment.Resource = resource;
    assignment.Amount = entry.amount;
    assignment.Budget = entry.amount;
    assignment.Remaining = entry.amount;
    assignment.Loading = kLoadingNormal;
    // A failed assertion here ends only this helper, not the calling test, which goes on with
    // fewer assignments.
    ASSERT_TRUE(plan.InsertAssignment(taskIndex, assignment, kAssignmentGroupResources)) << entry.id;
  }
}

// The resource IDs of the task's first-group assignments, in order.
std::vector<std::string> AssignedIds(const CBrenmoDoc& plan, const std::string& taskId) {
  // Stays empty when no task has the ID or the task has no assignments.
  std::vector<std::string> ids;
  const PlanRecords& records = plan.GetRecords();
  for (int t = 0; t < records.GetTaskCount(); ++t) {
    const CTask& task = *records.GetTask(t);
    if (task.ID != taskId) continue;
    // A task's assignments lie in one run of the shared table, AssignmentCount records from
    // FirstAssignment on.
    for (int a = 0; a < task.AssignmentCount; ++a) {
      const CAssignment& assignment = *records.GetAssignment(task.FirstAssignment + a);
      const CResource* resource = records.TryGetResource(assignment.Resource);
      // An index that names no resource becomes a visible entry instead of a null access, so the
      // lists still differ in a readable way.
      ids.push_back(resource != nullptr ? resource->ID : "<none>");
    }
  }
  return ids;
}

// The test framework builds a new fixture for each test, so file names need to differ only within
// one test.
class CostResourceAfterLoad : public ::testing::Test {
 protected:
  // Saves the plan to a file and opens that file into a fresh document.
  std::unique_ptr<CBrenmoDoc> SaveAndReopen(CBrenmoDoc& plan, const std::string& name) {
    // Shows that an index found after the load came from the file and was not already there when
    // the document was made.
    EXPECT_EQ(context.MakeDocument()->GetPlanResources().GetCostResource(), -1) << "a fresh document has none";
    return SaveAndReopenPlan(context, shell, plan, folder.path() / name);
  }

  DocumentTestContext context;
  FakeDocumentShell shell;
  TempDir folder;
};

TEST_F(CostResourceAfterLoad, ANewPlanWithCostsReadsBackItsCostResourceAndTheFiveDefaults) {
  auto plan = context.MakeNewPlan();
  AddCostedTask(*plan);
  const int costBefore = plan->GetPlanResources().GetCostResource();
  const DefaultCostResourceIndexes slotsBefore = SlotsOf(*plan);
  // Fixed values are checked first: if both plans answered -1 throughout, the comparisons of
  // before and after would pass without proving anything.
  ASSERT_EQ(costBefore, 0);
  ASSERT_EQ(SlotsText(slotsBefore), "0 1 2 3 4 ");

  const auto loaded = SaveAndReopen(*plan, "costed.plan");
  ASSERT_NE(loaded, nullptr);
  EXPECT_EQ(loaded->GetPlanResources().GetCostResource(), costBefore);
  EXPECT_EQ(SlotsText(SlotsOf(*loaded)), SlotsText(slotsBefore));
  EXPECT_EQ(loaded->GetPlanResources().GetCostResource(), loaded->GetDefaultCostResource(kCostResource));
  // Besides the resources, this checks that the assignments keep the order in which AddCostedTask
  // inserted them.
  EXPECT_EQ(AssignedIds(*loaded, "COSTED"), (std::vector<std::string>{"_LABOR", "_MATERIALS", "_COST"}));
  EXPECT_TRUE(loaded->GetLastLoadResult().failure.empty());
}

TEST_F(CostResourceAfterLoad, ACostFigureFormatsAsCostAfterTheLoad) {
  auto plan = context.MakeNewPlan();
  AddCostedTask(*plan);
  const auto loaded = SaveAndReopen(*plan, "format.plan");
  ASSERT_NE(loaded, nullptr);
  const int cost = loaded->GetPlanResources().GetCostResource();
  ASSERT_GE(cost, 0);
  // The figures cover zero, a fraction, more decimals than two, a negative amount and a large one.
  for (const double figure : {0.0, 99.5, 1234.567, -42.0, 1.0e7}) {
    const std::string text = loaded->FormatResourceAmount(figure, cost);
    EXPECT_EQ(text, loaded->GetNumberFormat().FormatCost(figure)) << figure;
    // Comparing with the source plan as well catches a number format that changed during the load;
    // the check against the loaded plan's own format would not.
    EXPECT_EQ(text, plan->FormatResourceAmount(figure, plan->GetPlanResources().GetCostResource())) << figure;
  }
  // Another resource's amount is not a cost text.
  const int labour = loaded->GetDefaultCostResource(kLabourResource);
  EXPECT_NE(loaded->FormatResourceAmount(1234.567, labour), loaded->GetNumberFormat().FormatCost(1234.567));
}

// Plans whose five resources no longer stand at the front: each is found
// where the saved plan had it, and one that was deleted stays -1.
struct ReshapeCase {
  // expectedSlots is in the form of SlotsText, and expectedCost repeats its first number, because
  // GetCostResource and the cost slot must agree.
  const char* name;
  std::function<void(CBrenmoDoc&)> reshape;
  const char* expectedSlots;
  int expectedCost;
};

// Inserting at index 2 leaves 0 and 1 alone and pushes the rest up, giving "0 1 3 4 5 ". Deleting
// index 2 leaves -1 in its slot and pulls the later ones down, giving "0 1 -1 2 3 ".
TEST_F(CostResourceAfterLoad, TheFiveAreFoundWhereverTheSavedPlanHadThem) {
  const std::vector<ReshapeCase> cases = {
      {"untouched", [](CBrenmoDoc&) {}, "0 1 2 3 4 ", 0},
      {"a resource inserted before them",
       [](CBrenmoDoc& plan) { ASSERT_TRUE(plan.GetRecords().InsertResourceRecord(0, CostResourceNamed("FIRST"))); },
       "1 2 3 4 5 ", 1},
      {"a resource inserted among them",
       [](CBrenmoDoc& plan) { ASSERT_TRUE(plan.GetRecords().InsertResourceRecord(2, CostResourceNamed("MIDDLE"))); },
       "0 1 3 4 5 ", 0},
      {"Non Labor deleted",
       [](CBrenmoDoc& plan) { ASSERT_EQ(plan.DeleteResource(2, false, false, false), kResourceDeleted); },
       "0 1 -1 2 3 ", 0},
      {"Cost deleted",
       [](CBrenmoDoc& plan) { ASSERT_EQ(plan.DeleteResource(0, false, false, false), kResourceDeleted); },
       "-1 0 1 2 3 ", -1},
      {"user resources around them",
       [](CBrenmoDoc& plan) {
         // CREW goes behind the five and moves nothing; the two records then inserted at the front
         // move each of the five up by two.
         ASSERT_TRUE(plan.AddResource("CREW", "", kLoadingNormal, 5.0, -1, false, true, false));
         ASSERT_TRUE(plan.GetRecords().InsertResourceRecord(0, CostResourceNamed("A")));
         ASSERT_TRUE(plan.GetRecords().InsertResourceRecord(0, CostResourceNamed("B")));
       },
       "2 3 4 5 6 ", 2},
  };
  int n = 0;
  for (const ReshapeCase& c : cases) {
    auto plan = context.MakeNewPlan();
    c.reshape(*plan);
    // Comes after the reshaping, so the assignments are made with the indexes the resources have
    // by then.
    AddCostedTask(*plan);
    const DefaultCostResourceIndexes before = SlotsOf(*plan);
    // The slots must already be right in the plan being saved; otherwise a failure after the load
    // could not be blamed on the loader.
    ASSERT_EQ(SlotsText(before), c.expectedSlots) << c.name;
    ASSERT_EQ(plan->GetPlanResources().GetCostResource(), c.expectedCost) << c.name;
    const std::vector<std::string> assignedBefore = AssignedIds(*plan, "COSTED");

    // The counter gives each case its own file in the shared folder.
    const auto loaded = SaveAndReopen(*plan, "reshaped" + std::to_string(n++) + ".plan");
    ASSERT_NE(loaded, nullptr) << c.name;
    EXPECT_EQ(SlotsText(SlotsOf(*loaded)), c.expectedSlots) << c.name;
    EXPECT_EQ(loaded->GetPlanResources().GetCostResource(), c.expectedCost) << c.name;
    EXPECT_EQ(AssignedIds(*loaded, "COSTED"), assignedBefore) << c.name;
  }
}

TEST_F(CostResourceAfterLoad, APlanWithoutTheFiveReadsWithNoneAndNoError) {
  auto plan = context.MakeNewPlan();
  // Goes from the last index down, so a deletion does not shift the resources still to be deleted.
  for (int r = plan->GetRecords().GetResourceCount() - 1; r >= 0; --r)
    ASSERT_EQ(plan->DeleteResource(r, false, false, false), kResourceDeleted);
  ASSERT_TRUE(plan->AddResource("CREW", "Crew", kLoadingNormal, 12.0, -1, false, true, false));
  // A look-alike in other case is an ordinary resource.
  ASSERT_TRUE(plan->AddResource("_cost", "not the cost", kLoadingNormal, 1.0, -1, false, true, false));
  ASSERT_EQ(plan->GetPlanResources().GetCostResource(), -1);
  // Counted before saving and reopening, so that a prompt shown by either one is noticed below.
  const std::size_t shownBefore = context.Prompt().Shown().size();

  const auto loaded = SaveAndReopen(*plan, "plain.plan");
  ASSERT_NE(loaded, nullptr);
  EXPECT_TRUE(loaded->GetLastLoadResult().loaded);
  EXPECT_FALSE(loaded->GetLastLoadResult().loadFailed);
  EXPECT_TRUE(loaded->GetLastLoadResult().failure.empty());
  EXPECT_TRUE(loaded->Context().m_strLastError.empty()) << loaded->Context().m_strLastError;
  EXPECT_EQ(context.Prompt().Shown().size(), shownBefore);
  EXPECT_EQ(loaded->GetRecords().GetResourceCount(), 2);
  EXPECT_EQ(loaded->GetPlanResources().GetCostResource(), -1);
  EXPECT_EQ(SlotsText(SlotsOf(*loaded)), "-1 -1 -1 -1 -1 ");
  // Amounts of the look-alike are quantities, not money.
  const int lookAlike = loaded->FindResourceById("_cost");
  // The look-alike can be found under its own ID, yet it fills none of the five slots.
  ASSERT_GE(lookAlike, 0);
  EXPECT_NE(loaded->FormatResourceAmount(5.0, lookAlike), loaded->GetNumberFormat().FormatCost(5.0));
}

// Records what the loader reports of the cost resources.
class SystemResourceHost final : public PlanLoadHost {
 public:
  // Overrides this one step and leaves the others to PlanLoadHost. The count tells a single report
  // from a repeated one.
  void RestoreSystemResources(const DefaultCostResourceIndexes& indexes) override {
    ++calls;
    restored = indexes;
  }
  int calls = 0;
  // Empty until the loader reports, which keeps "never called" apart from a report of zeros.
  std::optional<DefaultCostResourceIndexes> restored;
};

TEST(CostResourceLoader, ADamagedFileReportsWhyAndRestoresNothing) {
  DocumentTestContext context;
  PlanFileHarness source(context);
  PopulatePlan(source, 6);
  const std::string bytes = StorePlanBytes(source);
  // Cut inside the records, before the file ends, and keep the header alone.
  for (const std::size_t length : {bytes.size() / 2, bytes.size() - 40, std::size_t{40}}) {
    SystemResourceHost host;
    const LoadedPlan loaded = LoadPlanBytes(context, bytes.substr(0, length), host);
    EXPECT_FALSE(loaded.result.loaded) << length;
    EXPECT_TRUE(loaded.result.loadFailed) << length;
    EXPECT_FALSE(loaded.result.failure.empty()) << length;
    // The indexes may be handed over only after a complete read; a cut file must not leave the
    // host with resources of a plan that was refused.
    EXPECT_EQ(host.calls, 0) << length;
    EXPECT_EQ(loaded.plan->Doc().GetPlanResources().GetCostResource(), -1) << length;
  }
  // The whole file still reads, and reports the five once.
  SystemResourceHost host;
  const LoadedPlan whole = LoadPlanBytes(context, bytes, host);
  ASSERT_TRUE(whole.result.loaded) << whole.result.failure;
  EXPECT_EQ(host.calls, 1);
  ASSERT_TRUE(host.restored.has_value());
  EXPECT_EQ(SlotsText(*host.restored), "0 1 2 3 4 ");
}

// Finding the five by ID in a resource table.
struct FindCase {
  // The position in ids is the index the resource gets, and expected lists cost, labour,
  // non-labour, materials and expenses in that order.
  const char* name;
  std::vector<const char*> ids;
  const char* expected;
};

// In the shuffled table _COST stands at 4, _LABOR at 7, _NONLABOR at 6, _MATERIALS at 3 and
// _EXPENSES at 1. With _COST at both 0 and 2, the answer is 2.
TEST(FindSystemResources, MatchesEachIdExactlyAndTheLastOfEqualIdsCounts) {
  const std::vector<FindCase> cases = {
      {"empty table", {}, "-1 -1 -1 -1 -1 "},
      {"the order of a new plan", {"_COST", "_LABOR", "_NONLABOR", "_MATERIALS", "_EXPENSES"}, "0 1 2 3 4 "},
      {"shuffled among others",
       {"A", "_EXPENSES", "B", "_MATERIALS", "_COST", "C", "_NONLABOR", "_LABOR"},
       "4 7 6 3 1 "},
      {"only some", {"CREW", "_LABOR", "_EXPENSES"}, "-1 1 -1 -1 2 "},
      {"other case, blanks and near names are not them",
       {"_cost", "_Labor", " _COST", "_COST ", "COST", "_NONLABOUR", "_MATERIAL", "_EXPENSE"},
       "-1 -1 -1 -1 -1 "},
      {"the last of equal IDs counts", {"_COST", "X", "_COST", "_LABOR", "_LABOR"}, "2 4 -1 -1 -1 "},
  };
  for (const FindCase& c : cases) {
    DocumentTestContext context;
    // The document starts with an empty resource table, so the indexes count from 0 with nothing
    // ahead of the listed IDs.
    const auto document = context.MakeDocument();
    PlanRecords& records = document->GetRecords();
    for (const char* id : c.ids) records.AppendResource(CostResourceNamed(id));
    EXPECT_EQ(SlotsText(FindSystemResources(records)), c.expected) << c.name;
  }
}

}  // namespace

}  // namespace quel
