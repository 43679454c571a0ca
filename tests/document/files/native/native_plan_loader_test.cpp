/*
 * Stores plans as native file bytes, loads them back and checks the records, the load result, the
 * steps called on the host and the messages shown. Some tests change the plan before it is stored,
 * others patch or cut the finished bytes, and a few go through real files with OpenPlanFile. The
 * fixture's context, prompt and recording host are shared by all loads of a test, and their logs
 * pile up. Loops that compare these logs therefore start each round with a new prompt or with the
 * calls cleared. Answers must be scripted before the load that asks for them.
 */
#include "document/files/native/native_plan_loader.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/program_version.h"
#include "document/default_cost_resources.h"
#include "document/files/native/native_plan_blocks.h"
#include "document/files/plan_file_open.h"
#include "document/files/native/plan_password_block.h"
#include "document/files/plan_passwords.h"
#include "document/monitor_filters.h"
#include "model/dates/plan_dates.h"
#include "model/dates/plan_number_format.h"
#include "model/fields/task_field_ids.h"
#include "model/fields/task_fields.h"
#include "model/records/plan_records.h"
#include "model/summaries/monitor_tasks.h"
#include "platform/files/atomic_file.h"
#include "scheduling/calendars/plan_calendars.h"
#include "tests/support/archive_test_support.h"
#include "tests/document/files/plan_load_test_support.h"
#include "tests/support/scripted_text_prompt.h"

namespace quel {

namespace fs = std::filesystem;

namespace {

// The tests compare these texts letter by letter, some of them as the start of a longer message.
// The line break at the end of kNotPlan counts too: with NamingTheFile, three breaks in a row
// stand before the file name.
constexpr const char* kNotValidMessage = "This file is not a valid Varendel Risk Analysis file.";
constexpr const char* kNotPlan = "This file is not a Varendel Risk Analysis plan file.\n";
constexpr const char* kReadOnlyMessage =
    "This plan has been opened as read-only\n\nYou may modify this plan but not save changes.\n\nNote: You can enter "
    "a valid password after the plan is opened to enable the plan to be saved.";
constexpr const char* kAborted = "Open password protected plan aborted or incorrect password.";

// A refusal's failure text: the message shown, then the file it refused.
std::string NamingTheFile(const std::string& message) { return message + "\n\nFile: test.plan"; }

// The header of a native file with the given format version and type.
std::string Header(const std::string& version, const std::string& type) {
  // Version and type are texts, so a test can also write values no real plan has, such as "-1".
  // Callers add the rest of a stored plan behind it, taken from byte 73 on.
  return Bytes({0x05, 0x00}) + "QLAW8.00" + Bytes({0x00, 0xE7, 0x03, 0x00, 0x00}) +
         ArchiveList({"File Header", "1", version, type, "ABCD"});
}

// Takes the bytes by value, so the caller's copy stays intact and can be patched again for the
// next case.
std::string Replaced(std::string bytes, const std::string& from, const std::string& to) {
  const std::size_t at = bytes.find(from);
  EXPECT_NE(at, std::string::npos) << "not found";
  // The text must occur exactly once, or the patch could hit another field that happens to hold
  // the same bytes. When it is not found, both searches give npos, so only the check above fails
  // and the bytes come back unchanged.
  EXPECT_EQ(at, bytes.rfind(from)) << "found twice";
  if (at != std::string::npos) bytes.replace(at, from.size(), to);
  return bytes;
}

// Where the second password block starts: after the header, the offsets
// table, a check marker and the first block.
std::size_t SecondPasswordBlock() { return 73 + 40 + ArchiveText("abcdef").size() + kPasswordBlockBytes; }

// Loads go from the source harness to bytes and from there into a fresh plan, so source can be
// compared with the result afterwards.
class PlanLoader : public ::testing::Test {
 protected:
  // The prompt is declared further down, but members are built before this body runs, so it exists
  // by now.
  PlanLoader() { context.Context().SetPrompt(prompt); }

  // Each call uses the same host, so host.calls also holds the steps of earlier loads until a test
  // clears it.
  LoadedPlan Load(const std::string& bytes) { return LoadPlanBytes(context, bytes, host); }

