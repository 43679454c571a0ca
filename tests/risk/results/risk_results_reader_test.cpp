// Opening, status, names, selections and single values of the results
// file, and what a damaged or missing file gives.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <bit>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "core/resource_strings.h"
#include "core/text_format.h"
#include "platform/files/atomic_file.h"
#include "risk/results/risk_results_file.h"
#include "risk/string_ids.h"
#include "tests/risk/results/fixture_results_plan.h"
#include "tests/risk/results/results_run_writer.h"
#include "tests/support/child_process.h"
#include "tests/support/temp_config_dir.h"

namespace quel {

namespace {

namespace fs = std::filesystem;

// Writes the four bytes low byte first, so 4000 (0x0FA0) becomes A0 0F 00 00. The cast to unsigned
// comes before the shift, so -1 gives four FF bytes whatever the sign. at() throws when the offset
// lies outside the file, so a wrong offset fails the test instead of writing past the string.
void PutIntAt(std::string& bytes, std::size_t offset, std::int32_t value) {
  for (std::size_t i = 0; i < 4; ++i)
    bytes.at(offset + i) = static_cast<char>(static_cast<std::uint32_t>(value) >> (8 * i));
}

// Same byte order as PutIntAt, over the 64 bits of the double. std::bit_cast copies the
// representation without changing it, so the reader sees exactly this number.
void PutDoubleAt(std::string& bytes, std::size_t offset, double value) {
  const auto bits = std::bit_cast<std::uint64_t>(value);
  for (std::size_t i = 0; i < 8; ++i) bytes.at(offset + i) = static_cast<char>(bits >> (8 * i));
}

// Uses EXPECT because ASSERT cannot return from a function with a result. After a failed read the
// test is marked as failed but goes on with whatever is in bytes.
std::string ReadResultsFile(const fs::path& file) {
  std::string bytes;
  std::string error;
  EXPECT_TRUE(ReadWholeFile(file, bytes, error)) << error;
  return bytes;
}

// ASSERT leaves this helper but not the test that called it, so the caller's next lines still run
// after a failed write.
void WriteFile(const fs::path& file, const std::string& bytes) {
  std::string error;
  ASSERT_TRUE(WriteFileAtomically(file, bytes, error)) << error;
}

// Builds the expected status text from the same resource string and cause number, so the tests do
// not depend on the wording of the message.
std::string Damaged(int cause) { return Format(LoadResString(kStrFileProblem), cause); }

// Three tasks (A1000, A1010, A1020), one resource (ENG), a run of 10
// iterations: A1000's duration is 10 + i, A1010 is absent in iterations 0
// to 2, A1020's cost is 100 i; the plan finish moves with i.
class ResultsReaderTest : public ::testing::Test {
 protected:
  // The path comes from dir, so dir must be constructed before plan; the order of the two members
  // below sees to that.
  ResultsReaderTest() : plan(dir.path() / "site.rsk") {
    plan.AddResource("ENG", "Engineer");
    plan.AddTask("A1000", "Design", kTaskNormal, {FixtureResultsPlan::Assignment(0, 4.0, 0)});
    plan.AddTask("A1010", "Build");
    plan.AddTask("A1020", "Test", kTaskFinishMilestone);
    plan.options.iterations = 10;
  }

  // Writes a whole run, with SetIteration giving the plan its values for iteration i. valueOffset
  // tells two runs apart: with 100, the durations of A1000 start at 110 instead of 10.
  void Run(int iterations, int valueOffset = 0) {
    ASSERT_TRUE(WriteResultsRun(plan, iterations, [&](int i) { SetIteration(i, valueOffset); }));
  }

  // Puts the figures of iteration i into the plan, from where the writer takes them. For i = 4 and
  // no offset: A1000 lasts 14 and finishes on 19, the plan finishes on 34, A1020 costs 400, ENG
  // totals 8, NPV is 46 and IRR 0.04. The expected numbers in the tests follow from these
  // formulas, so a change here moves them too.
  void SetIteration(int i, int valueOffset) {
    plan.Task(0).RemainingDuration = 10 + i + valueOffset;
    plan.Task(0).Start = 5;
    plan.Task(0).Finish = 15 + i;
    // The task counts as removed in iterations 0, 1 and 2, which leaves 7 of 10 with real values.
    plan.removed[1] = i < 3;
    plan.Task(1).Start = 20 + i;
    plan.Task(2).RemainingCost = 100.0 * i;
    // The third number is the plan finish, which the tests read back through the empty ID as 30 to
    // 39.
    plan.dates = {1, 1, 30 + i, 40};
    plan.totalCost = 1000.0 + i;
    plan.resourceTotals = {2.0 * i};
    plan.npv = 50.0 - i;
    // Kept as a fraction here but read back in percent: 0.09 in iteration 9 becomes 9.0.
    plan.irr = 0.01 * i;
  }

