/*
 * Stores plans through StorePlan or SavePlanFile, loads the bytes back through LoadPlan, and
 * compares bytes, records, messages and what is left in the folder. The fixture keeps a `source`
 * plan to write from and a `target` plan to read into, both on one context with one scripted
 * prompt. Populate fills a plan with linked records and sets a password, so a test that loads such
 * a plan has to script the password before the load. Damaged files are made by cutting or patching
 * the stored bytes in memory, and the saving tests work in a folder that is new for each test.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstddef>
#include <filesystem>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "document/default_cost_resources.h"
#include "document/files/native/native_file_header.h"
#include "document/files/native/native_plan_blocks.h"
#include "document/files/native/native_plan_loader.h"
#include "document/files/native/native_plan_writer.h"
#include "document/files/native/plan_calendars_file.h"
#include "document/files/native/plan_password_block.h"
#include "model/dates/plan_dates.h"
#include "model/dates/plan_number_format.h"
#include "model/fields/task_field_assigned.h"
#include "model/fields/task_fields.h"
#include "model/records/plan_records.h"
#include "platform/files/atomic_file.h"
#include "scheduling/calendars/resource_calendars.h"
#include "tests/support/archive_test_support.h"
#include "tests/document/files/plan_file_test_support.h"
#include "tests/support/child_process.h"
#include "tests/support/scripted_text_prompt.h"

namespace quel {

namespace fs = std::filesystem;

namespace {

// A plan with records of every kind, a calendar exception, a user field, a
// password and a few settings.
void Populate(PlanFileHarness& plan, int taskCount) {
  // The assertions in here end only this function, not the calling test, which then goes on with a
  // half-filled plan after reporting the failure.
  CBrenmoDoc& doc = plan.Doc();
  PlanRecords& records = doc.GetRecords();
  CTaskField field;
  field.LongName = "Site Code";
  field.Type = kFieldTypeText;
  const int fieldId = doc.GetTaskFields().AddUserField(field);
  // The user field values below are tied to the field by this Guid, not by the field's id.
  const std::string guid = doc.GetTaskFields().GetField(fieldId).Guid;

  for (int i = 0; i < taskCount; ++i) {
    CTask task = records.GetDefaultTask();
    task.ID = "T" + std::to_string(i);
    task.Description = "Task " + std::to_string(i);
    task.RemainingDuration = 1 + i % 9;
    // Cycles through -1, 0, 1 and 2: no calendar, then each of the plan's three calendars.
    task.Calendar = i % 4 - 1;
    task.TaskType = i % 10 == 9 ? kTaskFinishMilestone : kTaskNormal;
    // The progress values are kept consistent with each other. Task 3 starts at 103 and finishes
    // at 105; task 9 is a milestone that starts at 109, so it has no finish of its own but is 100
    // percent complete; task 1 has neither start nor finish.
    task.ActualStart = i % 3 == 0 ? 100 + i : 0;
    task.ActualFinish = task.ActualStart > 0 && task.TaskType == kTaskNormal ? task.ActualStart + 2 : 0;
    if (task.TaskType == kTaskFinishMilestone && task.ActualStart > 0) task.PercentComplete = 100.0;
    // The tasks form one chain, and each link takes two records. Task 0 owns record 0, and task i
    // owns record 2i - 1 for its predecessor and 2i for its successor: task 2 has records 3 and 4.
    // These numbers must match the order in which the loop below appends the records.
    task.PredecessorCount = i > 0 ? 1 : 0;
    task.SuccessorCount = i + 1 < taskCount ? 1 : 0;
    task.FirstLink = i == 0 ? 0 : 2 * i - 1;
    if (i % 5 == 0) task.SetUserFieldValue(std::make_unique<CTaskFieldAssigned>(guid, 1, "S" + std::to_string(i)));
    ASSERT_TRUE(records.AppendTask(task));
  }
  for (int i = 0; i + 1 < taskCount; ++i) {
    CLink successor;
    successor.Task = i + 1;
    successor.Kind = kLinkFinishToStart;
    successor.Lag = i % 3;
    // Numbers the records from 1 in the order they are appended: link 0 gives 1 and 2, link 1
    // gives 3 and 4. Loading assigns the same numbers, which lets the tests compare link records
    // directly.
    successor.Reserved28 = 2 * i + 1;
    CLink predecessor = successor;
    predecessor.Task = i;
    predecessor.Reserved28 = 2 * i + 2;
    ASSERT_TRUE(records.AppendLinkRecord(successor));
    ASSERT_TRUE(records.AppendLinkRecord(predecessor));
  }
  // The plan's own resources come first.
  const int firstResource = doc.GetRecords().GetResourceCount();
  for (int r = 0; r < 3; ++r) {
    CResource resource;
    resource.ID = "R" + std::to_string(r);
    resource.Number = r + 1;
    resource.Cost = 10.0 * r;
    resource.SupplyType = kSupplyProfiled;
    resource.Supplies = {{2.0, 50, 0}};
    ASSERT_TRUE(doc.AppendResource(resource));
  }
  for (int a = 0; a < 5; ++a) {
    CAssignment assignment;
    // Counts from the first added resource, past those a new plan already has, so the five
    // assignments go to R0, R1, R2, R0 and R1.
    assignment.Resource = firstResource + a % 3;
    assignment.Amount = a + 0.5;
    assignment.Loading = kLoadingNormal;
    ASSERT_TRUE(doc.AppendAssignment(assignment));
  }
  PlanCalendars& calendars = doc.GetCalendars();
  calendars.ApplyCalendarException(0, calendars.AddCalendarException("Holiday", 200, 202, {0}), true);
  doc.GetSplitTable().AppendSplit(120, 125);
  doc.LinkColours()[7] = MakeRgb(1, 2, 3);
  doc.PlanInfo().Title = "Populated";
  records.GetDefaultTask().ID = "X0100+5";
  records.GetDefaultTask().Description = "Fresh task";
  // Copies the edited default task record into the plan's settings, so it has to follow the edits
  // to the ID and description. A later test checks both places after a load.
  doc.TakeDefaultTaskSettingsFromRecord();
  // With a password set, loading this plan asks for it: TypePassword("secret") has to come before
  // the load.
  plan.Values().password = "secret";
  plan.Values().planExtraText = "extra text";
  plan.Texts().SetPlanData("MODULE", "[A]\r\nB=C");
  // The state a loaded plan has: effective calendars and rolled-up costs.
  RebuildResourceCalendars(records, calendars, nullptr);
}

std::string SavedBytes(const fs::path& file) {
  std::string bytes, error;
  // A failed read is reported but still returns, so a later comparison may fail on empty bytes as
  // well.
  EXPECT_TRUE(ReadWholeFile(file, bytes, error)) << error;
  return bytes;
}

std::int32_t At(const PlanOffsetsTable& offsets, int entry) { return offsets[static_cast<std::size_t>(entry)]; }

std::vector<std::string> FolderEntries(const fs::path& folder) {
  std::vector<std::string> names;
  // The order of a directory listing is unspecified. The tests compare it with a list of one name,
  // where order does not matter and a leftover temporary file would show up.
  for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename().string());
  return names;
}

class NativePlanFile : public ::testing::Test {
 protected:
  NativePlanFile() { context.Context().SetPrompt(prompt); }

  std::string StorePlanBytes(PlanFileHarness& plan) {
    // The archive only collects bytes in memory; the name given to it creates no file.
    CArchive archive = CArchive::ForStoring("test.plan");
    EXPECT_TRUE(StorePlan(archive, plan.Parts()));
    return archive.TakeBuffer();
  }
  // The user's answer to the password prompt of the next load.
  void TypePassword(const std::string& password) { prompt->ScriptText(kTextPromptOk, password); }
  PlanLoadResult LoadPlanBytes(PlanFileHarness& plan, const std::string& bytes, const std::string& name,
                               std::size_t* unread = nullptr) {
    CArchive archive = CArchive::ForLoading(bytes, name);
    archive.SetContext(&context.Context());
    const PlanLoadResult result = LoadPlan(archive, plan.Parts(), host);
    // Taken after the load, while the archive still holds its position. Zero means the loader
    // consumed every byte.
    if (unread != nullptr) *unread = archive.Remaining();
    return result;
  }
  // Loads bytes that hold a good plan: the whole file is read.
  PlanLoadResult ReadPlanBytes(PlanFileHarness& plan, const std::string& bytes) {
    // For plans expected to load. A file that loads but leaves bytes behind also fails here, which
    // catches a reader that stops short of the end.
    std::size_t unread = 0;
    const PlanLoadResult result = LoadPlanBytes(plan, bytes, "test.plan", &unread);
    EXPECT_TRUE(result.loaded) << result.failure;
    EXPECT_EQ(unread, 0u);
    return result;
  }
  // Opens the file on disk as File > Open does and loads it into `target`,
  // typing the plan's password.
  PlanLoadResult LoadSavedFile(const fs::path& file) {
    CFileException openError;
    std::optional<CArchive> archive = CArchive::OpenForLoading(file, openError);
    // An archive that does not open becomes an ordinary failed result, so the caller's check of
    // `loaded` prints a reason. The password is scripted only after opening, so no unused answer
    // stays behind for a later load.
    if (!archive.has_value()) {
      PlanLoadResult unopened;
      unopened.failure = "the saved file does not open";
      return unopened;
    }
    TypePassword("secret");
    return LoadPlan(*archive, target.Parts(), host);
  }
  // A refusal has to be complete: not loaded, marked as failed, and with a text that can be shown.
  static void ExpectRefused(const PlanLoadResult& result, const std::string& what) {
    EXPECT_FALSE(result.loaded) << what;
    EXPECT_TRUE(result.loadFailed) << what;
    EXPECT_FALSE(result.failure.empty()) << what;
  }

  // Declared first, so it is built before the two plans that are given it and outlives them.
  DocumentTestContext context;
  std::shared_ptr<ScriptedTextPrompt> prompt = std::make_shared<ScriptedTextPrompt>();
  PlanLoadHost host;
  PlanFileHarness source{context};
  PlanFileHarness target{context, false};
  // The process id keeps test processes that run at the same time out of each other's folders.
  fs::path folder = fs::path(::testing::TempDir()) / ("plan-file-" + std::to_string(::getpid()));

  void SetUp() override {
    // Clears what an earlier run with the same process id may have left, so the listings start
    // from an empty folder.
    fs::remove_all(folder);
    fs::create_directories(folder);
  }
  void TearDown() override {
    std::error_code ignored;
    // Write access comes back before the removal, since entries cannot be deleted from a folder
    // without it. This matters when the test that locks the folder ends early. The error code
    // overloads keep a failure from throwing during clean-up.
    fs::permissions(folder, fs::perms::owner_all, ignored);
    fs::remove_all(folder, ignored);
  }
};

TEST_F(NativePlanFile, StartsWithThe73ByteHeaderOfAPlan) {
  Populate(source, 20);
  const fs::path file = folder / "Header.plan";
  std::string error;
  ASSERT_TRUE(SavePlanFile(file, source.Parts(), error)) << error;
  const std::string bytes = SavedBytes(file);
  const std::string header = Bytes({0x05, 0x00}) + "QLAW8.00" + Bytes({0x00, 0xE7, 0x03, 0x00, 0x00, 0x05, 0x00}) +
                             ArchiveText("File Header") + ArchiveText("1") + ArchiveText("8") + ArchiveText("5") +
                             ArchiveText("ABCD");
  // Guards the expected value itself: a slip in the list above would otherwise look like a wrong
  // file.
  ASSERT_EQ(header.size(), 73u);
  EXPECT_EQ(bytes.substr(0, 73), header);
}

TEST_F(NativePlanFile, OffsetsTableAt73PointsAtEachPart) {
  Populate(source, 40);
  const std::string bytes = StorePlanBytes(source);
  CArchive raw = CArchive::ForLoading(bytes);
  raw.Seek(73);
  const PlanOffsetsTable offsets = ReadPlanOffsetsTable(raw);
  // The entries must rise strictly, so the parts follow one another in the order of the table. The
  // last entry is no position and is left out; it holds the constant 9.
  for (int i = 1; i < kOffsetUnused; ++i) EXPECT_LT(At(offsets, i - 1), At(offsets, i)) << i;
  EXPECT_EQ(offsets[kOffsetUnused], 9);
  EXPECT_LT(static_cast<std::size_t>(offsets[kOffsetViews]), bytes.size());

  // Each entry is where its part starts: read through the value archive there.
  const auto textAt = [&](int entry) {
    // Each call starts a new archive, so one lookup does not move the position of another.
    CArchive at = CArchive::ForLoading(bytes);
    at.Seek(static_cast<std::size_t>(At(offsets, entry)));
    return at.ReadString();
  };
  EXPECT_EQ(textAt(kOffsetTasks), "40");
  // 40 tasks in a chain have 39 links, and each link is stored as two records, hence 78.
  EXPECT_EQ(textAt(kOffsetLinks), "78");
  EXPECT_EQ(textAt(kOffsetCalendars), "3");
  // The five cost resources of a new plan and the three added.
  EXPECT_EQ(textAt(kOffsetResources), std::to_string(kDefaultCostResourceCount + 3));
  EXPECT_EQ(textAt(kOffsetAssignments), "5");
  // The five page setups every plan keeps for its graph windows.
  EXPECT_EQ(textAt(kOffsetPageSetups), "5");
  EXPECT_EQ(textAt(kOffsetRisks), "0");
  EXPECT_EQ(textAt(kOffsetViews), "0");
  CArchive monitor = CArchive::ForLoading(bytes);
  // This part begins with an array of strings rather than a count text, so it is read differently
  // from the others.
  monitor.Seek(static_cast<std::size_t>(offsets[kOffsetMonitorTable]));
  EXPECT_EQ(monitor.ReadStringArray(), (std::vector<std::string>{"Monitor Table", "0"}));
  // The file ends with the views and their check.
  EXPECT_EQ(bytes.size(), static_cast<std::size_t>(offsets[kOffsetViews]) + ArchiveText("0").size() +
                              ArchiveText("abcdef").size());
}

TEST_F(NativePlanFile, EmptyPlanGoesFromTheTaskCountStraightToTheLinks) {
  const std::string bytes = StorePlanBytes(source);
  CArchive raw = CArchive::ForLoading(bytes);
  raw.Seek(73);
  const PlanOffsetsTable offsets = ReadPlanOffsetsTable(raw);
  // With no tasks, the part is just the count and the check text: 6 + 16 = 22 bytes. Anything else
  // written for an empty plan would move the links and fail here.
  EXPECT_EQ(static_cast<std::size_t>(offsets[kOffsetLinks] - offsets[kOffsetTasks]),
            ArchiveText("0").size() + ArchiveText("abcdef").size());
}

TEST_F(NativePlanFile, PopulatedPlanReadsBackEqualAndWritesTheSameFileAgain) {
  Populate(source, 120);
  const std::string bytes = StorePlanBytes(source);
  TypePassword("secret");
  const PlanLoadResult contents = ReadPlanBytes(target, bytes);
  EXPECT_EQ(contents.formatVersion, 8);
  // The header is read again from a separate archive, because the load has used up its own.
  CArchive raw = CArchive::ForLoading(bytes);
  EXPECT_EQ(ReadFileHeader(raw).documentType, DocTypePlan);
  EXPECT_EQ(contents.secondPassword, "secret");
  EXPECT_EQ(contents.macroCount, 0);
  // Only the password was asked for.
  EXPECT_TRUE(prompt->MessageTexts().empty());
  EXPECT_EQ(prompt->TextRequests().size(), 1u);

  CBrenmoDoc& read = target.Doc();
  CBrenmoDoc& wrote = source.Doc();
  EXPECT_EQ(target.Values().password, "secret");
  EXPECT_EQ(target.Values().planExtraText, "extra text");
  ASSERT_EQ(read.GetTaskCount(), 120);
  for (int i = 0; i < 120; ++i) {
    // Equal but for the store each belongs to.
    CTask task = *read.GetTask(i);
    EXPECT_EQ(task.Document, &read.GetRecords());
    // Only this copy is pointed at the other store, so that Equals can compare the remaining
    // values; the loaded plan keeps its own pointer.
    task.Document = wrote.GetTask(i)->Document;
    EXPECT_TRUE(task.Equals(*wrote.GetTask(i))) << i;
    EXPECT_EQ(read.GetTask(i)->UserFieldValues.size(), wrote.GetTask(i)->UserFieldValues.size()) << i;
  }
  // "7 Day" stands in for no calendar, and the task reads back without one.
  EXPECT_EQ(read.GetTask(0)->Calendar, -1);
  ASSERT_EQ(read.GetRecords().GetLinkCount(), wrote.GetRecords().GetLinkCount());
  for (int i = 0; i < read.GetRecords().GetLinkCount(); ++i) EXPECT_EQ(*read.GetLink(i), *wrote.GetLink(i)) << i;
  ASSERT_EQ(read.GetRecords().GetResourceCount(), kDefaultCostResourceCount + 3);
  for (int r = 0; r < read.GetRecords().GetResourceCount(); ++r) EXPECT_EQ(*read.GetResource(r), *wrote.GetResource(r)) << r;
  EXPECT_EQ(read.GetResource(kDefaultCostResourceCount)->ID, "R0");
  ASSERT_EQ(read.GetRecords().GetAssignmentCount(), 5);
  for (int a = 0; a < 5; ++a) EXPECT_EQ(*read.GetAssignment(a), *wrote.GetAssignment(a));
  const PlanCalendars& calendars = read.GetCalendars();
  ASSERT_EQ(calendars.GetCalendarCount(), 3);
  ASSERT_EQ(calendars.GetCalendar(0)->GetExceptionCount(), 1);
  EXPECT_EQ(calendars.GetCalendar(0)->Exceptions[0].Name, "Holiday");
  for (int c = 0; c < 3; ++c) EXPECT_EQ(*calendars.GetBitmap(c), *wrote.GetCalendars().GetBitmap(c)) << c;
  EXPECT_EQ(read.GetTaskFields().GetCount(), wrote.GetTaskFields().GetCount());
  EXPECT_EQ(read.LinkColours(), wrote.LinkColours());
  EXPECT_EQ(read.RiskPercentiles().entries, wrote.RiskPercentiles().entries);
  EXPECT_EQ(read.RiskPercentiles().groupName, wrote.RiskPercentiles().groupName);
  EXPECT_EQ(target.Texts().GetPlanData("MODULE"), "[A]\r\nB=C");
  EXPECT_EQ(read.PlanInfo().Title, "Populated");
  // Both forms of the default task agree with the file.
  EXPECT_EQ(read.GetRecords().GetDefaultTask().ID, "X0100+5");
  EXPECT_EQ(read.Settings().defaultTask.ID, "X0100+5");
  EXPECT_EQ(read.Settings().defaultTask.IdDigits, 4);
  EXPECT_EQ(read.Settings().defaultTask.Description, "Fresh task");

  // Run-time numbers counted from 1 again give the same link records, so the
  // whole file comes out the same.
  EXPECT_EQ(StorePlanBytes(target), bytes);
}

TEST_F(NativePlanFile, NamedSectionsComeAsThreeInTheirOrder) {
  const std::string bytes = StorePlanBytes(source);
  // The count is searched together with the name behind it, because the text "3" alone may occur
  // earlier in the file. The position found is that of the count.
  const std::size_t count = bytes.find(ArchiveText("3") + ArchiveText("Link Colors"));
  ASSERT_NE(count, std::string::npos);
  const std::size_t exceptions = bytes.find(ArchiveText("Calendar Exceptions"), count);
  const std::size_t percentiles = bytes.find(ArchiveText("Risk Percentiles"), count);
  ASSERT_NE(exceptions, std::string::npos);
  ASSERT_NE(percentiles, std::string::npos);
  EXPECT_LT(exceptions, percentiles);
  // Each name text is followed by its section, element 0 the name again.
  CArchive raw = CArchive::ForLoading(bytes);
  raw.Seek(count);
  EXPECT_EQ(raw.ReadString(), "3");
  EXPECT_EQ(raw.ReadString(), "Link Colors");
  const std::vector<std::string> colours = raw.ReadStringArray();
  // The name and 256 colours make 257 entries, so colour n sits at n + 1 and entry 2 is colour 1.
  ASSERT_EQ(colours.size(), 257u);
  EXPECT_EQ(colours[0], "Link Colors");
  EXPECT_EQ(colours[2], std::to_string(MakeRgb(0, 255, 0)));
  EXPECT_EQ(raw.ReadString(), "Calendar Exceptions");
  const std::vector<std::string> xml = raw.ReadStringArray();
  ASSERT_EQ(xml.size(), 2u);
  EXPECT_TRUE(xml[1].starts_with("<Calendars><Calendar><Name>Standard</Name>")) << xml[1];
  EXPECT_EQ(raw.ReadString(), "Risk Percentiles");
  const std::vector<std::string> percentileSection = raw.ReadStringArray();
  // Three entries come before the percentiles: the name, their count and the group name.
  ASSERT_EQ(percentileSection.size(), 3u + source.Doc().RiskPercentiles().entries.size());
  EXPECT_EQ(percentileSection[1], std::to_string(source.Doc().RiskPercentiles().entries.size()));
  EXPECT_EQ(percentileSection[2], "Risk Outputs");
}

TEST_F(NativePlanFile, PasswordIsCutTo64CharactersAndNotStoredAsPlainText) {
  // 68 characters, of which the first 64 are kept. Typing those 64 must open the plan, so the cut
  // text is what the prompt's answer is compared with.
  const std::string longPassword = std::string(64, 'p') + "TAIL";
  source.Values().password = longPassword;
  const std::string bytes = StorePlanBytes(source);
  // Skips the four bytes of the text's prefix and looks for the next 20, ten letters in UTF-16, so
  // even part of the plain password would be found.
  EXPECT_EQ(bytes.find(ArchiveText(longPassword).substr(4, 20)), std::string::npos);
  TypePassword(std::string(64, 'p'));
  const PlanLoadResult contents = ReadPlanBytes(target, bytes);
  EXPECT_EQ(target.Values().password, std::string(64, 'p'));
  EXPECT_EQ(contents.secondPassword, std::string(64, 'p'));

  // An empty password still fills a block of the full size, and not with zeros, yet it reads back
  // as empty.
  EXPECT_EQ(ReadPasswordBlock(BuildPasswordBlock("")), "");
  EXPECT_EQ(BuildPasswordBlock("").size(), kPasswordBlockBytes);
  EXPECT_NE(BuildPasswordBlock(""), std::string(kPasswordBlockBytes, '\0'));
  EXPECT_EQ(ReadPasswordBlock(BuildPasswordBlock("P\xC3\xA4ss \xF0\x9F\x94\x91")), "P\xC3\xA4ss \xF0\x9F\x94\x91");
  // A surrogate pair that would be cut in half is left out whole.
  const std::string emoji = "\xF0\x9F\x94\x91";
  // The emoji needs two UTF-16 units, so 63 letters and the emoji would take 65 units where 64
  // fit. Keeping half of the pair would not read back as valid text.
  EXPECT_EQ(ReadPasswordBlock(BuildPasswordBlock(std::string(63, 'a') + emoji)), std::string(63, 'a'));
  // A block of the wrong size gives an empty password instead of an exception.
  EXPECT_EQ(ReadPasswordBlock("short"), "");
}

TEST_F(NativePlanFile, SavingShowsProgressEveryHundredTasksThenReady) {
  Populate(source, 250);
  StorePlanBytes(source);
  std::vector<std::string> taskTexts;
  for (const std::string& text : source.StatusTexts())
    if (text.starts_with("Saving Tasks")) taskTexts.push_back(text);
  // 250 tasks are announced at 0, 100 and 200; the final 50 bring no further text of their own.
  EXPECT_EQ(taskTexts, (std::vector<std::string>{"Saving Tasks : 0", "Saving Tasks : 100", "Saving Tasks : 200"}));
  EXPECT_EQ(source.StatusTexts().back(), "Ready");
}

TEST_F(NativePlanFile, NumbersAreWrittenWithThePointAndThePlansSeparatorsComeBack) {
  // The settings are edited in a copy and handed back, and the separators are then checked, after
  // which the plan counts as regional.
  PlanNumberSettings numbers = source.Doc().GetNumberFormat().Settings();
  numbers.decimalSymbol = ",";
  numbers.thousandsSeparator = ".";
  source.Doc().GetNumberFormat().SetSettings(numbers);
  source.Doc().GetNumberFormat().CheckNumberSeparators();
  source.Doc().GetDates().Settings().m_dHoursPerDay = 7.5;
  const std::string bytes = StorePlanBytes(source);
  // The plan shows a comma, but the file must hold a point, or it could not be read under other
  // separators. The next check shows that storing puts the plan's own separators back.
  EXPECT_NE(bytes.find(ArchiveText("7.500000")), std::string::npos);
  EXPECT_TRUE(source.Doc().GetNumberFormat().IsRegional());
  ReadPlanBytes(target, bytes);
  EXPECT_TRUE(target.Doc().GetNumberFormat().IsRegional());
  EXPECT_EQ(target.Doc().GetDates().Settings().m_dHoursPerDay, 7.5);
}

TEST_F(NativePlanFile, SaveReplacesTheFileWholeAndReadsBack) {
  Populate(source, 30);
  const fs::path file = folder / "Bridge.plan";
  std::string error;
  ASSERT_TRUE(SavePlanFile(file, source.Parts(), error)) << error;
  // The one entry shows that saving leaves no helper file beside the plan; the same is checked
  // after replacing it.
  EXPECT_EQ(FolderEntries(folder), (std::vector<std::string>{"Bridge.plan"}));
  const std::string first = SavedBytes(file);
  // The file and the stored buffer were made under different names, so their equality also shows
  // that the name does not get into the plan's bytes.
  EXPECT_EQ(first, StorePlanBytes(source));

  const PlanLoadResult read = LoadSavedFile(file);
  ASSERT_TRUE(read.loaded) << read.failure;
  EXPECT_EQ(target.Doc().GetTaskCount(), 30);

  source.Doc().PlanInfo().Title = "Second save";
  ASSERT_TRUE(SavePlanFile(file, source.Parts(), error)) << error;
  EXPECT_NE(SavedBytes(file), first);
  EXPECT_EQ(FolderEntries(folder), (std::vector<std::string>{"Bridge.plan"}));
}

// A plan of megabytes is written from its buffer straight to the disk: the
// file is still every byte the plan lays out, and it reads back whole.
TEST_F(NativePlanFile, AMegabytesPlanSavesTheBytesItLaysOut) {
  constexpr int kMegabytesPlanTasks = 3000;
  Populate(source, kMegabytesPlanTasks);
  const fs::path file = folder / "Large.plan";
  std::string error;
  // An older and much shorter file is put there first, so the save has to replace a file and not
  // just create one.
  ASSERT_TRUE(WriteFileAtomically(file, "the old plan", error)) << error;
  ASSERT_TRUE(SavePlanFile(file, source.Parts(), error)) << error;
  const std::string saved = SavedBytes(file);
  const std::string laidOut = StorePlanBytes(source);
  // Makes sure that the plan really is over one megabyte; with a smaller one the test would pass
  // without covering the case it is for.
  ASSERT_GT(saved.size(), std::size_t{1} << 20);
  ASSERT_EQ(saved.size(), laidOut.size());
  // Compared as a plain condition, because EXPECT_EQ would print megabytes of binary text on a
  // difference.
  EXPECT_TRUE(saved == laidOut);
  EXPECT_EQ(FolderEntries(folder), (std::vector<std::string>{"Large.plan"}));

  const PlanLoadResult read = LoadSavedFile(file);
  ASSERT_TRUE(read.loaded) << read.failure;
  EXPECT_EQ(target.Doc().GetTaskCount(), kMegabytesPlanTasks);
  EXPECT_EQ(target.Doc().GetTask(kMegabytesPlanTasks - 1)->ID, "T2999");
}

TEST_F(NativePlanFile, AFailedSaveLeavesTheOldFileAsItWas) {
  Populate(source, 30);
  const fs::path file = folder / "Bridge.plan";
  std::string error;
  ASSERT_TRUE(SavePlanFile(file, source.Parts(), error)) << error;
  const std::string good = SavedBytes(file);

  // Writing fails half-way through the calendars.
  source.Doc().PlanInfo().Title = "never saved";
  // The status callback runs in the middle of writing, which makes it a handy place to raise an
  // error after part of the plan has been laid out.
  source.Parts().statusText = [](const std::string& text) {
    if (text == "Saving Calendar : 1")
      throw CArchiveException(CArchiveException::genericException, "Bridge.plan", "disk full");
  };
  EXPECT_FALSE(SavePlanFile(file, source.Parts(), error));
  // The exception does not leave SavePlanFile: it returns false, and the text of the exception
  // becomes the error.
  EXPECT_EQ(error, "disk full");
  EXPECT_EQ(SavedBytes(file), good);
  EXPECT_EQ(FolderEntries(folder), (std::vector<std::string>{"Bridge.plan"}));
  // The plan's own separators are back in force after the failure.
  EXPECT_EQ(source.Doc().GetNumberFormat().IsRegional(), false);

  // A merged sub-plan being written back has no plan file form: refused.
  source.Parts().statusText = nullptr;
  // Any target from 0 up marks the plan as one being written back, and -1, set again below, means
  // none. The status callback is cleared first, so that its exception cannot be the cause of this
  // refusal.
  source.Parts().demergeTarget = 0;
  EXPECT_FALSE(SavePlanFile(file, source.Parts(), error));
  EXPECT_NE(error.find("Bridge.plan"), std::string::npos) << error;
  EXPECT_EQ(SavedBytes(file), good);

  // A folder that does not exist.
  source.Parts().demergeTarget = -1;
  EXPECT_FALSE(SavePlanFile(folder / "missing" / "x.plan", source.Parts(), error));
  EXPECT_NE(error.find("x.plan"), std::string::npos) << error;
  // Saving does not create a missing folder on the way.
  EXPECT_FALSE(fs::exists(folder / "missing"));
}

// Checked in a child without root's rights, which would write anyway.
TEST_F(NativePlanFile, AFolderWithoutWriteAccessKeepsTheOldFile) {
  const fs::path file = folder / "Locked.plan";
  std::string error;
  ASSERT_TRUE(SavePlanFile(file, source.Parts(), error)) << error;
  const std::string good = SavedBytes(file);
  // Write access is taken from the folder, not from the file. Creating or renaming a file in it
  // then fails, while the old file stays readable for the comparison below.
  fs::permissions(folder, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                              fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec);
  source.Doc().PlanInfo().Title = "changed";
  // The exit code says which step failed: 2 if root's rights could not be given up, 3 if the save
  // succeeded although it must not, 4 if the error does not name the file, and 0 if all went as
  // expected.
  const int code = quel::RunInChild([&] {
    if (!quel::GiveUpRootRights()) return 2;
    std::string childError;
    if (SavePlanFile(file, source.Parts(), childError)) return 3;
    return childError.find("Locked.plan") != std::string::npos ? 0 : 4;
  });
  fs::permissions(folder, fs::perms::owner_all);
  EXPECT_EQ(code, 0);
  EXPECT_EQ(SavedBytes(file), good);
  EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator()), 1);
}

TEST_F(NativePlanFile, ReaderRefusesOtherFilesAndStreamsThatEndEarly) {
  Populate(source, 10);
  const std::string bytes = StorePlanBytes(source);

  std::string sortFile = bytes;
  sortFile.replace(61, 6, ArchiveText("3"));
  ExpectRefused(LoadPlanBytes(target, sortFile, "test.plan"), "another kind of file");

  // The cuts fall in the fixed header bytes, in the offsets table that starts at 73, further in,
  // half-way through, and just before the last byte.
  for (const std::size_t cut : {std::size_t{10}, std::size_t{80}, std::size_t{400}, bytes.size() / 2,
                                bytes.size() - 1}) {
    // Each cut gets a new plan, so nothing read from an earlier one can influence the result.
    PlanFileHarness plan(context, false);
    TypePassword("secret");
    const PlanLoadResult result = LoadPlanBytes(plan, bytes.substr(0, cut), "cut.plan");
    ExpectRefused(result, "cut at " + std::to_string(cut));
    // Refused for the missing bytes, not at the password prompt.
    EXPECT_EQ(result.failure.find("password"), std::string::npos) << result.failure;
  }
}

TEST_F(NativePlanFile, WrongCheckMarkerIsReportedOnceAndReadingGoesOn) {
  Populate(source, 10);
  std::string bytes = StorePlanBytes(source);
  const std::string marker = ArchiveText("abcdef");
  // The search starts behind the 73 header bytes and the 40 of the offsets table, and the next
  // assertion demands that the first marker stands right there, at 113.
  const std::size_t first = bytes.find(marker, 73 + 40);
  ASSERT_EQ(first, 113u);
  // The replacement has the same length, so the positions in the offsets table stay correct and
  // the marker is the only thing wrong.
  bytes.replace(first, marker.size(), ArchiveText("abcdeg"));
  TypePassword("secret");
  // A wrong marker is no reason to refuse the plan: this helper requires that it loads and that no
  // byte is left unread.
  ReadPlanBytes(target, bytes);
  EXPECT_EQ(prompt->MessageTexts(),
            (std::vector<std::string>{"Check failed whilst loading in file plan file, line 3"}));
  EXPECT_EQ(target.Doc().GetTaskCount(), 10);
}

TEST_F(NativePlanFile, ARefusedExceptionsTextIsReportedWithTheFileNameAndTheReason) {
  Populate(source, 10);
  std::string bytes = StorePlanBytes(source);
  // Builds the text from the same calendars that were stored, which gives the exact bytes to look
  // for in the file.
  const std::string xml = BuildCalendarExceptionsXml(source.Doc().GetCalendars());
  const std::size_t at = bytes.find(ArchiveText(xml));
  ASSERT_NE(at, std::string::npos);
  // An attribute without a value is not well-formed XML, so the parser has to refuse the text
  // while the archive string around it stays readable.
  bytes.replace(at, ArchiveText(xml).size(), ArchiveText("<Calendars><Calendar b>x</Calendar></Calendars>"));
  TypePassword("secret");
  ReadPlanBytes(target, bytes);
  const std::vector<std::string> messages = prompt->MessageTexts();
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_TRUE(messages[0].starts_with("The document failed to load for the following reasons.")) << messages[0];
  EXPECT_NE(messages[0].find("Document URL: test.plan"), std::string::npos) << messages[0];
  EXPECT_NE(messages[0].find("Source Text: <Calendars><Calendar b>"), std::string::npos) << messages[0];
  // Just the exceptions are lost: the holiday is missing, while the tasks arrive in full.
  EXPECT_EQ(target.Doc().GetCalendars().GetCalendar(0)->GetExceptionCount(), 0);
  EXPECT_EQ(target.Doc().GetTaskCount(), 10);
}

TEST_F(NativePlanFile, OlderFilesWithAnEmbeddedMacroSkipIt) {
  std::string bytes = StorePlanBytes(source);
  source.Values().planExtraText = "extra text";
  bytes = StorePlanBytes(source);
  // The macro count stands directly before the extra text. Searching for both together finds this
  // "0" and not one of the many others.
  const std::string marker = ArchiveText("0") + ArchiveText("extra text");
  const std::size_t at = bytes.find(marker);
  ASSERT_NE(at, std::string::npos);
  // A macro block: a wide-marked length of 3, then three bytes.
  bytes.replace(at, marker.size(), ArchiveText("1") + Bytes({0xFF, 0xFE, 0xFF, 0x03, 0x01, 0x02, 0x03}));
  // The patch removed the extra text along with the count, so the load has nothing to put here and
  // must leave the present value alone.
  target.Values().planExtraText = "kept";
  const PlanLoadResult contents = ReadPlanBytes(target, bytes);
  EXPECT_EQ(contents.macroCount, 1);
  EXPECT_EQ(target.Values().planExtraText, "kept");
  EXPECT_EQ(target.Doc().GetCalendars().GetCalendarCount(), 3);

  // Announces nine bytes but holds one: skipping must stop with an exception at the end of the
  // data and not run past it.
  CArchive tooLong = CArchive::ForLoading(Bytes({0x09, 0x01}));
  EXPECT_THROW(SkipMacroBlock(tooLong), CArchiveException);
}

}  // namespace

}  // namespace quel