  DocumentTestContext context;
  // The context is given this prompt too. A test that wants a new one must replace the member and
  // call SetPrompt again, or it would read the log of a prompt no longer in use.
  std::shared_ptr<ScriptedTextPrompt> prompt = std::make_shared<ScriptedTextPrompt>();
  // Built from context, which must therefore stay declared above it.
  PlanFileHarness source{context};
  RecordingLoadHost host;
};

TEST_F(PlanLoader, APopulatedPlanComesBackWithEqualRecords) {
  PopulatePlan(source, 60);
  const LoadedPlan loaded = Load(StorePlanBytes(source));
  ASSERT_TRUE(loaded.result.loaded) << loaded.result.failure;
  EXPECT_FALSE(loaded.result.loadFailed);
  EXPECT_TRUE(loaded.result.savePermitted);
  EXPECT_EQ(loaded.result.formatVersion, 8);
  // Nothing is left over: the loader consumed the bytes exactly to their end.
  EXPECT_EQ(loaded.remaining, 0u);
  EXPECT_TRUE(prompt->Log().empty());

  CBrenmoDoc& read = loaded.plan->Doc();
  CBrenmoDoc& wrote = source.Doc();
  // The counts are asserted before each loop, because the loops follow the record pointers of both
  // plans without a null check.
  ASSERT_EQ(read.GetTaskCount(), 60);
  for (int i = 0; i < 60; ++i) {
    CTask task = *read.GetTask(i);
    // The two tasks belong to different documents. The member is levelled on a copy, so Equals
    // compares the rest and the loaded plan is not touched.
    task.Document = wrote.GetTask(i)->Document;
    EXPECT_TRUE(task.Equals(*wrote.GetTask(i))) << i;
  }
  ASSERT_EQ(read.GetRecords().GetLinkCount(), wrote.GetRecords().GetLinkCount());
  for (int i = 0; i < read.GetRecords().GetLinkCount(); ++i) EXPECT_EQ(*read.GetLink(i), *wrote.GetLink(i)) << i;
  // The new plan's five cost resources, then the populated four.
  ASSERT_EQ(read.GetRecords().GetResourceCount(), kDefaultCostResourceCount + 4);
  for (int r = 0; r < read.GetRecords().GetResourceCount(); ++r) EXPECT_EQ(*read.GetResource(r), *wrote.GetResource(r)) << r;
  ASSERT_EQ(read.GetRecords().GetAssignmentCount(), 4);
  for (int a = 0; a < 4; ++a) EXPECT_EQ(*read.GetAssignment(a), *wrote.GetAssignment(a)) << a;
  // The crew's calendar, at index 999, is not part of this count, which is why it is compared
  // separately below.
  ASSERT_EQ(read.GetCalendars().GetCalendarCount(), 3);
  for (int c = 0; c < 3; ++c) EXPECT_EQ(*read.GetCalendars().GetBitmap(c), *wrote.GetCalendars().GetBitmap(c));
  EXPECT_EQ(read.GetSplitTable().GetSplitCount(), 1);
  EXPECT_EQ(read.PlanInfo().Title, "Populated");
  EXPECT_EQ(loaded.plan->Values().planExtraText, "extra text");
  EXPECT_EQ(read.LinkColours(), wrote.LinkColours());
  // The crew's temporary calendar was derived again.
  const int crew = read.FindResourceById("CREW");
  ASSERT_EQ(crew, wrote.FindResourceById("CREW"));
  // The index is the same as in the source, and the next check makes sure the bitmap behind it is
  // equal as well.
  EXPECT_EQ(read.GetResource(crew)->WorkCalendar, 999);
  EXPECT_EQ(*read.GetCalendars().GetBitmap(999), *wrote.GetCalendars().GetBitmap(999));
  EXPECT_DOUBLE_EQ(read.GetResource(crew)->UnitCost, 2 * 20.0);
}

TEST_F(PlanLoader, TheDocumentStepsComeInTheirOrder) {
  PopulatePlan(source, 5);
  const LoadedPlan loaded = Load(StorePlanBytes(source));
  ASSERT_TRUE(loaded.result.loaded);
  // The whole list is compared, so an extra, missing or moved step fails. The analysis has to run
  // between the two ViewsLoading calls, and the plan view is activated only after loading has been
  // switched off.
  EXPECT_EQ(host.calls, (std::vector<std::string>{"UpdateRiskCache", "UpdateProfilesInUseFlag",
                                                   "AfterResourceCalendarsRebuilt", "AfterPlanRead",
                                                   "ViewsLoading on", "RunTimeAnalysisAndUpdateViews",
                                                   "ViewsLoading off", "ActivatePlanView"}));
  // The plan's own separators are in force again.
  EXPECT_EQ(loaded.plan->Doc().GetNumberFormat().IsRegional(), source.Doc().GetNumberFormat().IsRegional());
}

TEST_F(PlanLoader, AFailedTimeAnalysisStillOpensThePlan) {
  // Makes the host's analysis step fail; the error is kept in the context while the load itself
  // still counts as done.
  host.analysisFails = true;
  const LoadedPlan loaded = Load(StorePlanBytes(source));
  EXPECT_TRUE(loaded.result.loaded);
  EXPECT_EQ(context.Context().m_strLastError, "analysis failed");
  // The steps after the failed analysis still run, up to the last one.
  EXPECT_EQ(host.calls.back(), "ActivatePlanView");
}

TEST_F(PlanLoader, SavedWithAPasswordAndOpenedReadOnlySaveIsRefused) {
  PopulatePlan(source, 30);
  source.Values().password = "secret";
  // This permission makes the prompt offer the read-only button. In
  // PasswordAnswersDecideTheOpening it is not set, and the same answer is refused there.
  source.Values().readOnlyPermission = 1;
  // The process number keeps test processes running at the same time out of each other's folder.
  const fs::path folder = fs::path(::testing::TempDir()) / ("loader-" + std::to_string(::getpid()));
  fs::create_directories(folder);
  const fs::path file = folder / "Protected.plan";
  std::string error;
  ASSERT_TRUE(SavePlanFile(file, source.Parts(), error)) << error;

  prompt->ScriptText(kPasswordOpenReadOnly);
  OpenedPlan opened = OpenPlanFile(context.Context(), file);
  ASSERT_NE(opened.document, nullptr) << opened.result.failure;
  // Opening read-only takes away only the permission to save: the load did not fail, the plan
  // counts as unmodified and all its tasks are there.
  EXPECT_FALSE(opened.document->IsSavePermitted());
  EXPECT_FALSE(opened.document->IsLoadFailed());
  EXPECT_FALSE(opened.document->IsModified());
  EXPECT_EQ(opened.document->GetTaskCount(), 30);
  // The stored password is kept although the user did not enter it.
  EXPECT_EQ(opened.companion->values.password, "secret");
  EXPECT_EQ(prompt->MessageTexts(), (std::vector<std::string>{kReadOnlyMessage}));
  ASSERT_EQ(prompt->TextRequests().size(), 1u);
  EXPECT_EQ(prompt->TextRequests()[0].extraButtonText, "Open Read Only");

  // The right password opens it for saving.
  prompt->ScriptText(kTextPromptOk, "secret");
  // The file was not changed by the read-only opening, so the same bytes now give a plan that may
  // be saved.
  OpenedPlan again = OpenPlanFile(context.Context(), file);
  ASSERT_NE(again.document, nullptr);
  EXPECT_TRUE(again.document->IsSavePermitted());
  fs::remove_all(folder);
}

TEST_F(PlanLoader, PasswordAnswersDecideTheOpening) {
  PopulatePlan(source, 3);
  source.Values().password = "secret";
  std::string bytes = StorePlanBytes(source);
  // Proves that the computed position really is the second block before it is overwritten. A plan
  // stored with one password carries it in this block too.
  ASSERT_EQ(bytes.substr(SecondPasswordBlock(), kPasswordBlockBytes), BuildPasswordBlock("secret"));
  // The new block is as long as the old one, so nothing behind it moves.
  bytes.replace(SecondPasswordBlock(), kPasswordBlockBytes, BuildPasswordBlock("second"));

  struct Case {
    const char* name;
    // Result code and entered text for each request, used up in this order.
    std::vector<std::pair<int, std::string>> answers;
    bool loaded;
    bool savePermitted;
    std::vector<std::string> messages;
  };
  // In the last case a fourth request gets the right password and the plan is still refused: three
  // wrong answers have decided the matter. The ScriptsUsedUp check shows that the fourth answer
  // was really taken.
  const std::vector<Case> cases = {
      {"plan password", {{kTextPromptOk, "secret"}}, true, true, {}},
      {"second password", {{kTextPromptOk, "second"}}, true, true, {}},
      {"wrong then right", {{kTextPromptOk, "x"}, {kTextPromptOk, "secret"}}, true, true, {"Incorrect password."}},
      {"cancel", {{kTextPromptCancel, ""}}, false, true, {kAborted}},
      {"read only not offered", {{kPasswordOpenReadOnly, ""}}, false, true, {kAborted}},
      {"three wrong then OK",
       {{kTextPromptOk, "a"}, {kTextPromptOk, "b"}, {kTextPromptOk, "c"}, {kTextPromptOk, "secret"}},
       false,
       true,
       {"Incorrect password.", "Incorrect password.", "Incorrect password.", kAborted}},
  };
  for (const Case& c : cases) {
    // A new prompt for each case, so neither messages nor unused answers carry over.
    prompt = std::make_shared<ScriptedTextPrompt>();
    context.Context().SetPrompt(prompt);
    for (const auto& [result, text] : c.answers) prompt->ScriptText(result, text);
    const LoadedPlan loaded = Load(bytes);
    EXPECT_EQ(loaded.result.loaded, c.loaded) << c.name;
    EXPECT_EQ(loaded.result.loadFailed, !c.loaded) << c.name;
    // Stays true for refused openings as well; only the read-only choice takes the permission
    // away.
    EXPECT_EQ(loaded.result.savePermitted, c.savePermitted) << c.name;
    EXPECT_EQ(prompt->MessageTexts(), c.messages) << c.name;
    EXPECT_TRUE(prompt->ScriptsUsedUp()) << c.name;
    // Reported even when the opening is refused, so it has to be read before the password request
    // decides.
    EXPECT_EQ(loaded.result.secondPassword, "second") << c.name;
    if (!c.loaded) {
      // Nothing after the settings was read, and the rest was passed over.
      EXPECT_EQ(loaded.plan->Doc().GetTaskCount(), 0) << c.name;
      EXPECT_EQ(loaded.remaining, 0u) << c.name;
      EXPECT_EQ(loaded.result.failure, NamingTheFile(kAborted)) << c.name;
    }
  }
}

TEST_F(PlanLoader, APlanWithoutPasswordAsksNothingAndNoUserMeansCancel) {
  // If the loader did ask, this answer would be accepted and the load would still succeed, so the
  // empty request list below is the real check.
  prompt->ScriptText(kTextPromptOk, "never asked");
  EXPECT_TRUE(Load(StorePlanBytes(source)).result.loaded);
  EXPECT_TRUE(prompt->TextRequests().empty());

  // Headless: the password request takes its default, cancel.
  source.Values().password = "secret";
  const std::string bytes = StorePlanBytes(source);
  context.Context().SetPrompt(std::make_shared<ScriptedPrompt>());
  const LoadedPlan loaded = Load(bytes);
  EXPECT_FALSE(loaded.result.loaded);
  EXPECT_EQ(loaded.result.failure, NamingTheFile(kAborted));
}

TEST_F(PlanLoader, VersionsOtherThanEightAreDispatchedOrRefused) {
  const std::string plan = StorePlanBytes(source);
  // The part behind the header, reused under other headers so that only version and type differ
  // from a good plan.
  const std::string body = plan.substr(73);
  struct Case {
    const char* name;
    std::string bytes;
    bool loaded;
    std::string message;
    // Stays empty for refused files, which must not reach any step of the host.
    std::vector<std::string> calls;
  };
  // These two start with a program text and have no "File Header" list. The version has to come
  // from that text: 4.00 is treated as version 0 and 7.10 as version 7.
  const std::string version0 = Bytes({0x05, 0x00}) + "QLAW4.00" + Bytes({0x00, 0x02, 0x00, 0x00, 0x00}) + body;
  const std::string version7 = Bytes({0x05, 0x00}) + "QLAW7.10" + Bytes({0x00, 0x02, 0x00, 0x00, 0x00}) + body;
  const std::vector<Case> cases = {
      {"version 0", version0, false, kNotValidMessage, {}},
      {"version 6", Header("6", "5") + body, false, kNotValidMessage, {}},
      {"version 7", version7, true, "", {"LoadVersion7 at 11"}},
      {"version 9", Header("9", "5") + body, false,
       "This plan was saved by a newer version of Varendel Risk Analysis and cannot be opened by this version.", {}},
      {"calendar file", Header("8", "1") + body, false, kNotPlan, {}},
      {"header not valid", Header("-1", "5") + body, false, kNotValidMessage, {}},
      {"text file", "Task list\r\nT1, T2, T3\r\n", false, kNotPlan, {}},
      {"empty file", "", false, kNotPlan, {}},
  };
  for (const Case& c : cases) {
    prompt = std::make_shared<ScriptedTextPrompt>();
    context.Context().SetPrompt(prompt);
    // The host is shared by the cases, so calls of the one before would spoil the comparison.
    host.calls.clear();
    const LoadedPlan loaded = Load(c.bytes);
    EXPECT_EQ(loaded.result.loaded, c.loaded) << c.name;
    EXPECT_EQ(loaded.result.loadFailed, !c.loaded) << c.name;
    EXPECT_EQ(host.calls, c.calls) << c.name;
    if (!c.loaded) {
      EXPECT_EQ(prompt->MessageTexts(), (std::vector<std::string>{c.message})) << c.name;
      EXPECT_EQ(loaded.result.failure, NamingTheFile(c.message)) << c.name;
      // A refusal over the header comes before anything of the body is read, so not even the
      // calendars are filled.
      EXPECT_EQ(loaded.plan->Doc().GetCalendars().GetCalendarCount(), 0) << c.name;
    }
  }
  // Without a version-7 reader such a plan is refused as not valid.
  PlanLoadHost plain;
  prompt = std::make_shared<ScriptedTextPrompt>();
  context.Context().SetPrompt(prompt);
  // The same bytes loaded above, because RecordingLoadHost accepts version 7. The plain host does
  // not take it over, so the outcome depends on the host and not on the file.
  const LoadedPlan refused = LoadPlanBytes(context, version7, plain);
  EXPECT_FALSE(refused.result.loaded);
  EXPECT_EQ(prompt->MessageTexts(), (std::vector<std::string>{kNotValidMessage}));
}

TEST_F(PlanLoader, AnEmbeddedMacroIsAnnouncedAndSkipped) {
  source.Values().planExtraText = "extra";
  std::string bytes = StorePlanBytes(source);
  // Count and extra text are searched for together, since an archived "0" alone would occur many
  // times and Replaced accepts a single hit only.
  bytes = Replaced(bytes, ArchiveText("0") + ArchiveText("extra"),
                   ArchiveText("2") + Bytes({0xFF, 0xFE, 0xFF, 0x04, 0x01, 0x02, 0x03, 0x04}));
  const LoadedPlan loaded = Load(bytes);
  ASSERT_TRUE(loaded.result.loaded) << loaded.result.failure;
  EXPECT_EQ(loaded.result.macroCount, 2);
  // The plan extra text keeps its value.
  EXPECT_EQ(loaded.plan->Values().planExtraText, "");
  // One message announces both macros; it is not repeated for each.
  ASSERT_EQ(prompt->MessageTexts().size(), 1u);
  EXPECT_TRUE(prompt->MessageTexts()[0].starts_with("This plan contains an embedded macro."));
}

TEST_F(PlanLoader, MonitorDatesAndActualFinishesWithoutStartAreSetRight) {
  PlanRecords& records = source.Doc().GetRecords();
  CTask monitor = records.GetDefaultTask();
  monitor.ID = "M";
  monitor.TaskType = kTaskMonitor;
  // Three of the six dates get different values and the others keep their defaults, yet all six
  // must read as 1 afterwards.
  monitor.EarlyStart = 50;
  monitor.LateFinish = 60;
  monitor.Finish = 70;
  records.AppendTask(monitor);
  CTask finishOnly = records.GetDefaultTask();
  finishOnly.ID = "F";
  finishOnly.ActualFinish = 40;
  records.AppendTask(finishOnly);
  // Copied after ActualFinish was set, so S differs from F only in its ID and its actual start.
  // That start is what lets S keep its finish of 40 while F loses it.
  CTask started = finishOnly;
  started.ID = "S";
  started.ActualStart = 30;
  records.AppendTask(started);
  // A value that must not survive the load: it reads back as 0.
  source.Doc().PlanInfo().FinishDateCalculated = 900;

  const LoadedPlan loaded = Load(StorePlanBytes(source));
  ASSERT_TRUE(loaded.result.loaded);
  const CTask& m = *loaded.plan->Doc().GetTask(0);
  for (const int date : {m.EarlyStart, m.EarlyFinish, m.LateStart, m.LateFinish, m.Start, m.Finish})
    EXPECT_EQ(date, 1);
  EXPECT_EQ(loaded.plan->Doc().GetTask(1)->ActualFinish, 0);
  EXPECT_EQ(loaded.plan->Doc().GetTask(2)->ActualFinish, 40);
  EXPECT_EQ(loaded.plan->Doc().PlanInfo().FinishDateCalculated, 0);
}

TEST_F(PlanLoader, LoadingShowsProgressEveryHundredTasks) {
  // 250 tasks give a text at 0, 100 and 200. There is none for the remaining 50, so the end of the
  // range is tested too.
  PopulatePlan(source, 250);
  const LoadedPlan loaded = Load(StorePlanBytes(source));
  ASSERT_TRUE(loaded.result.loaded);
  std::vector<std::string> texts;
  // Other steps write status texts as well, so only those about tasks are kept.
  for (const std::string& text : loaded.plan->StatusTexts())
    if (text.starts_with("Loading Tasks")) texts.push_back(text);
  EXPECT_EQ(texts, (std::vector<std::string>{"Loading Tasks : 0", "Loading Tasks : 100", "Loading Tasks : 200"}));
}

TEST_F(PlanLoader, OlderBuildsAreConvertedByTheirVersion) {
  PopulatePlan(source, 2);
  const CTaskFields& fields = source.Doc().GetTaskFields();
  // Field IDs stored in the bar texts show whether the loader converts them: unconverted they are
  // 9 and 2, converted 10 and 3, or the other way round by build, as the table below states.
  source.Doc().GetTask(0)->BarTexts[0] = CFieldName(fields, task_field::kImposedStart);
  source.Doc().GetTask(0)->BarTexts[1] = CFieldName(fields, task_field::kWbs);
  const std::string bytes = StorePlanBytes(source);
  struct Case {
    const char* build;
    bool correlations;
    int field0;
    int field1;
  };
  // Two limits are checked. Pending correlations run for 8.5.0030 but not for 8.5.0040, and the
  // field IDs change only for 8.5.0005, where 10 and 3 become 9 and 2.
  for (const Case c : {Case{kProgramVersionText, false, 10, 3}, Case{"8.5.0040", false, 10, 3},
                       Case{"8.5.0030", true, 10, 3}, Case{"8.5.0005", true, 9, 2}}) {
    host.calls.clear();
    // Only the build text is exchanged; the rest of the bytes is the same for each case, so
    // differences come from the build alone.
    const LoadedPlan loaded = Load(Replaced(bytes, ArchiveText(kProgramVersionText), ArchiveText(c.build)));
    ASSERT_TRUE(loaded.result.loaded) << c.build;
    const bool ran = std::find(host.calls.begin(), host.calls.end(), "ApplyPendingCorrelations") != host.calls.end();
    EXPECT_EQ(ran, c.correlations) << c.build;
    const CTask& task = *loaded.plan->Doc().GetTask(0);
    EXPECT_EQ(task.BarTexts[0].GetFieldId(), c.field0) << c.build;
    EXPECT_EQ(task.BarTexts[1].GetFieldId(), c.field1) << c.build;
  }
}

TEST_F(PlanLoader, PlanningUnitsOtherThanWholeDaysAskForAConversion) {
  struct Case {
    const char* name;
    int timeFormat;
    int startMinutes;
    bool convert;
    bool asked;
    bool loaded;
  };
  // The conversion is asked for only when a time is shown and the day does not start at midnight.
  // Formats and minutes of 1 and 60 ask; 0 and 60 or 1 and 0 do not.
  const std::vector<Case> cases = {
      {"day starts at 01:00", 1, 60, false, true, false},
      {"converted", 1, 60, true, true, true},
      {"no time shown: the start is dropped", 0, 60, false, false, true},
      {"midnight", 1, 0, false, false, true},
  };
  for (const Case& c : cases) {
    // A separate harness for each case, so its date settings do not reach the next one.
    PlanFileHarness plan(context);
    plan.Doc().GetDates().Settings().m_eDateTimeFormat = c.timeFormat;
    plan.Doc().GetDates().Settings().nStartTimeMinutes = c.startMinutes;
    host.calls.clear();
    // The answer the host gives if it is asked; where it is not asked, false does not stop the
    // load.
    host.convertResult = c.convert;
    const LoadedPlan loaded = Load(StorePlanBytes(plan));
    const bool asked =
        std::find(host.calls.begin(), host.calls.end(), "ConvertPlanningUnits") != host.calls.end();
    EXPECT_EQ(asked, c.asked) << c.name;
    EXPECT_EQ(loaded.result.loaded, c.loaded) << c.name;
    EXPECT_EQ(loaded.result.loadFailed, !c.loaded) << c.name;
    if (!c.loaded) {
      // After a refused conversion no further step runs, so the plan's view is never activated.
      EXPECT_EQ(host.calls.back(), "ConvertPlanningUnits") << c.name;
      EXPECT_EQ(loaded.result.failure,
                NamingTheFile("Its planning units were not converted, so it was not opened."))
          << c.name;
    }
  }
}

// The description of the task's monitor filter; "<none>" without an entry.
std::string MonitorDescription(CBrenmoDoc& plan, int task) {
  const MonitorTaskFilter* entry = plan.GetMonitors().FindMonitorTask(task);
  if (entry == nullptr) return "<none>";
  // The cast gives null both for an entry without a filter and for a filter of another type; both
  // end as "<no filter>". A filter without a description gives an empty text instead.
  const auto* filter = dynamic_cast<const DocumentMonitorFilter*>(entry->GetFilter());
  return filter != nullptr ? filter->Filter().GetDescription() : "<no filter>";
}

TEST_F(PlanLoader, MonitorSlotsComeBackWithTheirTasks) {
  CBrenmoDoc& doc = source.Doc();
  // Creates tasks 0 to 3, so both monitored tasks exist.
  for (int i = 0; i < 4; ++i) ASSERT_GE(doc.AppendNewTask(false), 0);
  // Slot 0 names task 3, slot 1 task 1: not in task order.
  ASSERT_EQ(doc.MakeMonitorTask(3, false), kMonitorDone);
  ASSERT_EQ(doc.MakeMonitorTask(1, false), kMonitorDone);
  // Only the filter of task 3 gets a description, which makes it possible to see which task each
  // slot ends up with.
  CFilter described(&doc.GetTaskFields());
  described.SetDescription("of task 3");
  ASSERT_EQ(doc.SetMonitorFilter(3, described), kMonitorDone);
  const std::string bytes = StorePlanBytes(source);

  const LoadedPlan loaded = Load(bytes);
  ASSERT_TRUE(loaded.result.loaded) << loaded.result.failure;
  EXPECT_EQ(loaded.plan->Doc().GetMonitors().GetMonitorCount(), 2);
  EXPECT_EQ(MonitorDescription(loaded.plan->Doc(), 3), "of task 3");
  EXPECT_EQ(MonitorDescription(loaded.plan->Doc(), 1), "");

  // A table without the list of tasks (as other writers of the format
  // leave it): the slots go to the plan's monitor tasks in task order.
  const LoadedPlan older =
      Load(Replaced(bytes, ArchiveList({"Monitor Table", "2", "3|1"}), ArchiveList({"Monitor Table", "2"})));
  ASSERT_TRUE(older.result.loaded) << older.result.failure;
  // Slot 0 holds the described filter. Without the stored "3|1" it goes to the first monitor task
  // in task order, so the description moves from task 3 to task 1.
  EXPECT_EQ(MonitorDescription(older.plan->Doc(), 1), "of task 3");
  EXPECT_EQ(MonitorDescription(older.plan->Doc(), 3), "");
}

TEST_F(PlanLoader, NotesAreShownUnlessAutomationOpensQuietly) {
  source.Doc().PlanInfo().Notes = "Read me first";
  source.Doc().PlanInfo().ShowNotesOnOpen = true;
  const std::string bytes = StorePlanBytes(source);
  EXPECT_TRUE(Load(bytes).result.loaded);
  EXPECT_EQ(prompt->MessageTexts(), (std::vector<std::string>{"Read me first"}));
  host.quiet = true;
  EXPECT_TRUE(Load(bytes).result.loaded);
  // The prompt was not replaced, so the one message is from the first load and the quiet one added
  // none.
  EXPECT_EQ(prompt->MessageTexts().size(), 1u);
}

// ---- Bad input --------------------------------------------------------------

// Changes made to a plan before it is saved that leave an index out of range.
struct DamagedPlan {
  const char* name;
  // Runs on a freshly populated plan just before it is stored, so the damage reaches the file as a
  // normal field value.
  std::function<void(CBrenmoDoc&, PlanFileValues&)> damage;
  // A part of the failure text, not all of it. It is a std::string because some details are put
  // together from counts known only at run time.
  std::string detail;
};

TEST_F(PlanLoader, IndexesOutOfRangeAreRefusedWithTheirReason) {
  // The populated resources follow the new plan's own; the texts count from 1.
  PlanFileHarness probe(context);
  PopulatePlan(probe, 6);
  const int resources = probe.Doc().GetRecords().GetResourceCount();
  const int r1 = probe.Doc().FindResourceById("R1");
  const int crew = probe.Doc().FindResourceById("CREW");
  ASSERT_GT(r1, 0);
  ASSERT_GT(crew, 0);
  const std::string resourcesText = std::to_string(resources);
  // Tasks, links, assignments and resources are counted from 1 in the texts: a stored task index
  // of 999 becomes "task 1000 of 6". Calendars and risks appear as stored, so calendar 3 of 3 is
  // the first invalid one after 0 to 2. Runs are given by start and end, the end being start plus
  // count: 0 with a count of 9 becomes "0 to 9".
  const std::vector<DamagedPlan> cases = {
      {"link to a task", [](CBrenmoDoc& d, PlanFileValues&) { d.GetLink(0)->Task = 999; },
       "link 1 names task 1000 of 6"},
      {"link type", [](CBrenmoDoc& d, PlanFileValues&) { d.GetLink(2)->Kind = 5; }, "link 3 has the unknown type 5"},
      {"lag calendar", [](CBrenmoDoc& d, PlanFileValues&) { d.GetLink(1)->LagCalendar = 4; },
       "link 2 names lag calendar code 4 with 3 calendars"},
      {"task calendar", [](CBrenmoDoc& d, PlanFileValues&) { d.GetTask(2)->Calendar = 7; },
       "task 3 (\"T2\") names calendar 7 of 3"},
      {"task type", [](CBrenmoDoc& d, PlanFileValues&) { d.GetTask(1)->TaskType = 9; },
       "task 2 (\"T1\") has the unknown type 9"},
      {"link block", [](CBrenmoDoc& d, PlanFileValues&) { d.GetTask(5)->FirstLink = 10; },
       "task 6 (\"T5\") names links 10 to 11 of 10"},
      {"assignment block", [](CBrenmoDoc& d, PlanFileValues&) { d.GetTask(0)->AssignmentCount = 9; },
       "task 1 (\"T0\") names assignments 0 to 9 of 4"},
      {"split run", [](CBrenmoDoc& d, PlanFileValues&) { d.GetTask(0)->SplitCount = 2; },
       "task 1 (\"T0\") names splits 0 to 2 of 1"},
      {"risk", [](CBrenmoDoc& d, PlanFileValues&) { d.GetTask(4)->DurationRisk = 0; },
       "task 5 (\"T4\") names risk 0 of 0"},
      {"assignment resource", [](CBrenmoDoc& d, PlanFileValues&) { d.GetAssignment(1)->Resource = 50; },
       "assignment 2 names resource 51 of " + resourcesText},
      {"sub-resource",
       [crew, resources](CBrenmoDoc& d, PlanFileValues&) {
         // Lies beyond the table whatever its size: with nine resources the index is 13, which the
         // text counts as 14 of 9.
         d.GetResource(crew)->SubResources[0].Resource = resources + 4;
       },
       "resource " + std::to_string(crew + 1) + " (\"CREW\") names sub-resource " + std::to_string(resources + 5) +
           " of " + resourcesText},
      {"sub-resource loop",
       [r1, crew](CBrenmoDoc& d, PlanFileValues&) { d.GetResource(r1)->SubResources.push_back({crew, 0, 1.0, -1, 0}); },
       "lead back"},
      {"default task calendar", [](CBrenmoDoc& d, PlanFileValues&) { d.GetRecords().GetDefaultTask().Calendar = 3; },
       "the default task names calendar 3 of 3"},
      {"periods per day", [](CBrenmoDoc& d, PlanFileValues&) { d.GetDates().Settings().numOfSubUnits = 5000; },
       "the plan claims 5000 periods per day"},
  };
  for (const DamagedPlan& c : cases) {
    PlanFileHarness plan(context);
    PopulatePlan(plan, 6);
    c.damage(plan.Doc(), plan.Values());
    prompt = std::make_shared<ScriptedTextPrompt>();
    context.Context().SetPrompt(prompt);
    host.calls.clear();
    const LoadedPlan loaded = Load(StorePlanBytes(plan));
    EXPECT_FALSE(loaded.result.loaded) << c.name;
    EXPECT_TRUE(loaded.result.loadFailed) << c.name;
    // The text is built of the general message, an empty line and then the reason, with the file
    // name checked separately.
    EXPECT_TRUE(loaded.result.failure.starts_with(std::string(kNotValidMessage) + "\n\n")) << loaded.result.failure;
    EXPECT_NE(loaded.result.failure.find(c.detail), std::string::npos) << c.name << ": " << loaded.result.failure;
    EXPECT_NE(loaded.result.failure.find("test.plan"), std::string::npos) << c.name;
    // Here the user sees the whole failure text with its reason, while refusals over header or
    // password show only the plain message.
    EXPECT_EQ(prompt->MessageTexts(), (std::vector<std::string>{loaded.result.failure})) << c.name;
    // None of the document's steps ran on it.
    EXPECT_TRUE(host.calls.empty()) << c.name;
  }
}

TEST_F(PlanLoader, CountsOutOfRangeAndTruncatedFilesAreRefused) {
  PopulatePlan(source, 12);
  const std::string bytes = StorePlanBytes(source);
  CArchive raw = CArchive::ForLoading(bytes);
  // The offsets table follows the 73 bytes of the header; it tells where each section, and with it
  // its count, starts.
  raw.Seek(73);
  const PlanOffsetsTable offsets = ReadPlanOffsetsTable(raw);
  // Returns a copy of the good bytes with the count of one section exchanged, leaving the stored
  // offsets as they are.
  const auto withCount = [&](int entry, const std::string& old, const std::string& count) {
    std::string damaged = bytes;
    const std::size_t at = static_cast<std::size_t>(offsets[static_cast<std::size_t>(entry)]);
    // Makes sure the offset really points at the expected count; otherwise the patch would damage
    // something else and the refusal would prove nothing.
    EXPECT_EQ(damaged.substr(at, ArchiveText(old).size()), ArchiveText(old));
    // The new text may be longer, as with "12" and "160001", and then moves all that follows. The
    // load is expected to stop at the count itself.
    damaged.replace(at, ArchiveText(old).size(), ArchiveText(count));
    return damaged;
  };
  struct Case {
    const char* name;
    std::string bytes;
    std::string starts;
  };
  // A bad count is reported as a file that is not valid, a cut in the records as an end of file. A
  // cut at byte 40 falls inside the 73-byte header, so the file is not even recognised as a plan.
  const std::vector<Case> cases = {
      {"too many tasks", withCount(kOffsetTasks, "12", "160001"), kNotValidMessage},
      {"more links than bytes", withCount(kOffsetLinks, "22", "99999"), kNotValidMessage},
      {"negative links", withCount(kOffsetLinks, "22", "-3"), kNotValidMessage},
      {"too many calendars", withCount(kOffsetCalendars, "3", "1001"), kNotValidMessage},
      {"resources", withCount(kOffsetResources, std::to_string(source.Doc().GetRecords().GetResourceCount()), "9999999"),
       kNotValidMessage},
      {"risks", withCount(kOffsetRisks, "0", "2"), kNotValidMessage},
      {"cut in the tasks", bytes.substr(0, static_cast<std::size_t>(offsets[kOffsetLinks]) - 5),
       "End of file found."},
      {"cut before the views", bytes.substr(0, bytes.size() - 20), "End of file found."},
      {"cut in the header", bytes.substr(0, 40), kNotPlan},
  };
  for (const Case& c : cases) {
    prompt = std::make_shared<ScriptedTextPrompt>();
    context.Context().SetPrompt(prompt);
    const LoadedPlan loaded = Load(c.bytes);
    EXPECT_FALSE(loaded.result.loaded) << c.name;
    EXPECT_TRUE(loaded.result.failure.starts_with(c.starts)) << c.name << ": " << loaded.result.failure;
    // Each refusal is told once, even when the reading fails deep inside the file.
    EXPECT_EQ(prompt->MessageTexts().size(), 1u) << c.name;
  }
}

TEST_F(PlanLoader, ARefusedFileLeavesTheOpenPlanAndTheFileAsTheyWere) {
  PopulatePlan(source, 20);
  const std::string good = StorePlanBytes(source);
  const fs::path folder = fs::path(::testing::TempDir()) / ("loader-bad-" + std::to_string(::getpid()));
  fs::create_directories(folder);
  // A cut plan, one with another file type and one with a bad index; the bytes of the last are
  // built in the loop below.
  const std::vector<std::pair<std::string, std::string>> files = {
      {"cut.plan", good.substr(0, good.size() / 2)},
      {"other.plan", Header("8", "3") + good.substr(73)},
      {"indexes.plan", Replaced(good, ArchiveText("Populated"), ArchiveText("Populated"))},
  };
  // The open plan: its file bytes before and after.
  const std::string before = StorePlanBytes(source);
  for (const auto& [name, content] : files) {
    const fs::path file = folder / name;
    std::string error;
    std::string bytes = content;
    if (name == "indexes.plan") {
      // Built in a harness of its own, because source stands for the open plan and has to stay
      // unchanged.
      PlanFileHarness damaged(context);
      PopulatePlan(damaged, 5);
      // A negative index, to complement the ones beyond the end tested above.
      damaged.Doc().GetLink(0)->Task = -2;
      bytes = StorePlanBytes(damaged);
    }
    ASSERT_TRUE(WriteFileAtomically(file, bytes, error)) << error;
    // Taken after the file is written and before it is opened, so any later write by the opening
    // would show.
    const auto written = fs::last_write_time(file);
    OpenedPlan opened = OpenPlanFile(context.Context(), file);
    EXPECT_EQ(opened.document, nullptr) << name;
    EXPECT_TRUE(opened.result.loadFailed) << name;
    EXPECT_FALSE(opened.result.failure.empty()) << name;
    std::string after;
    ASSERT_TRUE(ReadWholeFile(file, after, error));
    // Content and time are both compared: a rewrite with equal bytes would be noticed only by the
    // time.
    EXPECT_EQ(after, bytes) << name;
    EXPECT_EQ(fs::last_write_time(file), written) << name;
  }
  // Storing the plan again must give the same bytes, which covers all that is saved and not only
  // the task count.
  EXPECT_EQ(StorePlanBytes(source), before);
  EXPECT_EQ(source.Doc().GetTaskCount(), 20);

  // A file that is not there names its cause.
  OpenedPlan missing = OpenPlanFile(context.Context(), folder / "missing.plan");
  // Handled like a damaged file: no document, the failed flag and a reason, with no exception to
  // catch.
  EXPECT_EQ(missing.document, nullptr);
  EXPECT_TRUE(missing.result.loadFailed);
  EXPECT_FALSE(missing.result.failure.empty());
  fs::remove_all(folder);
}

}  // namespace

}  // namespace quel
