// The WBS and schedule-option readers of the XER import, through a whole
// import of wbs_and_options.xer with scripted choices. The expected plans
// are written out from the file by hand.
#include <algorithm>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "document/brenmo_doc.h"
#include "document/plan_settings.h"
#include "exchange/xer/xer_import.h"
#include "exchange/xer/xer_import_driver.h"
#include "exchange/xer/readers/xer_table_readers.h"
#include "model/records/link_record.h"
#include "model/records/plan_records.h"
#include "model/records/task_record.h"
#include "tests/exchange/framework/import_test_fixture.h"
#include "tests/exchange/xer/xer_scripted_prompt.h"
#include "tests/exchange/xer/xer_test_import.h"
#include "tests/support/source_tree.h"

namespace quel {
namespace {

const std::filesystem::path kWbsData = SourceTreePath("tests/data/xer");

// How the file is imported: project list entry ("PROJ" 0, "SIDE" 1), all
// projects, organised by WBS, and texts of the file replaced first.
struct WbsImport {
  // The position in the prompt's project list, not the project number of the file, which is 201
  // for PROJ and 202 for SIDE.
  int project = 0;
  bool allProjects = false;
  bool byWbs = true;
  // Pairs of old and new text, applied in order, each to the first place where the old text
  // occurs.
  std::vector<std::pair<std::string, std::string>> replacements;
};
// (The file flags several projects, so activity IDs carry their project.)

using Replacements = std::vector<std::pair<std::string, std::string>>;
WbsImport Project(int project) { return {project, false, true, {}}; }
// Project index 0 is still scripted here although all projects are taken.
WbsImport AllProjects(Replacements replacements = {}) { return {0, true, true, std::move(replacements)}; }
WbsImport WithoutWbs() { return {0, false, false, {}}; }
WbsImport Replaced(Replacements replacements) { return {0, false, true, std::move(replacements)}; }

// Imports once in its constructor and then only answers questions about the result. It is a plain
// class and not a fixture, so a test can choose how to import, and can hold two imports or run
// several in a loop.
class XerWbsImport {
 public:
  explicit XerWbsImport(const WbsImport& how) : prompt_(std::make_shared<XerScriptedPrompt>()) {
    // The file is read as one binary text, so that replacements can span tabs and line ends
    // exactly as they stand in it.
    std::ifstream source(kWbsData / "wbs_and_options.xer", std::ios::binary);
    std::ostringstream read;
    read << source.rdbuf();
    std::string content = read.str();
    for (const auto& [from, to] : how.replacements) {
      const std::size_t at = content.find(from);
      // A text that is not found must fail the test. Otherwise the import would run on the
      // unchanged file and the test could pass without having tried its case.
      EXPECT_NE(at, std::string::npos) << from;
      if (at != std::string::npos) content.replace(at, from.size(), to);
    }
    const std::filesystem::path file = test_.WriteFile("wbs_and_options.xer", content);
    test_.Context().SetPrompt(prompt_);
    // The same order of answers as in the table reader tests: project and planning unit, then the
    // two yes/no choices. Durations and lags are whole days here.
    prompt_->ScriptChoice({how.project, kXerPlanDays}, {how.allProjects, how.byWbs}, {"", "8"});
    XerReaderOptions options = AllXerTableReaders();
    // The import driver gives the plan its own note once the readers are
    // done: the readers' notes are taken before that.
    options.tableReaders.push_back([this](XerImport& xer) { readerNotes_ = xer.Plan().PlanInfo().Notes; });
    XerTestImport done = RunXerTestImport(test_, file, std::move(options));
    result_ = done.result;
    warnings_ = std::move(done.warnings);
  }

