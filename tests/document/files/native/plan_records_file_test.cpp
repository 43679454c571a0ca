/*
 * Checks the plan file's list serializers by storing a list from one plan, loading the bytes into
 * another and comparing the two. The same Serialize function goes to Store and to Load, so one
 * routine covers both directions, and what Load returns is the number of bytes left unread. Around
 * the round trips stand tests of the byte layout, the progress texts and the refusal of counts
 * that cannot be right. The builders derive a record from its index alone, so that an expected
 * value can be built again instead of being kept.
 */
#include "document/files/native/plan_records_file.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "model/fields/task_field_ids.h"
#include "model/records/plan_records.h"
#include "model/fields/task_fields.h"
#include "tests/support/archive_test_support.h"
#include "tests/document/files/plan_file_test_support.h"

namespace quel {

namespace {

// Varies the fields at different rates, so that a mixed-up field or a shifted record shows in a
// comparison. MakeLink(3), for instance, has Lag -2, Task 3, Kind kLinkChildEntry, EndIgnored 1,
// LagPercent 1.5 and LagCalendar -3.
CLink MakeLink(int i) {
  CLink link;
  link.Lag = i - 5;
  link.Task = i % 7;
  link.Kind = i % 2 == 0 ? kLinkFinishToStart : kLinkChildEntry;
  link.EndIgnored = i % 3 == 0 ? 1 : 0;
  link.LagPercent = 0.5 * i;
  link.LagCalendar = -(i % 4);
  // A load gives links numbers of its own, so tests that read links back must replace this value
  // in the expected record before comparing.
  link.Reserved28 = 1000 + i;
  link.RelativeFloat = i * 2;
  // Wraps to fit the single byte: index 255 gives 255 and index 256 gives 0 again, which only the
  // fifty-thousand-link test reaches.
  link.Category = static_cast<std::uint8_t>(i % 256);
  link.LagType = static_cast<std::uint8_t>(i % 2);
  link.Ignore = static_cast<std::int16_t>(i % 2);
  link.Reserved40 = -i;
  link.Reserved44 = i * 3;
  return link;
}

// Also derived from the index alone: MakeResource(1) is "R1" with Number 11, calendar 2 and
// constant supply, while MakeResource(0) has no calendar (-1) and a profiled supply. The byte
// searches further down rely on these texts, so a change to ID, Description, Number,
// PrefixDescriptor or UnitOfMeasure must be carried over there.
CResource MakeResource(int i) {
  CResource resource;
  resource.ID = "R" + std::to_string(i);
  resource.Description = "Resource " + std::to_string(i);
  resource.Number = 10 + i;
  resource.Calendar = i % 3 == 0 ? -1 : 2;
  resource.WorkCalendar = resource.Calendar;
  resource.DefaultLoading = kLoadingSpread;
  resource.Level = i % 2 == 0;
  resource.Cost = 12.5 + i;
  resource.UnitCost = 14.25;
  resource.SupplyType = i % 2 == 0 ? kSupplyProfiled : kSupplyConstant;
  resource.SupplyAmount = 3.5;
  // Points go only to a profiled resource, because a load gives none back for a constant one and
  // the whole-record comparison would then fail.
  if (resource.SupplyType == kSupplyProfiled) resource.Supplies = {{2.0, 100, 0}, {4.5, 200, 0}};
  // The two entries differ in their fourth value, kSubResourceConstant against -3, so the round
  // trip shows that a negative number there survives as well.
  resource.SubResources = {CSubResourceEntry{0, 0, 1.5, kSubResourceConstant, 0},
                           CSubResourceEntry{1, 0, 0.25, -3, 0}};
  // The system flags follow different divisors, so they do not move together: index 4 is
  // assignable but no system type, index 5 the reverse.
  resource.IsSystemType = i % 5 == 0;
  resource.IsSystemAssignable = i % 4 == 0;
  resource.IsSystemResource = i == 1;
  resource.PrefixDescriptor = "$";
  resource.UnitOfMeasure = "hours";
  return resource;
}

// The context must stay declared first: members are built in order and both harnesses are
// constructed from it. The source plan brings resources of its own, such as "_COST", while the
// false given to the target makes it start with no resources and only the built-in task fields.
// Counts after a load can therefore be compared directly with those of the source.
class PlanRecordsFile : public ::testing::Test {
 protected:
  DocumentTestContext context;
  PlanFileHarness source{context};
  PlanFileHarness target{context, false};
};

TEST_F(PlanRecordsFile, LinksAreWrittenAs48ByteRecordsAndGetNewRunTimeNumbers) {
  PlanRecords& records = source.Doc().GetRecords();
  for (int i = 0; i < 250; ++i) ASSERT_TRUE(records.AppendLinkRecord(MakeLink(i)));
  const std::string bytes = source.Store(SerializeLinks);
  // The size leaves room for the count text and the packed records only, with no separator or
  // trailer between or after them.
  EXPECT_EQ(bytes.size(), ArchiveText("250").size() + 250 * kLinkRecordSize);
  const LinkRecordBytes first = WriteLinkRecord(MakeLink(0));
  EXPECT_EQ(bytes.substr(ArchiveText("250").size(), kLinkRecordSize),
            std::string(reinterpret_cast<const char*>(first.data()), first.size()));
  EXPECT_EQ(source.StatusTexts(), (std::vector<std::string>{"Saving Links : 0", "Saving Links : 100",
                                                              "Saving Links : 200"}));

  std::int32_t counter = 500;
  // The increment comes before the return, so the first link loaded gets 501, not 500. The counter
  // is captured by reference and runs on through both loads.
  target.Parts().nextRunTimeNumber = [&counter] { return ++counter; };
  EXPECT_EQ(target.Load(bytes, SerializeLinks), 0u);
  // Loading appends to the links already there, which is why 500 are expected afterwards, the
  // second set starting at index 250.
  EXPECT_EQ(target.Load(bytes, SerializeLinks), 0u);
  const PlanRecords& read = target.Doc().GetRecords();
  ASSERT_EQ(read.GetLinkCount(), 500);
  for (int i = 0; i < 250; ++i) {
    CLink want = MakeLink(i);
    // Everything but the run-time number must equal the stored link; the 1000 + i from the builder
    // is replaced by 501 + i, in reading order.
    want.Reserved28 = 501 + i;
    EXPECT_EQ(*read.GetLink(i), want) << i;
    // A second load of the same bytes gives other run-time numbers.
    EXPECT_EQ(read.GetLink(250 + i)->Reserved28, 751 + i);
  }
  EXPECT_EQ(target.StatusTexts().front(), "Loading Links : 0");
}

// A large plan's links go out a block at a time: every record still lies
// at its own place, and the progress goes on across the blocks.
TEST_F(PlanRecordsFile, LinksBeyondOneBlockLieEachAtItsPlace) {
  constexpr int kCount = 50'000;
  // Guards the premise of the test: should the window grow past these records, they would fit into
  // one block and the checks below would prove nothing about crossing a boundary.
  ASSERT_GT(kCount * kLinkRecordSize, CArchive::kStoreToFileWindow);
  PlanRecords& records = source.Doc().GetRecords();
  for (int i = 0; i < kCount; ++i) ASSERT_TRUE(records.AppendLinkRecord(MakeLink(i)));
  const std::string bytes = source.Store(SerializeLinks);
  const std::size_t head = ArchiveText(std::to_string(kCount)).size();
  ASSERT_EQ(bytes.size(), head + kCount * kLinkRecordSize);
  for (int i = 0; i < kCount; ++i) {
    const LinkRecordBytes want = WriteLinkRecord(MakeLink(i));
    // Compares in place at head + i * kLinkRecordSize. The assertion is fatal, so a slip in the
    // layout stops at the first wrong record instead of reporting each one after it.
    ASSERT_EQ(bytes.compare(head + static_cast<std::size_t>(i) * kLinkRecordSize, kLinkRecordSize,
                            reinterpret_cast<const char*>(want.data()), want.size()),
              0)
        << i;
  }
  const std::vector<std::string> progress = source.StatusTexts();
  // One text per hundred links makes 500, and entry n names link n * 100. Entry 218 is thus 21800
  // and the last, entry 499, is 49900; a count that started again with a new block would break
  // both.
  ASSERT_EQ(progress.size(), kCount / 100u);
  EXPECT_EQ(progress[218], "Saving Links : 21800");
  EXPECT_EQ(progress.back(), "Saving Links : 49900");
}

// Sixty records give texts at 0, 25 and 50, hence three with 50 as the last. Amounts use a
// different factor or offset per field, so that swapped fields would not compare equal.
TEST_F(PlanRecordsFile, AssignmentsRoundTripAndShowProgressEvery25) {
  PlanRecords& records = source.Doc().GetRecords();
  for (int i = 0; i < 60; ++i) {
    CAssignment assignment;
    assignment.Resource = i % 4;
    // Runs from -1 to 3, so a negative index goes through the file too.
    assignment.Risk = i % 5 - 1;
    assignment.Amount = i * 0.5;
    assignment.Budget = i;
    assignment.Remaining = i + 1.0;
    assignment.Earned = i + 2.0;
    assignment.Actual = i + 3.0;
    assignment.Loading = i % 4;
    assignment.Reserved52 = 7;
    assignment.Reserved56 = 0.75;
    assignment.BudgetCost = 10.0 * i;
    assignment.RemainingCost = 11.0 * i;
    assignment.EarnedCost = 12.0 * i;
    assignment.ActualCost = 13.0 * i;
    ASSERT_TRUE(records.AppendAssignment(assignment));
  }
  const std::string bytes = source.Store(SerializeAssignments);
  EXPECT_EQ(bytes.size(), ArchiveText("60").size() + 60 * kAssignmentRecordSize);
  EXPECT_EQ(source.StatusTexts().size(), 3u);
  EXPECT_EQ(source.StatusTexts().back(), "Saving Resource Assignments : 50");
  EXPECT_EQ(target.Load(bytes, SerializeAssignments), 0u);
  ASSERT_EQ(target.Doc().GetRecords().GetAssignmentCount(), 60);
  for (int i = 0; i < 60; ++i) EXPECT_EQ(*target.Doc().GetAssignment(i), *source.Doc().GetAssignment(i)) << i;
}

TEST_F(PlanRecordsFile, ResourcesRoundTripWithSuppliesSubResourcesAndCalendars) {
  // The new plan's own cost resources come first, then the thirty made here.
  const int first = source.Doc().GetRecords().GetResourceCount();
  const int total = first + 30;
  for (int i = 0; i < 30; ++i) ASSERT_TRUE(source.Doc().AppendResource(MakeResource(i)));
  const std::string bytes = source.Store(SerializeResources);
  // Builds the expected texts from the total, since the number of resources a new plan starts with
  // is not fixed here. A total of 32 would give 0, 10, 20 and 30.
  const auto progress = [total](const std::string& verb) {
    std::vector<std::string> texts;
    for (int i = 0; i < total; i += 10) texts.push_back(verb + " Resources : " + std::to_string(i));
    return texts;
  };
  EXPECT_EQ(source.StatusTexts(), progress("Saving"));
  // A resource without calendar is stored as "7 Day" in the compatible field
  // and as -1 in the true one: the first record, right after the count, is
  // the plan's "_COST".
  const CResource& cost = *source.Doc().GetResource(0);
  ASSERT_EQ(cost.ID, "_COST");
  ASSERT_EQ(cost.Calendar, -1);
  const std::string resourceCost = ArchiveText(cost.ID) + ArchiveText(cost.Description) +
                                   ArchiveText(std::to_string(cost.Number)) + ArchiveText("1");
  // The first match has to lie exactly behind the count text, which proves both the order of the
  // leading fields and that nothing stands between count and first record.
  EXPECT_EQ(bytes.find(resourceCost), ArchiveText(std::to_string(total)).size());
  // R0 has no calendar either, as 0 is divisible by 3, so its fourth text is the same "1" as that
  // of "_COST".
  const std::string resource0 = ArchiveText("R0") + ArchiveText("Resource 0") + ArchiveText("10") + ArchiveText("1");
  EXPECT_NE(bytes.find(resource0), std::string::npos);

  EXPECT_EQ(target.Load(bytes, SerializeResources), 0u);
  ASSERT_EQ(target.Doc().GetRecords().GetResourceCount(), total);
  for (int i = 0; i < first; ++i) EXPECT_EQ(*target.Doc().GetResource(i), *source.Doc().GetResource(i)) << i;
  for (int i = 0; i < 30; ++i) {
    CResource want = MakeResource(i);
    // Supply points are kept only for profiled supply.
    if (want.SupplyType != kSupplyProfiled) want.Supplies.clear();
    EXPECT_EQ(*target.Doc().GetResource(first + i), want) << i;
  }
  EXPECT_EQ(target.StatusTexts(), progress("Loading"));
}

// Makes a file whose true calendar text is blank by editing stored bytes, then expects the reader
// to fall back on the calendar read earlier from the compatible field.
TEST_F(PlanRecordsFile, EmptyTrueCalendarTextKeepsTheCompatibleOne) {
  CResource resource = MakeResource(1);
  resource.Calendar = 2;
  ASSERT_TRUE(source.Doc().AppendResource(resource));
  std::string bytes = source.Store(SerializeResources);
  const std::string trueCalendar = ArchiveText("hours") + ArchiveText("$") + ArchiveText("2");
  const std::size_t at = bytes.find(trueCalendar);
  ASSERT_NE(at, std::string::npos);
  // First and last match must coincide, otherwise the edit could land in another resource's
  // record.
  ASSERT_EQ(bytes.rfind(trueCalendar), at);
  // The complete archive text is exchanged, not just its character, so the empty text is properly
  // encoded and the fields behind it still read correctly, although the bytes get shorter.
  bytes.replace(at, trueCalendar.size(), ArchiveText("hours") + ArchiveText("$") + ArchiveText(""));
  target.Load(bytes, SerializeResources);
  const int read = target.Doc().FindResourceById("R1");
  ASSERT_NE(read, -1);
  EXPECT_EQ(target.Doc().GetResource(read)->Calendar, 2);
}

TEST_F(PlanRecordsFile, UserDefinedTaskFieldsRoundTripAfterTheBuiltInOnes) {
  CTaskFields& fields = source.Doc().GetTaskFields();
  const int before = fields.GetCount();
  CTaskField code;
  code.LongName = "Phase";
  code.Type = kFieldTypeCode;
  code.AddCodeValue("C1", "Design");
  // An empty description must come back as an entry of its own and not be dropped.
  code.AddCodeValue("C2", "");
  fields.AddUserField(code);
  const std::string bytes = source.Store(SerializeTaskFields);
  CArchive raw = CArchive::ForLoading(bytes);
  // The stored count covers only fields past the built-in ones. With no other user field in the
  // source, before equals kBuiltInFieldCount and the text is "1".
  EXPECT_EQ(raw.ReadString(), std::to_string(before + 1 - kBuiltInFieldCount));

  const int targetBefore = target.Doc().GetTaskFields().GetCount();
  ASSERT_EQ(targetBefore, kBuiltInFieldCount);
  EXPECT_EQ(target.Load(bytes, SerializeTaskFields), 0u);
  const CTaskFields& read = target.Doc().GetTaskFields();
  ASSERT_EQ(read.GetCount(), before + 1);
  // Ids below kBuiltInFieldCount are not in the file, so the comparison starts at the first id
  // that was actually read.
  for (int id = kBuiltInFieldCount; id < read.GetCount(); ++id) {
    const CTaskField& want = fields.GetField(id);
    const CTaskField& got = read.GetField(id);
    EXPECT_EQ(got.LongName, want.LongName);
    EXPECT_EQ(got.Guid, want.Guid);
    EXPECT_EQ(got.Type, want.Type);
    EXPECT_EQ(got.CodeValues, want.CodeValues);
    EXPECT_TRUE(got.IsUserField);
  }
}

TEST_F(PlanRecordsFile, OrganiseEntriesRoundTrip) {
  PlanFileValues& values = source.Values();
  values.organiseFields.resize(2);
  values.organiseFields[0].FromText("^^   3^^");
  values.organiseFields[1].FromText("Phase");
  values.organiseTasks = {{"Design", "S1", "1", ""}, {"Detail", "S1.1", "1.1", "S1"}};
  const std::string bytes = source.Store(SerializeFieldNamesAndOrganise);
  // The layout is a count with one text per field, then a count with four texts per task: 1 + 2 +
  // 1 + 8 = 12. The empty fourth text of "Design" still takes its place, or the texts of "Detail"
  // would shift.
  EXPECT_EQ(AllTexts(bytes), (std::vector<std::string>{"2", "^^   3^^", "Phase", "2", "Design", "S1", "1", "",
                                                       "Detail", "S1.1", "1.1", "S1"}));
  EXPECT_EQ(target.Load(bytes, SerializeFieldNamesAndOrganise), 0u);
  ASSERT_EQ(target.Values().organiseFields.size(), 2u);
  // The "^^   3^^" form resolves to a field id, whereas plain text such as "Phase" is held as a
  // name.
  EXPECT_EQ(target.Values().organiseFields[0].GetFieldId(), task_field::kWbs);
  EXPECT_EQ(target.Values().organiseFields[1].GetName(), "Phase");
  EXPECT_EQ(target.Values().organiseTasks, values.organiseTasks);
}

TEST_F(PlanRecordsFile, ListsOfLaterSubsystemsAreWrittenInTheirEmptyForms) {
  EXPECT_EQ(source.Store(SerializeMonitorTable), ArchiveList({"Monitor Table", "0"}));
  // The page setups are the plan's own (their tests are with them): a
  // plan without them writes the empty list.
  source.Parts().pageSetups = nullptr;
  EXPECT_EQ(source.Store(SerializePageSetups), ArchiveText("0"));
  EXPECT_EQ(source.Store(SerializeViews), ArchiveText("0"));
  EXPECT_EQ(target.Load(ArchiveList({"Monitor Table", "0"}), SerializeMonitorTable), 0u);
  EXPECT_EQ(target.Load(ArchiveText("0"), SerializePageSetups), 0u);
  EXPECT_EQ(target.Load(ArchiveText("0"), SerializeViews), 0u);

  // Lists this version cannot read yet are refused rather than misread.
  EXPECT_THROW(target.Load(ArchiveList({"Monitor Table", "2"}), SerializeMonitorTable), CArchiveException);
  EXPECT_THROW(target.Load(ArchiveList({"Monitor Table", "301"}), SerializeMonitorTable), CArchiveException);
  EXPECT_THROW(target.Load(ArchiveText("5"), SerializePageSetups), CArchiveException);
}

// A document without the view layer keeps its windows as the file has them.
TEST_F(PlanRecordsFile, WithoutTheViewLayerTheViewListIsKeptWholeAndWrittenBack) {
  // The length is passed explicitly because the second byte is zero and would end a C string
  // there: two leading bytes plus fifteen characters make 17.
  const std::string list = ArchiveText("2") + std::string("\x05\x00workspace bytes", 17);
  // The text after the list plays the part of the closing marker. It must remain unread, so the
  // return value is its size and not 0.
  EXPECT_EQ(target.Load(list + ArchiveText("abcdef"), SerializeViews), ArchiveText("abcdef").size());
  EXPECT_EQ(target.Values().storedViewCount, 2);
  EXPECT_EQ(target.Store(SerializeViews), list);

  // A list with no room for its windows before the file's last check marker
  // is damaged.
  EXPECT_THROW(target.Load(ArchiveText("1"), SerializeViews), CArchiveException);
  EXPECT_THROW(target.Load(ArchiveText("1") + ArchiveText("abcdef"), SerializeViews), CArchiveException);
}

// The cases share one target, so the zero counts at the end show that no refused load left a
// record behind.
TEST_F(PlanRecordsFile, CountsThatCannotBeRightAreRefusedBeforeAnythingIsRead) {
  struct Case {
    const char* name;
    // A plain function pointer is enough, as the list serializers share this signature.
    void (*list)(PlanFileParts&);
    std::string bytes;
  };
  const Case cases[] = {
      {"negative links", SerializeLinks, ArchiveText("-1")},
      {"links beyond the bytes", SerializeLinks, ArchiveText("3") + std::string(100, '\0')},
      {"tasks beyond the capacity", SerializeTasks, ArchiveText("160001") + std::string(200000, 'x')},
      {"negative tasks", SerializeTasks, ArchiveText("-5")},
      {"assignments beyond the bytes", SerializeAssignments, ArchiveText("2") + std::string(191, '\0')},
      {"huge resources", SerializeResources, ArchiveText("2000000000")},
      {"huge task fields", SerializeTaskFields, ArchiveText("2000000000")},
      {"huge organise fields", SerializeFieldNamesAndOrganise, ArchiveText("99999")},
  };
  for (const Case& c : cases) {
    EXPECT_THROW(target.Load(c.bytes, c.list), CArchiveException) << c.name;
  }
  EXPECT_EQ(target.Doc().GetTaskCount(), 0);
  EXPECT_EQ(target.Doc().GetRecords().GetLinkCount(), 0);
  EXPECT_EQ(target.Doc().GetRecords().GetAssignmentCount(), 0);
  EXPECT_EQ(target.Doc().GetRecords().GetResourceCount(), 0);
}

TEST_F(PlanRecordsFile, TasksStartFromTheDefaultTaskAndShowProgressEvery100) {
  PlanRecords& records = source.Doc().GetRecords();
  for (int i = 0; i < 250; ++i) {
    CTask task = records.GetDefaultTask();
    task.ID = "T" + std::to_string(i);
    task.RemainingDuration = i;
    ASSERT_TRUE(records.AppendTask(task));
  }
  const std::string bytes = source.Store(SerializeTasks);
  EXPECT_EQ(source.StatusTexts(), (std::vector<std::string>{"Saving Tasks : 0", "Saving Tasks : 100",
                                                              "Saving Tasks : 200"}));
  EXPECT_EQ(target.Load(bytes, SerializeTasks), 0u);
  ASSERT_EQ(target.Doc().GetTaskCount(), 250);
  EXPECT_EQ(target.Doc().GetTask(249)->ID, "T249");
  EXPECT_EQ(target.Doc().GetTask(249)->RemainingDuration, 249);
  // Starts at -1 so that a lookup which reported success without setting the index would still
  // fail the next check.
  int index = -1;
  EXPECT_TRUE(target.Doc().LookupTaskIndex("T123", index));
  EXPECT_EQ(index, 123);
  EXPECT_EQ(target.StatusTexts().back(), "Loading Tasks : 200");
}

// Task records kept beside the stream: the stream holds their count alone,
// a load with them takes them as a read would append them (progress and
// the ID index alike) but reads them in place until it writes one, and a
// load without them, or with other ones, is refused and leaves no task
// behind.
TEST_F(PlanRecordsFile, TasksKeptAsideAreTheCountAloneAndLoadAsTheyAre) {
  PlanRecords& records = source.Doc().GetRecords();
  for (int i = 0; i < 250; ++i) {
    CTask task = records.GetDefaultTask();
    task.ID = "T" + std::to_string(i);
    task.Description = std::string(40, static_cast<char>('a' + i % 26));
    task.RemainingDuration = i;
    ASSERT_TRUE(records.AppendTask(task));
  }
  auto aside = std::make_shared<PlanRecords>();
  // Set only around the store: with it in place the records go into aside, and clearing it returns
  // the source to writing tasks into the stream.
  source.Parts().tasksStoredAside = aside.get();
  const std::string bytes = source.Store(SerializeTasks);
  source.Parts().tasksStoredAside = nullptr;
  EXPECT_EQ(bytes, ArchiveText("250"));
  ASSERT_EQ(aside->GetTaskCount(), 250);
  for (int i = 0; i < 250; ++i) {
    // Works on a copy, since the record kept aside names aside as its Document. That one intended
    // difference is evened out before Equals compares the rest.
    CTask kept = *std::as_const(*aside).GetTask(i);
    EXPECT_EQ(kept.Document, aside.get()) << i;
    kept.Document = &records;
    EXPECT_TRUE(kept.Equals(*records.GetTask(i))) << i;
  }
  int keptAt = -1;
  EXPECT_TRUE(std::as_const(*aside).FindTaskIndexById("T200", keptAt));
  EXPECT_EQ(keptAt, 200);

  target.Parts().tasksToLoad = aside.get();
  // The plan goes on reading these records after the load, so it is handed shared ownership beside
  // the raw pointer.
  target.Parts().tasksToLoadKeep = aside;
  EXPECT_EQ(target.Load(bytes, SerializeTasks), 0u);
  PlanRecords& loaded = target.Doc().GetRecords();
  ASSERT_EQ(loaded.GetTaskCount(), 250);
  EXPECT_EQ(loaded.GetSharedTaskChunkCount(), aside->GetTaskChunkCount());
  for (int i = 0; i < 250; ++i) {
    // The const access matters: GetTask on a non-const PlanRecords counts as a write and would
    // copy the chunk, after which the address comparison below could not hold.
    const CTask& task = *std::as_const(loaded).GetTask(i);
    EXPECT_EQ(task.ID, records.GetTask(i)->ID) << i;
    EXPECT_EQ(task.Description, records.GetTask(i)->Description) << i;
    EXPECT_EQ(task.RemainingDuration, i) << i;
    EXPECT_EQ(&task, std::as_const(*aside).GetTask(i)) << i;
  }
  int index = -1;
  EXPECT_TRUE(target.Doc().LookupTaskIndex("T123", index));
  EXPECT_EQ(index, 123);
  EXPECT_EQ(target.StatusTexts().back(), "Loading Tasks : 200");
  // A write takes a copy of the chunk, whose records are the plan's own.
  loaded.GetTask(130)->RemainingDuration = 7;
  EXPECT_EQ(loaded.GetSharedTaskChunkCount(), aside->GetTaskChunkCount() - 1);
  EXPECT_EQ(std::as_const(*aside).GetTask(130)->RemainingDuration, 130);
  // The whole chunk changes owner, not just task 130: tasks 128 to 249 lie in the copied chunk,
  // while 127 is the last of the one before and still belongs to aside.
  for (const int i : {128, 130, 200, 249})
    EXPECT_EQ(std::as_const(loaded).GetTask(i)->Document, &loaded) << i;
  EXPECT_EQ(std::as_const(loaded).GetTask(127)->Document, aside.get());
}

TEST_F(PlanRecordsFile, TasksKeptAsideThatAreNotTheStreamsAreRefused) {
  // Holds three records and is declared outside the loop, so it outlives each harness that points
  // to it.
  PlanRecords aside;
  for (int i = 0; i < 3; ++i) aside.AppendTask(source.Doc().GetRecords().GetDefaultTask());
  struct Case {
    const char* name;
    std::string bytes;
    bool withAside;
  };
  const Case cases[] = {
      {"fewer kept than announced", ArchiveText("4"), true},
      {"more kept than announced", ArchiveText("2"), true},
      {"negative", ArchiveText("-3"), true},
      {"read without the records kept", ArchiveText("3"), false},
  };
  for (const Case& c : cases) {
    // A new target per case ties the zero task count to that case alone.
    PlanFileHarness fresh(context, false);
    fresh.Parts().tasksToLoad = c.withAside ? &aside : nullptr;
    EXPECT_THROW(fresh.Load(c.bytes, SerializeTasks), CArchiveException) << c.name;
    EXPECT_EQ(fresh.Doc().GetTaskCount(), 0) << c.name;
  }
}

}  // namespace

}  // namespace quel