  // Must stay above plan, whose constructor argument uses dir.path(). Members are destroyed in
  // reverse order, so the folder also outlives the plan.
  TempDir dir;
  FixtureResultsPlan plan;
};

// Takes one plan through the four states a reader can report: no file, results that match the
// plan, results of a plan changed since, and a complete file that holds no iterations.
TEST_F(ResultsReaderTest, StatusOfAMissingCurrentStaleAndEmptyFile) {
  {
    CRiskFile file(&plan);
    EXPECT_EQ(file.CheckStatus(), CRiskFile::kStatusNoResults);
    EXPECT_EQ(file.GetStatusText(), LoadResString(kStrNoResults));
    // -1 means that nothing could be read, which keeps it apart from a real count of 0.
    EXPECT_EQ(file.GetTaskCount(), -1);
    EXPECT_FALSE(file.LoadTaskDistribution(kResultDuration, ""));
  }
  // Has to be set before the header is written, since the resource count of 1 checked below comes
  // from the file.
  plan.options.saveResourceInfo = true;
  {
    CRiskFile writer(&plan);
    ASSERT_TRUE(writer.OpenForWriting());
    ASSERT_TRUE(writer.WriteHeader());
    for (int i = 0; i < 10; ++i) {
      SetIteration(i, 0);
      ASSERT_TRUE(writer.AppendIteration());
    }
    // The count ends the run. WriteConvergedIterations is not called here, and the file is still
    // accepted as current.
    ASSERT_TRUE(writer.WriteIterationCount(10));
  }
  CRiskFile file(&plan);
  EXPECT_EQ(file.CheckStatus(), CRiskFile::kStatusCurrent);
  EXPECT_EQ(file.GetTaskCount(), 3);
  EXPECT_EQ(file.GetResourceCount(), 1);
  EXPECT_EQ(file.GetIterationCount(), 10);
  // The same reader reports the change at its next CheckStatus, so the comparison with the plan is
  // made again on each call and not kept from the first.
  plan.fingerprint += 1.0;
  EXPECT_EQ(file.CheckStatus(), CRiskFile::kStatusStale);

  // A run of 0 iterations still writes a header and a count, so the reader finds a valid file and
  // gives a status other than that for a missing one.
  Run(0);
  CRiskFile empty(&plan);
  EXPECT_EQ(empty.CheckStatus(), CRiskFile::kStatusNoIterations);
  EXPECT_EQ(empty.GetStatusText(), LoadResString(kStrNoIterations));
}

// Names are read by entry number and looked up by ID. The fourth task repeats the ID A1000, to fix
// which of two equal IDs wins.
TEST_F(ResultsReaderTest, NamesAndTheTaskMap) {
  plan.options.saveResourceInfo = true;
  plan.AddTask("A1000", "Second with the same ID");
  plan.removed.resize(4, false);
  Run(10);
  CRiskFile file(&plan);
  std::string id;
  std::string description;
  int parent = 0;
  int type = 0;
  int critical = 0;
  ASSERT_TRUE(file.ReadTaskNames(2, id, description, parent, type, critical));
  EXPECT_EQ(id, "A1020");
  EXPECT_EQ(description, "Test");
  // -1 stands for a task without a parent.
  EXPECT_EQ(parent, -1);
  EXPECT_EQ(type, kTaskFinishMilestone);
  // With four tasks the valid entries are 0 to 3. Entry 4 is the whole plan, which has values but
  // no names to read.
  EXPECT_FALSE(file.ReadTaskNames(4, id, description, parent, type, critical));
  EXPECT_FALSE(file.ReadTaskNames(-1, id, description, parent, type, critical));
  ASSERT_TRUE(file.ReadResourceNames(0, id, description));
  EXPECT_EQ(id, "ENG");
  EXPECT_EQ(description, "Engineer");
  EXPECT_FALSE(file.ReadResourceNames(1, id, description));
  EXPECT_TRUE(file.HasTask("A1010"));
  // The empty ID names the whole plan, so it is found although no task carries it.
  EXPECT_TRUE(file.HasTask(""));
  EXPECT_FALSE(file.HasTask("a1010"));  // IDs match exactly
  // Two tasks with one ID: the later one is selected.
  ASSERT_TRUE(file.LoadTaskDistribution(kResultDuration, "A1000"));
  EXPECT_EQ(file.GetSelectedEntry(), 3);
}

// The writer looks IDs up in what it wrote (the sensitivity figures at the
// end of a run do), and a second run written by the same object is looked
// up in its own names, not in the first run's.
TEST_F(ResultsReaderTest, AWriterFindsTheIdsOfTheRunItWroteLast) {
  plan.options.saveResourceInfo = true;
  CRiskFile writer(&plan);
  ASSERT_TRUE(writer.OpenForWriting());
  ASSERT_TRUE(writer.WriteHeader());
  // The lookup works as soon as the header is written, before any iteration is appended.
  EXPECT_EQ(writer.TaskEntryOf("A1010"), 1);
  // The whole plan comes right after the tasks: three tasks take entries 0 to 2, so it is entry 3.
  EXPECT_EQ(writer.TaskEntryOf(""), 3);
  EXPECT_FALSE(writer.HasTask("B2000"));
  writer.Close();

  // The second run differs in each way that could expose a leftover name: A1010 moves from entry 1
  // to 3, A1020 disappears, B2000 is new, and one task has no ID at all.
  plan.Task(1).ID = "B2000";
  plan.Task(2).ID = "";  // an empty ID still names the whole plan
  plan.AddTask("A1010", "Moved to the end");
  plan.removed.resize(4, false);
  ASSERT_TRUE(writer.OpenForWriting());
  ASSERT_TRUE(writer.WriteHeader());
  EXPECT_EQ(writer.TaskEntryOf("B2000"), 1);
  EXPECT_EQ(writer.TaskEntryOf("A1010"), 3);
  // Task 2 also has an empty ID, yet the lookup gives the whole plan, now entry 4 because there
  // are four tasks.
  EXPECT_EQ(writer.TaskEntryOf(""), 4);
  // This ID was in the first run only. Any other answer than -1 would come from that run's names.
  EXPECT_EQ(writer.TaskEntryOf("A1020"), -1);
  for (int i = 0; i < 4; ++i) {
    SetIteration(i, 0);
    ASSERT_TRUE(writer.AppendIteration());
  }
  ASSERT_TRUE(writer.WriteConvergedIterations(0, 0));
  ASSERT_TRUE(writer.WriteIterationCount(4));
  writer.Close();

  CRiskFile file(&plan);
  ASSERT_TRUE(file.LoadTaskDistribution(kResultDuration, ""));
  EXPECT_EQ(file.GetSelectedEntry(), 4);
  ASSERT_TRUE(file.LoadResourceDistribution("ENG"));
  // Resources follow the whole plan, so with the plan at entry 4 the first resource is entry 5.
  EXPECT_EQ(file.GetSelectedEntry(), 5);
  EXPECT_FALSE(file.LoadResourceDistribution("NOPE"));
  EXPECT_EQ(file.GetStatusText(), LoadResString(kStrNoRiskDataForResource));
  // A refused resource does not block the reader; the next valid selection loads as usual.
  ASSERT_TRUE(file.LoadTaskDistribution(kResultDuration, "A1010"));
  EXPECT_EQ(file.GetSelectedEntry(), 3);
}

// A refused selection either leaves the status text alone or replaces it, depending on the reason;
// both kinds are checked here.
TEST_F(ResultsReaderTest, SelectionsAndTheirRefusals) {
  Run(10);
  CRiskFile file(&plan);
  ASSERT_EQ(file.CheckStatus(), CRiskFile::kStatusCurrent);
  EXPECT_EQ(file.GetSelectedEntry(), 3);  // the whole plan until told otherwise

  ASSERT_TRUE(file.LoadTaskDistribution(kResultFinish, ""));
  EXPECT_EQ(file.GetSelectedEntry(), 3);
  // The plan finish is 30 + i, so ten iterations run from 30 to 39.
  EXPECT_EQ(file.GetMinimum(), 30.0);
  EXPECT_EQ(file.GetMaximum(), 39.0);

  const std::string before = file.GetStatusText();
  // These types do not belong to a task: three have loaders of their own, and 8 and -1 are out of
  // range. They are refused without touching the status text, unlike the unknown ID below, which
  // sets one.
  for (const int type : {kResultResources, kResultIrr, kResultNpv, 8, -1}) {
    EXPECT_FALSE(file.LoadTaskDistribution(type, "A1000"));
    EXPECT_EQ(file.GetStatusText(), before);
  }
  EXPECT_FALSE(file.LoadTaskDistribution(kResultDuration, "NOPE"));
  EXPECT_EQ(file.GetStatusText(), LoadResString(kStrNoTaskData));
  EXPECT_FALSE(file.LoadResourceDistribution("ENG"));  // resource values not saved
  EXPECT_EQ(file.GetStatusText(), LoadResString(kStrNoRiskDataForResource));
  EXPECT_FALSE(file.LoadNpvDistribution(false));
  EXPECT_EQ(file.GetStatusText(), LoadResString(kStrNpvNotSaved));
  EXPECT_EQ(CRiskFile::TypeFromName("Cost"), kResultCost);
  EXPECT_EQ(CRiskFile::TypeFromName("Finish Date"), kResultFinish);
  EXPECT_EQ(CRiskFile::TypeFromName("NPV"), kResultNpv);
  // Names match by exact case, and an unknown name gives 8. LoadTaskDistribution refuses that
  // number, so a wrong name cannot select a task value by accident.
  EXPECT_EQ(CRiskFile::TypeFromName("cost"), 8);
  EXPECT_EQ(CRiskFile::TypeFromName(""), 8);
}

// The entry numbers of NPV and IRR are not fixed: they come after the tasks, the whole plan and
// the resources, if these were saved.
TEST_F(ResultsReaderTest, NpvAndIrrEntriesFollowTheSavedResources) {
  plan.options.saveNpv = true;
  Run(10);
  CRiskFile file(&plan);
  ASSERT_TRUE(file.LoadNpvDistribution(false));
  EXPECT_EQ(file.GetSelectedEntry(), 4);  // tasks + 1
  // NPV is 50 - i, so the last iteration gives the minimum, 50 - 9 = 41.
  EXPECT_EQ(file.GetMinimum(), 41.0);
  EXPECT_EQ(file.GetMaximum(), 50.0);
  ASSERT_TRUE(file.LoadNpvDistribution(true));
  EXPECT_EQ(file.GetSelectedEntry(), 5);
  EXPECT_EQ(file.GetResultType(), kResultIrr);
  // Compared with a tolerance, because 0.01 * 9 turned into percent need not be exactly 9.
  EXPECT_DOUBLE_EQ(file.GetMaximum(), 9.0);  // percent

  plan.options.saveResourceInfo = true;
  Run(10);
  CRiskFile withResources(&plan);
  ASSERT_TRUE(withResources.LoadNpvDistribution(true));
  // One saved resource takes entry 4, which moves NPV to 5 and IRR to 6.
  EXPECT_EQ(withResources.GetSelectedEntry(), 6);
  ASSERT_TRUE(withResources.LoadResourceDistribution("ENG"));
  EXPECT_EQ(withResources.GetSelectedEntry(), 4);
  // ENG totals 2 * i, so iteration 9 gives 18.
  EXPECT_EQ(withResources.GetMaximum(), 18.0);
}

// An absent task has no work and no cost, so 0 is a fair value for those. A start or float of 0
// would be a false one, so absent iterations are left out there and the base drops from 10 to 7.
TEST_F(ResultsReaderTest, AnAbsentTaskCountsAsZeroForDurationAndCostOnly) {
  Run(10);
  CRiskFile file(&plan);
  ASSERT_TRUE(file.LoadTaskDistribution(kResultDuration, "A1010"));
  EXPECT_EQ(file.GetIterationValues().size(), 10u);
  // The base is the number of values in the distribution, zeros included; GetIterationsCounted
  // below gives just the 7 iterations in which the task was present.
  EXPECT_EQ(file.GetIterationBase(), 10);
  EXPECT_EQ(file.GetIterationsCounted(), 7);
  EXPECT_EQ(file.GetCountedFlags(), (std::vector<int>{0, 0, 0, 1, 1, 1, 1, 1, 1, 1}));
  EXPECT_EQ(file.GetIterationValues()[0], -1.0);  // raw: the file's marker
  EXPECT_EQ(file.GetMinimum(), 0.0);              // distribution: absent as 0
  ASSERT_TRUE(file.LoadTaskDistribution(kResultStart, "A1010"));
  EXPECT_EQ(file.GetIterationBase(), 7);
  // The start is 20 + i and the first iteration with the task is 3, hence 23. A minimum of 20 or
  // -1 would mean that absent iterations slipped in.
  EXPECT_EQ(file.GetMinimum(), 23.0);
  ASSERT_TRUE(file.LoadTaskDistribution(kResultFloat, "A1010"));
  EXPECT_EQ(file.GetIterationBase(), 7);

  std::vector<double> values;
  ASSERT_TRUE(file.ReadTaskValues(kResultDuration, "A1000", values));
  EXPECT_EQ(values, (std::vector<double>{10, 11, 12, 13, 14, 15, 16, 17, 18, 19}));
  // ReadTaskValues moves the selected task and result type to what it read, but does not rebuild
  // the distribution.
  EXPECT_EQ(file.GetSelectedTaskId(), "A1000");
  // The loaded distribution is still that of the last load.
  EXPECT_EQ(file.GetResultType(), kResultDuration);
  // 7 is the base of A1010's float, loaded last. A1000 is present in each iteration and would give
  // 10.
  EXPECT_EQ(file.GetIterationBase(), 7);
}

// GetIterationValue takes zero-based iterations and needs no selection first. It reports a failure
// through its error argument and leaves the status text of the file unchanged.
TEST_F(ResultsReaderTest, SingleIterationValuesForAutomation) {
  plan.options.saveNpv = true;
  Run(10);
  CRiskFile file(&plan);
  std::string error;
  double value = 0.0;
  EXPECT_TRUE(file.GetIterationValue(4, kResultDuration, "A1000", error, value));
  // A1000 lasts 10 + i, so iteration 4 gives 14.
  EXPECT_EQ(value, 14.0);
  EXPECT_TRUE(file.GetIterationValue(9, kResultFinish, "", error, value));
  EXPECT_EQ(value, 39.0);
  EXPECT_TRUE(file.GetIterationValue(1, kResultStart, "A1010", error, value));
  EXPECT_EQ(value, -1.0);  // raw: the absent marker
  EXPECT_TRUE(file.GetIterationValue(3, kResultNpv, "", error, value));
  EXPECT_EQ(value, 47.0);

  struct Case {
    int iteration;
    int type;
    const char* item;
    unsigned text;
  };
  const Case cases[] = {
      {0, kResultResources, "ENG", kStrNoResourceInfo},  // no resource values in the file
      {10, kResultDuration, "A1000", kStrNoIteration},
      {-1, kResultDuration, "A1000", kStrNoIteration},
      {0, kResultDuration, "A9999", kStrTaskNotInPlan},
  };
  // Taken before the loop, so that any refusal that changes the status text shows up.
  const std::string status = file.GetStatusText();
  for (const Case& c : cases) {
    error.clear();
    EXPECT_FALSE(file.GetIterationValue(c.iteration, c.type, c.item, error, value)) << c.item;
    EXPECT_EQ(error, LoadResString(c.text)) << c.item;
    EXPECT_EQ(file.GetStatusText(), status);
  }
  // A task added to the plan since the run has no values.
  plan.AddTask("A1030", "New");
  EXPECT_FALSE(file.GetIterationValue(0, kResultDuration, "A1030", error, value));
  EXPECT_EQ(error, LoadResString(kStrTaskNotInPlan));

  plan.options.saveNpv = false;
  plan.options.saveResourceInfo = true;
  // Takes A1030 out of the plan again, so that the next run writes the original three tasks.
  plan.removed.resize(3);
  plan.records.RemoveTaskRecord(3);
  Run(10);
  CRiskFile second(&plan);
  // NPV was not saved in this run, which leaves out IRR as well; each has its own message.
  EXPECT_FALSE(second.GetIterationValue(0, kResultIrr, "", error, value));
  EXPECT_EQ(error, LoadResString(kStrNoIrrInfo));
  EXPECT_FALSE(second.GetIterationValue(0, kResultNpv, "", error, value));
  EXPECT_EQ(error, LoadResString(kStrNoNpvInfo));
  // Resource IDs are found here in any case, whereas task IDs must match exactly. 2 * 5 gives 10.
  EXPECT_TRUE(second.GetIterationValue(5, kResultResources, "eng", error, value));  // any case
  EXPECT_EQ(value, 10.0);
  EXPECT_FALSE(second.GetIterationValue(0, kResultResources, "XYZ", error, value));
  EXPECT_EQ(error, LoadResString(kStrResourceNotInPlan));
  plan.AddResource("NEW", "Added since");
  // Being in the plan is not enough: the resource must also have been there when the run was
  // written.
  EXPECT_FALSE(second.GetIterationValue(0, kResultResources, "NEW", error, value));
  EXPECT_EQ(error, LoadResString(kStrResourceNotInPlan));

  fs::remove(plan.file);
  CRiskFile none(&plan);
  EXPECT_FALSE(none.GetIterationValue(0, kResultDuration, "", error, value));
  EXPECT_EQ(error, LoadResString(kStrNoResults));
}

// ---- Replacing results ---------------------------------------------------------

TEST_F(ResultsReaderTest, ANewRunReplacesTheOldResultsOnlyWhenComplete) {
  Run(10);
  const std::string first = ReadResultsFile(plan.file);
  CRiskFile reader(&plan);
  ASSERT_TRUE(reader.LoadTaskDistribution(kResultDuration, "A1000"));
  EXPECT_EQ(reader.GetMinimum(), 10.0);

  {
    CRiskFile writer(&plan);
    ASSERT_TRUE(writer.OpenForWriting());
    ASSERT_TRUE(writer.WriteHeader());
    for (int i = 0; i < 5; ++i) {
      SetIteration(i, 100);
      ASSERT_TRUE(writer.AppendIteration());
    }
    // Mid-run the old file is untouched and still read.
    EXPECT_EQ(ReadResultsFile(plan.file), first);
    CRiskFile midRun(&plan);
    ASSERT_TRUE(midRun.LoadTaskDistribution(kResultDuration, "A1000"));
    EXPECT_EQ(midRun.GetMinimum(), 10.0);
    EXPECT_EQ(midRun.GetIterationTotal(), 10.0);
    ASSERT_TRUE(writer.WriteConvergedIterations(0, 0));
    // This call makes the replacement. The reader below is created while the writer still exists,
    // so the new results do not wait for Close or the destructor.
    ASSERT_TRUE(writer.WriteIterationCount(5));
    // From here on the new results are in place.
    CRiskFile after(&plan);
    ASSERT_TRUE(after.LoadTaskDistribution(kResultDuration, "A1000"));
    EXPECT_EQ(after.GetMinimum(), 110.0);
  }
  // A reader that kept the old file open reads the new one at its next
  // selection.
  ASSERT_TRUE(reader.LoadTaskDistribution(kResultDuration, "A1000"));
  EXPECT_EQ(reader.GetMinimum(), 110.0);
  // The total also comes from the new file, 5 instead of 10, so the reader kept nothing of the old
  // header.
  EXPECT_EQ(reader.GetIterationTotal(), 5.0);
}

// A run can be given up in two ways, by Close before the count or by destroying the writer. Both
// must leave the old bytes as they were and clean up.
TEST_F(ResultsReaderTest, AnUnfinishedRunLeavesTheOldResultsAndNoTemporaryFile) {
  Run(10);
  const std::string first = ReadResultsFile(plan.file);
  {
    CRiskFile writer(&plan);
    ASSERT_TRUE(writer.OpenForWriting());
    ASSERT_TRUE(writer.WriteHeader());
    SetIteration(0, 100);
    ASSERT_TRUE(writer.AppendIteration());
    writer.Close();  // stopped before the count
  }
  {
    CRiskFile writer(&plan);
    ASSERT_TRUE(writer.OpenForWriting());
    ASSERT_TRUE(writer.WriteHeader());
  }  // destroyed mid-run
  EXPECT_EQ(ReadResultsFile(plan.file), first);
  int files = 0;
  // A temporary file left in this folder would be counted and would fail the name check.
  for (const auto& entry : fs::directory_iterator(dir.path())) {
    ++files;
    EXPECT_EQ(entry.path().filename(), "site.rsk");
  }
  EXPECT_EQ(files, 1);
}

// Replacing the path itself would turn the link into a plain file and leave real.rsk with the old
// results, so the writer has to keep the link in place.
TEST_F(ResultsReaderTest, ALinkedResultsFileStaysLinked) {
  const fs::path real = dir.path() / "real.rsk";
  Run(10);
  fs::rename(plan.file, real);
  fs::create_symlink(real, plan.file);
  Run(4);
  EXPECT_TRUE(fs::is_symlink(plan.file));
  CRiskFile file(&plan);
  EXPECT_EQ(file.GetIterationCount(), 4);
}

// The order is open, header, iterations, count. A step taken too early returns false.
TEST_F(ResultsReaderTest, WritingOperationsNeedAnOpenFileAndHeader) {
  CRiskFile file(&plan);
  EXPECT_FALSE(file.WriteHeader());
  EXPECT_FALSE(file.AppendIteration());
  EXPECT_FALSE(file.WriteConvergedIterations(1, 1));
  EXPECT_FALSE(file.WriteIterationCount(1));
  ASSERT_TRUE(file.OpenForWriting());
  EXPECT_FALSE(file.AppendIteration());  // no header yet
  EXPECT_FALSE(file.WriteIterationCount(1));
  // An object open for writing without a header has nothing to select from.
  EXPECT_FALSE(file.LoadTaskDistribution(kResultDuration, ""));
  // Opening alone does not create the results file under its final name.
  EXPECT_FALSE(fs::exists(plan.file));
  // A null plan is accepted: opening fails, the status is that of no results and values format as
  // empty text.
  CRiskFile none(nullptr);
  EXPECT_FALSE(none.OpenForWriting());
  EXPECT_EQ(none.CheckStatus(), CRiskFile::kStatusNoResults);
  EXPECT_EQ(none.FormatValue(1.0), "");
}

TEST_F(ResultsReaderTest, CreatingTheFileInAMissingOrLockedFolder) {
  FixtureResultsPlan missing(dir.path() / "no such folder" / "site.rsk");
  CRiskFile file(&missing);
  EXPECT_FALSE(file.OpenForWriting());
  EXPECT_EQ(file.GetStatusText(), LoadResString(kStrNoResults));
  // The failure goes into the status text; the plan is not asked to show an error.
  EXPECT_TRUE(missing.shownFileErrors.empty());

  // A folder that may be read but not written (checked in a child without
  // root's rights, which would write anyway).
  const fs::path locked = dir.path() / "locked";
  fs::create_directory(locked);
  // Once the child has given up root's rights, it must still be able to pass through the temporary
  // folder to reach the locked one.
  ASSERT_EQ(::chmod(dir.path().c_str(), 0755), 0);
  ASSERT_EQ(::chmod(locked.c_str(), 0555), 0);
  // The exit codes tell the failures apart: 2 for rights that could not be dropped, 3 for a file
  // that opened after all, 4 for the wrong status text.
  const int code = quel::RunInChild([&] {
    if (!quel::GiveUpRootRights()) return 2;
    FixtureResultsPlan denied(locked / "site.rsk");
    CRiskFile lockedFile(&denied);
    if (lockedFile.OpenForWriting()) return 3;
    return lockedFile.GetStatusText() == LoadResString(kStrAccessDenied) ? 0 : 4;
  });
  fs::permissions(locked, fs::perms::owner_all);
  EXPECT_EQ(code, 0);
  EXPECT_FALSE(fs::exists(locked / "site.rsk"));
}

// ---- Damaged files -----------------------------------------------------------------

TEST_F(ResultsReaderTest, ADamagedOrCutFileReadsAsNoResults) {
  plan.options.saveResourceInfo = true;
  plan.options.saveNpv = true;
  Run(10);
  const std::string good = ReadResultsFile(plan.file);
  // Puts together the two low bytes of the names offset, which is enough while it stays below
  // 65536. The mask is needed where char is signed, as a byte above 127 would otherwise turn
  // negative.
  const auto namesOffset = static_cast<std::size_t>(good[20] & 0xFF) | (static_cast<std::size_t>(good[21] & 0xFF) << 8);

  // The field what only labels a failed expectation, damage edits a copy of the good bytes, and
  // status is the text expected both from the file and from GetIterationValue.
  struct Case {
    const char* what;
    std::function<void(std::string&)> damage;
    std::string status;
  };
  const std::string cut = Damaged(CFileException::endOfFile);
  const std::string invalid = Damaged(CFileException::invalidFile);
  const Case cases[] = {
      {"empty", [](std::string& b) { b.clear(); }, cut},
      {"cut in the header", [](std::string& b) { b.resize(59); }, cut},
      {"cut in the entry table", [](std::string& b) { b.resize(100); }, cut},
      {"cut in the names", [&](std::string& b) { b.resize(namesOffset + 10); }, cut},
      {"older version", [](std::string& b) { PutDoubleAt(b, 8, 7.0); }, LoadResString(kStrOlderVersion)},
      {"negative task count", [](std::string& b) { PutIntAt(b, 36, -3); }, invalid},
      {"huge task count", [](std::string& b) { PutIntAt(b, 36, 0x7FFFFFFF); }, invalid},
      {"more tasks than entries", [](std::string& b) { PutIntAt(b, 36, 4); }, invalid},
      {"resource count below -1", [](std::string& b) { PutIntAt(b, 40, -7); }, invalid},
      {"IRR flag without NPV", [](std::string& b) { PutIntAt(b, 44, 0); }, invalid},
      {"record size 0", [](std::string& b) { PutIntAt(b, 28, 0); }, invalid},
      {"negative record size", [](std::string& b) { PutIntAt(b, 28, -64); }, invalid},
      {"record size below the entries", [](std::string& b) { PutIntAt(b, 28, 16); }, invalid},
      {"entry table inside the header", [](std::string& b) { PutIntAt(b, 16, 8); }, invalid},
      {"names inside the entry table", [](std::string& b) { PutIntAt(b, 20, 70); }, invalid},
      {"data before the names", [&](std::string& b) { PutIntAt(b, 24, static_cast<std::int32_t>(namesOffset) - 1); },
       invalid},
      {"data beyond the end", [](std::string& b) { PutIntAt(b, 24, 0x7FFFFF00); }, cut},
      {"negative record offset", [](std::string& b) { PutIntAt(b, 60, -8); }, invalid},
      {"task values too short", [](std::string& b) { PutIntAt(b, 64, 8); }, invalid},
      {"entry beyond the record", [](std::string& b) { PutIntAt(b, 60 + 16, 4000); }, invalid},
      {"name offset beyond the names", [](std::string& b) { PutIntAt(b, 68, 100000); }, invalid},
      {"negative name offset", [](std::string& b) { PutIntAt(b, 68, -1); }, invalid},
      {"negative count", [](std::string& b) { PutIntAt(b, 72, -2); }, invalid},
      {"negative ID length", [&](std::string& b) { PutIntAt(b, namesOffset, -1); }, invalid},
      {"ID longer than the names", [&](std::string& b) { PutIntAt(b, namesOffset, 0x3FFFFFFF); }, invalid},
  };
  // Starts again from the good bytes and with a new reader each time, so no damage or cached
  // header carries over to the next case.
  for (const Case& c : cases) {
    std::string bytes = good;
    c.damage(bytes);
    WriteFile(plan.file, bytes);
    CRiskFile file(&plan);
    // Damage has no status code of its own; the text checked next is what tells a damaged file
    // from a missing one.
    EXPECT_EQ(file.CheckStatus(), CRiskFile::kStatusNoResults) << c.what;
    EXPECT_EQ(file.GetStatusText(), c.status) << c.what;
    EXPECT_EQ(file.GetTaskCount(), -1) << c.what;
    EXPECT_EQ(file.GetIterationCount(), 0) << c.what;
    EXPECT_FALSE(file.LoadTaskDistribution(kResultDuration, "")) << c.what;
    EXPECT_FALSE(file.LoadNpvDistribution(true)) << c.what;
    std::string error;
    double value = 0.0;
    EXPECT_FALSE(file.GetIterationValue(0, kResultCost, "A1000", error, value)) << c.what;
    EXPECT_EQ(error, c.status) << c.what;
  }
}

TEST_F(ResultsReaderTest, RecordsCutShortAreNotReadPastTheEnd) {
  Run(10);
  std::string bytes = ReadResultsFile(plan.file);
  // Takes just the low byte of the record size, so it holds for records under 256 bytes, such as
  // those of this small plan.
  const auto recordSize = static_cast<std::size_t>(bytes[28] & 0xFF);
  // Six whole records and part of the seventh remain; the header still says 10.
  bytes.resize(bytes.size() - 4 * recordSize + recordSize / 2);
  WriteFile(plan.file, bytes);
  CRiskFile file(&plan);
  // A shortened tail is not treated as damage. The header and names are whole, so the complete
  // records stay usable.
  EXPECT_EQ(file.CheckStatus(), CRiskFile::kStatusCurrent);
  // The count follows from the bytes present: 10 records less 4 leaves 6, and the half record is
  // dropped.
  EXPECT_EQ(file.GetIterationCount(), 6);
  ASSERT_TRUE(file.LoadTaskDistribution(kResultDuration, "A1000"));
  EXPECT_EQ(file.GetIterationValues(), (std::vector<double>{10, 11, 12, 13, 14, 15}));
  std::string error;
  double value = 0.0;
  // Iteration 6 is the seventh, of which half is left; it is refused like one that was never run.
  EXPECT_FALSE(file.GetIterationValue(6, kResultDuration, "A1000", error, value));
  EXPECT_EQ(error, LoadResString(kStrNoIteration));

  // Cuts the file where the data begins, so the header and names stay whole but no record is left.
  bytes.resize(static_cast<std::size_t>(static_cast<unsigned char>(bytes[24])) |
               (static_cast<std::size_t>(static_cast<unsigned char>(bytes[25])) << 8));
  WriteFile(plan.file, bytes);
  CRiskFile noRecords(&plan);
  EXPECT_EQ(noRecords.CheckStatus(), CRiskFile::kStatusNoIterations);
  // Offset 32 holds the iteration count. A negative one reads as no iterations, not as damage.
  PutIntAt(bytes, 32, -5);
  WriteFile(plan.file, bytes);
  CRiskFile negative(&plan);
  EXPECT_EQ(negative.CheckStatus(), CRiskFile::kStatusNoIterations);
}

TEST_F(ResultsReaderTest, DatesFarFromThePlanAxisMakeTheFileDamaged) {
  // One iteration's start lies millions of days from the axis: the date bars
  // would loop without end or their count would turn negative.
  const int far[] = {20000000, -20000000, 2147483647, -2147483647 - 1};
  // The last date is the smallest int, written as a subtraction because 2147483648 does not fit an
  // int. Together the four dates test both directions and both limits, where a difference of two
  // dates could overflow.
  for (const int date : far) {
    ASSERT_TRUE(WriteResultsRun(plan, 10, [&](int i) {
      SetIteration(i, 0);
      // Must come after SetIteration, which sets the same start to 5.
      if (i == 4) plan.Task(0).Start = date;
    }));
    CRiskFile file(&plan);
    // Opening does not look at the dates, so the file still counts as current; the bad one is
    // found when the start values are loaded.
    ASSERT_EQ(file.CheckStatus(), CRiskFile::kStatusCurrent) << date;
    EXPECT_FALSE(file.LoadTaskDistribution(kResultStart, "A1000")) << date;
    EXPECT_EQ(file.GetStatusText(), Damaged(CFileException::invalidFile)) << date;
    // The message counts from 1, so index 4 is reported as iteration 5.
    EXPECT_NE(file.GetFileProblem().find("iteration 5"), std::string::npos) << file.GetFileProblem();
    // Building bars after the failed load must still end and stay within the limit.
    file.BuildBars(kBarDay);
    EXPECT_LE(file.GetBars().count, kMaxResultBars);
    // The other values of the task are still there.
    EXPECT_TRUE(file.LoadTaskDistribution(kResultFinish, "A1000")) << date;
  }
}

TEST_F(ResultsReaderTest, AFileThatCannotBeReadIsAccessDenied) {
  Run(10);
  const std::string good = ReadResultsFile(plan.file);
  ASSERT_EQ(::chmod(dir.path().c_str(), 0755), 0);
  fs::permissions(plan.file, fs::perms::none);
  const int code = quel::RunInChild([&] {
    if (!quel::GiveUpRootRights()) return 2;
    CRiskFile file(&plan);
    if (file.CheckStatus() != CRiskFile::kStatusNoResults) return 3;
    return file.GetStatusText() == LoadResString(kStrAccessDenied) ? 0 : 4;
  });
  // The read right below needs these rights back, unless the tests run as root.
  fs::permissions(plan.file, fs::perms::owner_read | fs::perms::owner_write);
  EXPECT_EQ(code, 0);
  EXPECT_EQ(ReadResultsFile(plan.file), good);
}

}  // namespace

namespace {

// The last task and the whole plan lie at the far end of each record, so a reader that looked no
// further than the first block would miss both.
TEST(ResultsLargeRecordTest, RecordsLargerThanAReadBlockAreReadItemByItem) {
  // 500 tasks: a record of 12 kB, read where the item lies.
  TempDir dir;
  FixtureResultsPlan plan(dir.path() / "large.rsk");
  constexpr int kTasks = 500;
  for (int t = 0; t < kTasks; ++t) plan.AddTask(Format("T%d", t), "");
  plan.options.iterations = 4;
  {
    CRiskFile writer(&plan);
    ASSERT_TRUE(writer.OpenForWriting());
    ASSERT_TRUE(writer.WriteHeader());
    for (int i = 0; i < 4; ++i) {
      // Changes just the last task, T499, and leaves the other durations as they are, so an item
      // read from the wrong place would not give 100 to 103.
      plan.Task(kTasks - 1).RemainingDuration = 100 + i;
      plan.dates = {1, 1, 50 + i, 0};
      ASSERT_TRUE(writer.AppendIteration());
    }
    ASSERT_TRUE(writer.WriteIterationCount(4));
  }
  CRiskFile file(&plan);
  ASSERT_EQ(file.CheckStatus(), CRiskFile::kStatusCurrent);
  ASSERT_TRUE(file.LoadTaskDistribution(kResultDuration, Format("T%d", kTasks - 1)));
  EXPECT_EQ(file.GetIterationValues(), (std::vector<double>{100, 101, 102, 103}));
  // The whole plan is entry 500, behind all the tasks, and its finish is 50 + i.
  ASSERT_TRUE(file.LoadTaskDistribution(kResultFinish, ""));
  EXPECT_EQ(file.GetIterationValues(), (std::vector<double>{50, 51, 52, 53}));
}

}  // namespace

}  // namespace quel