  int Result() const { return result_; }
  const std::string& ReaderNotes() const { return readerNotes_; }
  CBrenmoDoc& Plan() { return *test_.Host().plans.at(0); }
  // The task of that ID; null when there is none.
  const CTask* Find(const std::string& id) {
    int index = -1;
    return Plan().FindTaskIndexById(id, index) ? Plan().GetTask(index) : nullptr;
  }
  // Three outcomes are kept apart: the parent's ID, an empty text for a task at the top level, and
  // "<missing ID>" for a task that does not exist. Without the last one a lost summary would pass
  // as a top-level one.
  std::string ParentId(const std::string& id) {
    int index = -1;
    if (!Plan().FindTaskIndexById(id, index)) return "<missing " + id + ">";
    const int parent = Plan().GetParentTaskIndex(index);
    return parent < 0 ? std::string() : Plan().GetTask(parent)->ID;
  }
  std::vector<std::string> SummaryIds() {
    std::vector<std::string> ids;
    for (int i = 0; i < Plan().GetTaskCount(); ++i)
      if (Plan().GetTask(i)->TaskType == kTaskSummary) ids.push_back(Plan().GetTask(i)->ID);
    // Sorted by ID, so expected lists have to be sorted as well.
    std::sort(ids.begin(), ids.end());
    return ids;
  }
  std::vector<std::string> LinkTable() { return LinkTableRows(Plan()); }
  bool HasWarning(const std::string& text) const {
    return std::find(warnings_.begin(), warnings_.end(), text) != warnings_.end();
  }
  // For messages whose end varies, or to show that no message of a kind was given; HasWarning
  // needs the whole text.
  bool HasWarningStartingWith(const std::string& text) const {
    return std::any_of(warnings_.begin(), warnings_.end(), [&](const std::string& w) { return w.starts_with(text); });
  }
  std::string AllWarnings() const {
    std::string all;
    for (const std::string& w : warnings_) all += w + "\n";
    return all;
  }

 private:
  ImportTestContext test_;
  std::shared_ptr<XerScriptedPrompt> prompt_;
  int result_ = 0;
  std::vector<std::string> warnings_;
  std::string readerNotes_;
};

TEST(XerWbsReaderTest, WbsNodesBecomeNestedSummariesNamedByTheirPaths) {
  // The empty braces take the defaults of WbsImport: project PROJ, organised by WBS, file
  // unchanged.
  XerWbsImport xer({});
  ASSERT_EQ(xer.Result(), 1);
  // The second "design" is refused its ID and takes the plan's own one
  // before its path is put in front.
  const CTask* buildDesign = nullptr;
  // Looked up by its description, because the plan makes up its ID and the test cannot know it
  // beforehand.
  for (int i = 0; i < xer.Plan().GetTaskCount(); ++i)
    if (xer.Plan().GetTask(i)->Description == "Build design") buildDesign = xer.Plan().GetTask(i);
  ASSERT_NE(buildDesign, nullptr);
  // Only the front of the ID is fixed. It is not PROJ.BUILD.DESIGN, because "design" was already
  // held by the other node when this one was entered, and the path is put before the ID that was
  // given then.
  EXPECT_TRUE(buildDesign->ID.starts_with("PROJ.BUILD.")) << buildDesign->ID;
  EXPECT_NE(buildDesign->ID, "PROJ.BUILD.DESIGN");

  // ORPHAN names parent 999, which is no node of the file, so it stands at the top level. Of the
  // two nodes that name each other as parent, 160 (LOOPA) goes under 170 (LOOPB), and 170 then
  // stays at the top.
  std::vector<std::string> expected{"LOOPB",           "LOOPB.LOOPA",   "ORPHAN",   "PROJ",
                                    "PROJ.BAD",        "PROJ.BUILD",    buildDesign->ID, "PROJ.DES",
                                    "PROJ.DES.ARCH",   "PROJ.DES.DESIGN"};
  // The place of the made-up ID in the order is unknown, so the list is sorted the same way as
  // SummaryIds.
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(xer.SummaryIds(), expected);
  // (child, parent) pairs, activities hung under their node's summary.
  const std::vector<std::pair<std::string, std::string>> tree{
      {"PROJ", ""},
      {"PROJ.DES", "PROJ"},
      {"PROJ.DES.ARCH", "PROJ.DES"},
      {"PROJ.DES.DESIGN", "PROJ.DES"},
      {"PROJ.BUILD", "PROJ"},
      {buildDesign->ID, "PROJ.BUILD"},
      {"ORPHAN", ""},
      {"LOOPB", ""},
      {"LOOPB.LOOPA", "LOOPB"},
      {"PROJ.BAD", "PROJ"},
      {"PROJ-A1", "PROJ.DES.ARCH"},
      {"PROJ-A2", "PROJ.DES.DESIGN"},
      {"PROJ-A3", buildDesign->ID},
      {"PROJ-A4", "ORPHAN"},
      {"PROJ-A5", "LOOPB.LOOPA"},
      {"PROJ-A6", "PROJ.BAD"},
  };
  for (const auto& [child, parent] : tree) EXPECT_EQ(xer.ParentId(child), parent) << child;
  ASSERT_NE(xer.Find("PROJ.DES.ARCH"), nullptr);
  // The third tier, below PROJ and PROJ.DES, has level 2.
  EXPECT_EQ(xer.Find("PROJ.DES.ARCH")->SummaryLevel, 2);
  // An activity's WBS field repeats the full path of the summary it hangs under.
  EXPECT_EQ(xer.Find("PROJ-A1")->WBS, "PROJ.DES.ARCH");
  // Neither the project not chosen nor the one not flagged is here.
  EXPECT_EQ(xer.Find("SIDE"), nullptr);
  EXPECT_EQ(xer.Find("OTHER"), nullptr);
  EXPECT_EQ(xer.Find("SIDE-S1"), nullptr);
}

TEST(XerWbsReaderTest, ASummaryCarriesItsNodesNameKeyAndOrder) {
  XerWbsImport xer({});
  ASSERT_EQ(xer.Result(), 1);
  const CTask* design = xer.Find("PROJ.DES");
  ASSERT_NE(design, nullptr);
  EXPECT_EQ(design->Description, "Design");
  // The comment holds the node's key in the file, and OBS its sequence number, 42, padded with
  // zeros to thirteen digits.
  EXPECT_EQ(design->Comment, "110");
  EXPECT_EQ(design->OBS, "0000000000042");
  EXPECT_EQ(design->TaskType, kTaskSummary);
  // An empty sequence number and one that is no number give thirteen zeros.
  EXPECT_EQ(xer.Find("PROJ.BUILD")->OBS, "0000000000000");
  EXPECT_EQ(xer.Find("PROJ.BAD")->OBS, "0000000000000");
  // The duplicate row of node 110 made no summary of its own.
  EXPECT_EQ(xer.Find("DUP"), nullptr);
}

TEST(XerWbsReaderTest, TheRootNodeTitlesThePlanAndEveryRootNodeIsANoteLine) {
  XerWbsImport xer({});
  ASSERT_EQ(xer.Result(), 1);
  const PlanInformation& info = xer.Plan().PlanInfo();
  EXPECT_EQ(info.Title, "Project One");
  // The ID is the upper-case form of the file's "proj", while the note line keeps the file's
  // spelling.
  EXPECT_EQ(info.SubTitle1, "PROJ");
  // A note line is short name, name and project number, separated by tabs. ORPHAN and LOOPB also
  // end at the top level but get no line, so having no parent in the plan does not make a node a
  // root node here.
  EXPECT_EQ(xer.ReaderNotes(), "proj\tProject One\t201\r\n");
  // The import's own source line follows the readers' notes; it does not replace them.
  EXPECT_EQ(info.Notes, "proj\tProject One\t201\r\nOriginal source of the imported data is XER");
}

TEST(XerWbsReaderTest, WithTwoProjectsTheTitleStaysAndBothRootsAreNoted) {
  XerWbsImport xer(AllProjects());
  ASSERT_EQ(xer.Result(), 1);
  const PlanInformation& info = xer.Plan().PlanInfo();
  // With more than one project neither root may name the plan, so both names are ruled out and the
  // subtitle stays empty.
  EXPECT_NE(info.Title, "Project One");
  EXPECT_NE(info.Title, "Side Project");
  EXPECT_TRUE(info.SubTitle1.empty()) << info.SubTitle1;
  EXPECT_EQ(xer.ReaderNotes(), "proj\tProject One\t201\r\nside\tSide Project\t202\r\n");
  // SIDE's "des" finds DES taken by PROJ's and gets the plan's own new ID.
  const std::string sideDesign = xer.ParentId("SIDE-S1");
  ASSERT_NE(xer.Find(sideDesign), nullptr);
  EXPECT_EQ(xer.Find(sideDesign)->Description, "Side design");
  EXPECT_EQ(xer.ParentId(sideDesign), "SIDE");
  EXPECT_EQ(xer.ParentId("PROJ-A1"), "PROJ.DES.ARCH");
}

TEST(XerWbsReaderTest, WithoutWbsNoSummaryIsMadeButTheRootsAreStillNoted) {
  XerWbsImport xer(WithoutWbs());
  ASSERT_EQ(xer.Result(), 1);
  EXPECT_TRUE(xer.SummaryIds().empty());
  // Six tasks are the activities A1 to A6 alone.
  EXPECT_EQ(xer.Plan().GetTaskCount(), 6);
  EXPECT_EQ(xer.ReaderNotes(), "proj\tProject One\t201\r\n");
  // Title and notes come from the root node even when no summary is made from it.
  EXPECT_EQ(xer.Plan().PlanInfo().Title, "Project One");
}

TEST(XerWbsReaderTest, BadRowsAreToldWithTableAndLineAndTheRestIsImported) {
  XerWbsImport xer({});
  ASSERT_EQ(xer.Result(), 1);
  // The two nodes of the loop are both kept; only the placing that would close it is refused. The
  // message names the node that was left at the top level.
  for (const std::string& text : {
           std::string("WARNING: Line 22 of table PROJWBS: WBS node 170 was left at the top level since placing it "
                       "under 160 would make a loop."),
           std::string("WARNING: Line 23 of table PROJWBS: WBS node 110 is listed again; the later row was not "
                       "imported."),
           std::string("WARNING: Line 24 of table PROJWBS: \"x7\" is not a whole number and was read as 0."),
       })
    EXPECT_TRUE(xer.HasWarning(text)) << text << "\nin\n" << xer.AllWarnings();
  // The activity below the node with the bad sequence number is still imported.
  EXPECT_NE(xer.Find("PROJ-A6"), nullptr);
}

TEST(XerWbsReaderTest, ASequenceNumberThatIsNoWholeNumberIsReadAsZeroAsItsWarningSays) {
  // All three begin with digits, so a reader that stops at the first wrong character would give 1,
  // 12 and 1. The whole text has to be a number, or the value is 0.
  for (const std::string sequence : {"1.5", "12abc", "1-2"}) {
    XerWbsImport xer(Replaced({{"\tx7\tbad\t", "\t" + sequence + "\tbad\t"}}));
    ASSERT_EQ(xer.Result(), 1);
    ASSERT_NE(xer.Find("PROJ.BAD"), nullptr) << sequence;
    EXPECT_EQ(xer.Find("PROJ.BAD")->OBS, "0000000000000") << sequence;
    EXPECT_TRUE(xer.HasWarning("WARNING: Line 24 of table PROJWBS: \"" + sequence +
                               "\" is not a whole number and was read as 0."))
        << sequence << "\n" << xer.AllWarnings();
  }
  // A sign is a whole number's own.
  XerWbsImport negative(Replaced({{"\tx7\tbad\t", "\t-5\tbad\t"}}));
  ASSERT_NE(negative.Find("PROJ.BAD"), nullptr);
  // The sign is put before the thirteen digits and does not take the place of one.
  EXPECT_EQ(negative.Find("PROJ.BAD")->OBS, "-0000000000005");
}

TEST(XerWbsReaderTest, APathTakenAlreadyIsMadeUniqueAndItsChildrenFollow) {
  // Root "proj.des" holds the path that node 110 would take.
  XerWbsImport xer(Replaced({{"%R\t150\t201\t999\tN\t5\torphan", "%R\t150\t201\t999\tN\t5\tproj.des"}}));
  ASSERT_EQ(xer.Result(), 1);
  EXPECT_EQ(xer.ParentId("PROJ-A4"), "PROJ.DES");
  EXPECT_EQ(xer.ParentId("PROJ.DES-1"), "PROJ");
  // The children build their paths from the changed ID of their parent, so ARCH becomes
  // PROJ.DES-1.ARCH, and the activities below follow.
  EXPECT_EQ(xer.ParentId("PROJ.DES-1.ARCH"), "PROJ.DES-1");
  EXPECT_EQ(xer.ParentId("PROJ-A1"), "PROJ.DES-1.ARCH");
  EXPECT_TRUE(xer.HasWarning(
      "WARNING: PROJ.DES Name changed to PROJ.DES-1 since more than one task with this name was imported"))
      << xer.AllWarnings();
}

TEST(XerWbsReaderTest, LinksBesideTheSummaryTreeEndAsTheOneByOneChecksLeaveThem) {
  XerWbsImport batched(WbsImport{});
  // A last link closing a loop sends every link through the plan's own
  // checks, one at a time; it is refused, so the plan must end the same
  // however the other links went in.
  XerWbsImport oneByOne(Replaced({{"%E", "%R\t7\t1\t3\t201\t201\tPR_FS\t0\r\n%E"}}));
  ASSERT_EQ(batched.Result(), 1);
  ASSERT_EQ(oneByOne.Result(), 1);
  EXPECT_TRUE(oneByOne.HasWarning("WARNING: The Finish to Start link between PROJ-A3  and  PROJ-A1 will not be added "
                                  "since it will cause a loop or has already been added."))
      << oneByOne.AllWarnings();
  // The rows are compared in order, so both ways must also leave the links in the same sequence.
  EXPECT_EQ(batched.LinkTable(), oneByOne.LinkTable());
  // Two empty tables would be equal too; this makes sure that there was something to compare.
  EXPECT_GT(batched.Plan().GetRecords().GetLinkCount(), 0);
  EXPECT_EQ(batched.Plan().CheckLogicLoops(false), 0);
  // The link is refused because of a rule of the plan, not because of the added row, so the import
  // of the unchanged file must tell it as well.
  for (const std::string& text :
       {std::string("WARNING: PROJ-A1 to PROJ-A4 FS Lag changed from 0.50 days to 1.00 days"),
        std::string("WARNING: The Finish to Start link between PROJ-A1  and  PROJ-A4 will not be added since it will "
                    "cause a loop or has already been added.")})
    EXPECT_TRUE(batched.HasWarning(text)) << text << "\nin\n" << batched.AllWarnings();
}

TEST(XerScheduleOptionsReaderTest, TheFirstChosenProjectsRowSetsTheOptions) {
  XerWbsImport xer({});
  ASSERT_EQ(xer.Result(), 1);
  const PlanScheduleOptions& options = xer.Plan().Settings().options;
  EXPECT_TRUE(options.RetainedLogic);
  // One value in the file sets the lag calendar of all four link kinds.
  for (const int code : {options.SSLinkCalType, options.SFLinkCalType, options.FSLinkCalType, options.FFLinkCalType})
    EXPECT_EQ(code, kLagCalendarSuccessor);
  EXPECT_FALSE(options.UseActualStartForSS);
  EXPECT_TRUE(xer.HasWarning("Info: Scheduling Options - Link Lag Calendar set to SUCCESSOR")) << xer.AllWarnings();
  EXPECT_TRUE(xer.HasWarning("Info: Scheduling Options - Use Actual Start for Start-Start links set to False"));
}

TEST(XerScheduleOptionsReaderTest, OnlyTheRowOfTheFirstChosenProjectCounts) {
  // SIDE's row differs from PROJ's in each of the options checked, so reading the wrong row would
  // show.
  XerWbsImport xer(Project(1));
  ASSERT_EQ(xer.Result(), 1);
  const PlanScheduleOptions& options = xer.Plan().Settings().options;
  EXPECT_FALSE(options.RetainedLogic);
  EXPECT_EQ(options.FSLinkCalType, kLagCalendarPredecessor);
  EXPECT_TRUE(options.UseActualStartForSS);
  EXPECT_TRUE(xer.HasWarning("Info: Scheduling Options - Link Lag Calendar set to PREDECESSOR"));
  EXPECT_TRUE(xer.HasWarning("Info: Scheduling Options - Use Actual Start for Start-Start links set to True"));
}

TEST(XerScheduleOptionsReaderTest, WithoutARowOfTheFirstChosenProjectThePlansOptionsStay) {
  // Both rows of project 201 are given the number 299, which no chosen project has. SIDE is
  // imported too and has a row of its own, but it is not the first chosen project, so its row must
  // not be used instead.
  XerWbsImport xer(AllProjects({{"%R\t201\tY\tRCAL", "%R\t299\tY\tRCAL"}, {"%R\t201\tN\trcal", "%R\t299\tN\trcal"}}));
  ASSERT_EQ(xer.Result(), 1);
  // Default-constructed options serve as the measure of an untouched plan.
  const PlanScheduleOptions defaults;
  const PlanScheduleOptions& options = xer.Plan().Settings().options;
  EXPECT_EQ(options.RetainedLogic, defaults.RetainedLogic);
  EXPECT_EQ(options.SSLinkCalType, defaults.SSLinkCalType);
  EXPECT_EQ(options.FSLinkCalType, defaults.FSLinkCalType);
  EXPECT_EQ(options.UseActualStartForSS, defaults.UseActualStartForSS);
  // Not even the information lines may appear, since no option was set.
  EXPECT_FALSE(xer.HasWarningStartingWith("Info: Scheduling Options")) << xer.AllWarnings();
}

// One value of "sched_calendar_on_relationship_lag" in PROJ's row.
struct LagCalendarCase {
  // Becomes part of the test's name, so it has to be unique and made of letters and digits only.
  std::string name;
  std::string value;
  int code;  // kKeep: the plan's own codes stay
  // The end of the information line. It is empty for an unknown value, where the line stops after
  // "set to ".
  std::string word;
};
// Marks an expectation and is never a code of the plan; it must stay different from the real lag
// calendar codes.
constexpr int kKeep = 1000;
// Also a marker: the code depends on the index of "Office", which is known only after the import.
constexpr int kOfficeCalendar = 2000;

class XerLagCalendarTest : public ::testing::TestWithParam<LagCalendarCase> {};

TEST_P(XerLagCalendarTest, TheValueGivesTheFourLinkLagCalendars) {
  const LagCalendarCase& c = GetParam();
  // Only the calendar field of PROJ's row changes; the fields around it are repeated so that the
  // right row is found.
  XerWbsImport xer(Replaced({{"%R\t201\tY\tRCAL_SUCCESSOR\tY", "%R\t201\tY\t" + c.value + "\tY"}}));
  ASSERT_EQ(xer.Result(), 1);
  const PlanScheduleOptions& options = xer.Plan().Settings().options;
  const PlanScheduleOptions defaults;
  const int office = xer.Plan().FindCalendar("Office");
  // Pairs each code after the import with its default, so that one loop can check both the changed
  // and the unchanged case.
  for (const auto& [code, before] :
       {std::pair{options.SSLinkCalType, defaults.SSLinkCalType}, std::pair{options.SFLinkCalType, defaults.SFLinkCalType},
        std::pair{options.FSLinkCalType, defaults.FSLinkCalType}, std::pair{options.FFLinkCalType, defaults.FFLinkCalType}}) {
    // A calendar of the plan is coded as its index plus one: index 0 gives code 1, index 2 gives
    // 3.
    if (c.code == kKeep)
      EXPECT_EQ(code, before);
    else
      EXPECT_EQ(code, c.code == kOfficeCalendar ? office + 1 : c.code);
  }
  EXPECT_TRUE(xer.HasWarning("Info: Scheduling Options - Link Lag Calendar set to " + c.word)) << xer.AllWarnings();
  // Comparing the two truth values checks both directions: the warning must come for the unknown
  // value and must stay away for the others.
  EXPECT_EQ(xer.HasWarningStartingWith("WARNING: Line 31 of table SCHEDOPTIONS: the link lag calendar"), c.code == kKeep)
      << xer.AllWarnings();
}

INSTANTIATE_TEST_SUITE_P(
    Values, XerLagCalendarTest,
    ::testing::Values(LagCalendarCase{"Empty", "", kLagCalendarNone, "NO CALENDAR"},
                      LagCalendarCase{"Predecessor", "rcal_Predecessor", kLagCalendarPredecessor, "PREDECESSOR"},
                      LagCalendarCase{"ProjectDefault", "rcal_ProjDefault", kOfficeCalendar, "DEFAULT"},
                      LagCalendarCase{"SuccessorUpperCase", "RCAL_SUCCESSOR", kLagCalendarSuccessor, "SUCCESSOR"},
                      LagCalendarCase{"TwentyFourHours", "rcal_24Hour", kLagCalendarNone, "NO CALENDAR"},
                      LagCalendarCase{"Unknown", "rcal_Sometimes", kKeep, ""}),
    [](const ::testing::TestParamInfo<LagCalendarCase>& param) { return param.param.name; });

// The project's calendar number, and the code "rcal_ProjDefault" gives.
struct ProjectCalendarCase {
  std::string name;
  // Written into the calendar field of PROJ's project row; empty means that the project names
  // none.
  std::string calendar;
  int code;
};

class XerProjectDefaultLagCalendarTest : public ::testing::TestWithParam<ProjectCalendarCase> {};

// Two rows change together: the options row asks for the project's default calendar, and the
// project row says which one that is.
TEST_P(XerProjectDefaultLagCalendarTest, TheProjectsCalendarGivesTheCode) {
  const ProjectCalendarCase& c = GetParam();
  XerWbsImport xer(Replaced({{"%R\t201\tY\tRCAL_SUCCESSOR\tY", "%R\t201\tY\trcal_ProjDefault\tY"},
                                     {"%R\t201\tPROJ\tY\t2009-03-02 08:00\t2009-03-02 08:00\t1",
                                      "%R\t201\tPROJ\tY\t2009-03-02 08:00\t2009-03-02 08:00\t" + c.calendar}}));
  ASSERT_EQ(xer.Result(), 1);
  EXPECT_EQ(xer.Plan().Settings().options.FSLinkCalType, c.code);
  // The case is picked by its name, so renaming "NotInThePlan" below means changing it here too.
  EXPECT_EQ(xer.HasWarning("WARNING - Calendar not found"), c.name == "NotInThePlan") << xer.AllWarnings();
}

// Calendar 9 gives the same code as no calendar at all, without a warning. Number 77 is not found,
// so the warning is given and code 1 is expected, which by the index plus one rule is the plan's
// first calendar.
INSTANTIATE_TEST_SUITE_P(Calendars, XerProjectDefaultLagCalendarTest,
                         ::testing::Values(ProjectCalendarCase{"None", "", kLagCalendarNone},
                                           ProjectCalendarCase{"NoCalendarEntry", "9", kLagCalendarNone},
                                           ProjectCalendarCase{"NotInThePlan", "77", 1}),
                         [](const ::testing::TestParamInfo<ProjectCalendarCase>& param) { return param.param.name; });

}  // namespace
}  // namespace quel
