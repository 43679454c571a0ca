/*
 * Tests reading of XML plan files: which are refused, which values land in the plan, and what the
 * user and the profile are told. Whole-file tests write a text into the folder of an
 * ImportTestContext and import it, either through ImportXmlPlan, where the host makes the plan and
 * closes it on refusal, or through a CImport bound to a plan the test owns. The value tests skip
 * files and call single CImport readers on nodes parsed in memory. The fixture tests at the end
 * import stored files, and one writes the plans out again to compare two section orders.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/prompt.h"
#include "document/brenmo_doc.h"
#include "document/plan_settings.h"
#include "exchange/string_ids.h"
#include "exchange/xml/xml_plan_format.h"
#include "register/register_format.h"
#include "exchange/xml/xml_plan_reader.h"
#include "model/dates/plan_dates.h"
#include "model/plan_texts.h"
#include "platform/widgets/progress_window.h"
#include "platform/xml/xml_document_wrapper.h"
#include "platform/xml/xml_node_wrapper.h"
#include "tests/exchange/xml/xml_plan_test_support.h"
#include "tests/support/source_tree.h"

namespace quel {
namespace {

// A plan file with the given root attributes and top-level content.
std::string PlanFile(const std::string& attributes, const std::string& content) {
  return "<?xml version='1.0' encoding='UTF-8'?><qlp:Plan xmlns:qlp=\"urn:quellarion:plan\" " + attributes + ">" +
         content + "</qlp:Plan>";
}

// Carries a version the reader accepts, so a refusal of such a file comes from its content and not
// from the version check.
std::string CurrentPlanFile(const std::string& content) {
  return PlanFile("XmlFileVersion=\"2.1\" QuellarionVersion=\"8.7.0012\"", content);
}

// The count must not exceed the length: the unsigned difference would wrap round and the whole
// text would come back uncut. Cutting 5 from a plan file leaves its closing tag as "</qlp:", after
// a complete task section.
std::string WithoutLast(const std::string& text, std::size_t count) { return text.substr(0, text.size() - count); }

// A times of 0 or less gives an empty text.
std::string Repeated(const std::string& text, int times) {
  std::string all;
  for (int i = 0; i < times; ++i) all += text;
  return all;
}

// ---- Refused files ----

struct RefusedCase {
  // Serves as the file's name and as the test's name, so it must be unique and hold only letters,
  // digits and underscores, as GoogleTest demands.
  std::string name;
  std::string content;
  // String ID of the expected warning; the test turns it into the opening words it looks for.
  unsigned int message;
  std::string reason;  // part of the warning after the file's name
};

// The parameter is the whole case, so a new refusal needs just another entry in the table below.
class RefusedXmlPlan : public ::testing::TestWithParam<RefusedCase> {};

TEST_P(RefusedXmlPlan, IsRefusedWithItsReasonAndTheNewPlanClosed) {
  const RefusedCase& c = GetParam();
  ImportTestContext test;
  const std::filesystem::path file = test.WriteFile(c.name + ".plnx", c.content);
  EXPECT_EQ(ImportXmlPlan(test, file), 0);
  // The plan is made before the file is read, so even a refused file leaves one in the host's
  // list. Closing does not take it out of that list, which lets the next check compare the closed
  // pointer with it.
  ASSERT_EQ(test.Host().plans.size(), 1U);
  EXPECT_EQ(test.Host().closed, std::vector<CBrenmoDoc*>{test.Host().plans.front().get()});
  // Any ID other than kStrErrorReading is taken as the old-version warning. A case with a third
  // message needs a branch of its own here.
  const std::string expected = c.message == kStrErrorReading ? "There was an error reading the xml file"
                                                 : "The xml file you are trying to open was not created in";
  ASSERT_FALSE(test.Prompt().Shown().empty());
  // Only the first prompt is looked at. It must begin with the expected words, while the file's
  // path and the reason may stand anywhere in it.
  const std::string& shown = test.Prompt().Shown().front().text;
  EXPECT_EQ(shown.find(expected), 0U) << shown;
  EXPECT_NE(shown.find(file.string()), std::string::npos) << shown;
  EXPECT_NE(shown.find(c.reason), std::string::npos) << shown;
}

// Each case is meant to fail for one reason. WrongRoot has an accepted version, so the root's name
// is what is refused, and BadSubUnits gives a readable StartDate, so the reason can name
// SubUnitsPerDay. A missing version is answered with the same warning as one that is too old.
INSTANTIATE_TEST_SUITE_P(
    Files, RefusedXmlPlan,
    ::testing::Values(
        RefusedCase{"Empty", "", kStrErrorReading, ""},
        RefusedCase{"NotXml", "plain text", kStrErrorReading, "line 1"},
        RefusedCase{"Truncated", CurrentPlanFile("<Options><Currency>$</Curr"), kStrErrorReading, "line 1"},
        RefusedCase{"OldVersion", PlanFile("XmlFileVersion=\"1.9\"", ""), kStrOldVersion, "XmlFileVersion"},
        RefusedCase{"NoVersion", PlanFile("", "<PlanInformation/>"), kStrOldVersion, "XmlFileVersion"},
        RefusedCase{"WrongRoot", "<Project XmlFileVersion=\"2.1\"/>", kStrErrorReading, "root element is not a plan"},
        RefusedCase{"ExternalEntity",
                    "<?xml version='1.0'?><!DOCTYPE p [<!ENTITY x SYSTEM \"file:///etc/passwd\">]>" +
                        CurrentPlanFile("<PlanInformation><Notes>&x;</Notes></PlanInformation>"),
                    kStrErrorReading, "Entity"},
        RefusedCase{"BadStartDate", CurrentPlanFile("<PlanInformation><StartDate>soon</StartDate></PlanInformation>"),
                    kStrErrorReading, "StartDate"},
        // Deeper than the parser follows: refused, never a deep recursion.
        RefusedCase{"TooDeep", CurrentPlanFile("<Tasks>" + Repeated("<Task><ID>x</ID>", 20000) +
                                               Repeated("</Task>", 20000) + "</Tasks>"),
                    kStrErrorReading, "depth"},
        // Broken after the tasks are read, or inside them: refused as a
        // whole, nothing of the tasks kept.
        RefusedCase{"TruncatedAfterTheTasks",
                    WithoutLast(CurrentPlanFile("<Tasks><Task><ID>A</ID></Task><Task><ID>B</ID></Task></Tasks>"), 5),
                    kStrErrorReading, "line 1"},
        RefusedCase{"UndeclaredEntityInATask", CurrentPlanFile("<Tasks><Task><ID>A</ID></Task><Task><ID>&b;</ID></Task></Tasks>"),
                    kStrErrorReading, "Entity 'b' not defined"},
        RefusedCase{"BadSubUnits",
                    CurrentPlanFile("<PlanInformation><StartDate>2007-03-05T08:00:00</StartDate>"
                                    "<SubUnitsPerDay>7</SubUnitsPerDay></PlanInformation>"),
                    kStrErrorReading, "SubUnitsPerDay"}),
    [](const ::testing::TestParamInfo<RefusedCase>& param) { return param.param.name; });

// ---- Versions ----

TEST(XmlPlanReader, ProgramVersionTextsGiveTheirNumbers) {
  // The number is the text's digits without the full stops: 8.5.0039 gives 8 * 100000 + 5 * 10000
  // + 39 = 850039. With four digits in the last part, a later version compares greater.
  EXPECT_EQ(XmlProgramVersionNumber("8.5.0039"), 850039);
  EXPECT_EQ(XmlProgramVersionNumber("8.5.0040"), 850040);
  EXPECT_EQ(XmlProgramVersionNumber("8.7.0012"), 870012);
  EXPECT_EQ(XmlProgramVersionNumber(""), 0);
}

TEST(XmlPlanReader, FileAndProgramVersionsAreKept) {
  ImportTestContext test;
  // The first entry spells out its tuple type because the loop deduces the list's type from it;
  // bare braces alone could not be deduced. A file without a program version is still read and
  // gives 0.
  for (const auto& [attributes, file, program] :
       {std::tuple<std::string, double, int>{"XmlFileVersion=\"2.1\"", 2.1, 0},
        {"XmlFileVersion=\"3\" QuellarionVersion=\"8.5.0039\"", 3, 850039},
        {"XmlFileVersion=\"2.0\" QuellarionVersion=\"8.5.0040\"", 2, 850040}}) {
    const auto plan = test.MakeNewPlan();
    CImport run(test.Context(), *plan);
    ASSERT_EQ(run.ReadXmlPlan(*plan, test.WriteFile("v.plnx", PlanFile(attributes, ""))), 1) << attributes;
    EXPECT_DOUBLE_EQ(run.GetXmlFileVersion(), file);
    EXPECT_EQ(run.GetXmlProgramVersion(), program);
  }
}

// The walk goes in document order and into nested tasks. A and B get IDs, the task with only a WBS
// stops the walk, and D keeps its Name although it has one.
TEST(XmlPlanReader, VersionTwoTasksGetIdsUpToTheFirstTaskWithoutName) {
  CXmlDocumentWrapper document;
  ASSERT_TRUE(document.LoadXml(
      "<Plan><Tasks><Task Name=\"A\"><Name>A</Name><WBS>1</WBS><Task Name=\"B\"><Name>B</Name></Task></Task>"
      "<Task><WBS>3</WBS></Task><Task Name=\"D\"><Name>D</Name></Task></Tasks></Plan>"));
  CXmlNodeWrapper root = document.GetRoot();
  // Works on the document in place, so the same root shows the result. Both the attribute and the
  // child element are renamed.
  ConvertXmlPlanNamesToIds(root);
  EXPECT_EQ(root.FindNode("Tasks").GetXml(),
            "<Tasks><Task ID=\"A\"><ID>A</ID><WBS>1</WBS><Task ID=\"B\"><ID>B</ID></Task></Task>"
            "<Task><WBS>3</WBS></Task><Task Name=\"D\"><Name>D</Name></Task></Tasks>");
}

// ---- Value readers ----

class XmlValueReaders : public ::testing::Test {
 protected:
  // Members are built in the order they are declared, not in the order written here: the context
  // first, then the plan it makes, then the import bound to both. Moving the declarations would
  // hand run_ an unbuilt plan.
  XmlValueReaders() : plan_(test_.MakeNewPlan()), run_(test_.Context(), *plan_) {
    // A fatal assertion returns from its function and cannot stand in a constructor, so a failed
    // load is reported here without stopping the test.
    EXPECT_TRUE(document_.LoadXml(
        "<v><True>True</True><true>true</true><Empty/><Int>12abc</Int><Abc>abc</Abc><Neg>-7</Neg>"
        "<Text>a\nb</Text><Crlf>a&#13;\nb</Crlf><Time>09:30:00</Time><Date>2007-03-05T08:30:00</Date>"
        "<Big>100000000000000000000000.000000</Big><Number>12.500000</Number>"
        "<Commented><!--Values are: x-->2</Commented></v>"));
    root_ = document_.GetRoot();
  }

  ImportTestContext test_;
  std::unique_ptr<CBrenmoDoc> plan_;
  CImport run_;
  CXmlDocumentWrapper document_;
  // A node of document_, declared after it so that it is destroyed first.
  CXmlNodeWrapper root_;
};

TEST_F(XmlValueReaders, EachKindFollowsItsRuleForMissingAndEmptyEntries) {
  // Starts true so that the next read has something to change: "True" with a capital is not the
  // word for true and gives false.
  bool flag = true;
  run_.ReadXmlBool(root_, "True", flag);
  EXPECT_FALSE(flag);
  run_.ReadXmlBool(root_, "true", flag);
  EXPECT_TRUE(flag);
  // An empty or missing entry leaves the variable alone, so callers set the default before they
  // read.
  run_.ReadXmlBool(root_, "Empty", flag);
  run_.ReadXmlBool(root_, "Missing", flag);
  EXPECT_TRUE(flag);

  // Digits are read up to the first other character, so "12abc" gives 12. A text with no leading
  // number gives 0 and does not keep the old value, unlike an empty or missing entry.
  int number = 5;
  run_.ReadXmlInt(root_, "Int", number);
  EXPECT_EQ(number, 12);
  run_.ReadXmlInt(root_, "Abc", number);
  EXPECT_EQ(number, 0);
  run_.ReadXmlInt(root_, "Neg", number);
  EXPECT_EQ(number, -7);
  run_.ReadXmlInt(root_, "Empty", number);
  run_.ReadXmlInt(root_, "Missing", number);
  EXPECT_EQ(number, -7);
  // The writer's remark inside the element is not part of its text; only the 2 after it is read.
  run_.ReadXmlInt(root_, "Commented", number);
  EXPECT_EQ(number, 2);
  // Format 2 reads a time of day as minutes since midnight: 09:30 is 9 * 60 + 30 = 570.
  run_.ReadXmlInt(root_, "Time", number, 2);
  EXPECT_EQ(number, 570);

  std::string text = "kept";
  run_.ReadXmlString(root_, "Empty", text);
  run_.ReadXmlString(root_, "Missing", text);
  EXPECT_EQ(text, "kept");
  // A lone line feed becomes CR LF. In the next entry the CR is written as a character reference,
  // because an XML parser would turn a plain CR LF into a single line feed.
  run_.ReadXmlString(root_, "Text", text);
  EXPECT_EQ(text, "a\r\nb");
  // A line end written as CR LF is not doubled.
  run_.ReadXmlString(root_, "Crlf", text);
  EXPECT_EQ(text, "a\r\nb");

  // A missing number is 0, unlike every other kind.
  double value = 3;
  run_.ReadXmlNumber(root_, "Missing", value);
  EXPECT_EQ(value, 0);
  run_.ReadXmlNumber(root_, "Number", value);
  EXPECT_EQ(value, 12.5);
  // Texts longer than the plan's number reader takes are read in full.
  run_.ReadXmlNumber(root_, "Big", value);
  EXPECT_EQ(value, 1e23);
}

TEST(XmlValueReaderPaths, StepPathsGiveTheFirstMatchInDocumentOrderAsTheQueryDoes) {
  ImportTestContext test;
  const auto plan = test.MakeNewPlan();
  CImport run(test.Context(), *plan);
  CXmlDocumentWrapper document;
  ASSERT_TRUE(document.LoadXml("<v xmlns:o=\"urn:other\"><Costs><Budget>1</Budget></Costs>"
                               "<Costs><Actual>2</Actual><Actual>3</Actual></Costs><o:Costs><Earned>4</Earned>"
                               "</o:Costs><Dates><Finish><Day>5</Day></Finish></Dates></v>"));
  const CXmlNodeWrapper root = document.GetRoot();
  // The last three paths use query syntax; the others are plain steps. For Costs/Actual the first
  // Costs has no Actual, so the search must go on to the second Costs instead of giving up.
  for (const std::string path : {"Costs/Actual", "Costs/Budget", "Costs/Earned", "Costs/Missing", "Dates/Finish/Day",
                                 "Dates//Day", "Costs[2]/Actual", "*/Actual"}) {
    const CXmlNodeWrapper queried = root.FindNode(path);
    // A path without a match counts as an empty text, so this comparison cannot tell a missing
    // element from an empty one.
    EXPECT_EQ(run.GetXmlChildText(root, path), queried.IsValid() ? queried.GetText() : std::string()) << path;
  }
  // Fixed values as well, since the comparison above would pass if both ways went wrong alike.
  // Earned lies under a Costs of another namespace, which the unprefixed step does not match.
  EXPECT_EQ(run.GetXmlChildText(root, "Costs/Actual"), "2");
  EXPECT_EQ(run.GetXmlChildText(root, "Costs/Earned"), "");
}

TEST_F(XmlValueReaders, DatesWithTimeAndWithoutTime) {
  int withTime = 0;
  int dayOnly = 0;
  // Format 0 keeps the time of day and format 1 drops it.
  run_.ReadXmlInt(root_, "Date", withTime, 0);
  run_.ReadXmlInt(root_, "Date", dayOnly, 1);
  // The time is not kept to the minute: 08:30 in the file comes back as 09:00 under this plan's
  // settings.
  EXPECT_EQ(plan_->GetDates().FormatDateXml(withTime, true, false), "2007-03-05T09:00:00");
  EXPECT_EQ(dayOnly, plan_->GetDates().ParseDateXml("2007-03-05", false, false));
  int day = 0, month = 0, year = 0, hour = 0, minute = 0;
  EXPECT_TRUE(ParseXmlDateTime("2007-03-05t08:30:00", day, month, year, hour, minute));
  EXPECT_EQ(std::tuple(year, month, day, hour, minute), std::tuple(2007, 3, 5, 8, 30));
  // The parts are stored even when the date is refused, as the 32 shows, so callers must check the
  // result before using them.
  EXPECT_FALSE(ParseXmlDateTime("2007-03-32", day, month, year, hour, minute));
  EXPECT_EQ(day, 32);
}

TEST(XmlPlanReader, TitleAndFolderComeFromTheFilePath) {
  // Only the last extension is dropped; a full stop earlier in the name belongs to the title.
  const XmlPlanTitle title = XmlPlanTitleOf("/x/alpha.beta.plnx");
  EXPECT_EQ(title.title, "alpha.beta");
  EXPECT_EQ(title.folder, std::filesystem::path("/x"));
}

// ---- Options and plan information ----

TEST(XmlPlanReader, LinkCalendarNamesComeBeforeTheThreeWords) {
  ImportTestContext test;
  const auto plan = test.MakeNewPlan();
  ASSERT_TRUE(plan->AddCalendar("No Calendar"));
  // Link calendars count from 1, leaving 0 for a text that names nothing and negative values for
  // the words. The calendar takes the name of one of those words to show that the plan's calendars
  // are searched first.
  const int named = plan->FindCalendar("No Calendar") + 1;
  CImport run(test.Context(), *plan);
  EXPECT_EQ(run.ParseLinkCalendar("No Calendar"), named);
  EXPECT_EQ(run.ParseLinkCalendar("Succeeding Task"), -2);
  EXPECT_EQ(run.ParseLinkCalendar("Preceding Task"), -3);
  // The words are matched with their exact case.
  EXPECT_EQ(run.ParseLinkCalendar("preceding task"), 0);
  EXPECT_EQ(run.ParseLinkCalendar(""), 0);
}

TEST(XmlPlanReader, OptionsTakeReorderedMonthsAndBothStretchNames) {
  ImportTestContext test;
  const auto plan = test.MakeNewPlan();
  const auto monthsBefore = plan->GetDates().Settings().monthNames;
  // A value other than 0, the result for an unknown name, so that keeping the old setting can be
  // told from storing that result.
  plan->Settings().options.FSLinkCalType = -3;
  const std::string file = CurrentPlanFile(
      "<Options><LinkCalendars><FinishToStartLink>Nowhere</FinishToStartLink>"
      "<StartToStartLink>Succeeding Task</StartToStartLink></LinkCalendars>"
      "<MonthShorts><MonthShort Month=\"March\">Mz</MonthShort><MonthShort Month=\"Jan\">Jx</MonthShort>"
      "<MonthShort Month=\"January\">Ja</MonthShort></MonthShorts>"
      "<ScheduleStretchTasks>0</ScheduleStretchTasks></Options>");
  CImport run(test.Context(), *plan);
  ASSERT_EQ(run.ReadXmlPlan(*plan, test.WriteFile("options.plnx", file)), 1);
  // Entries are placed by their Month attribute, not by position: March comes first in the file
  // and lands at index 2. February is not listed and keeps its name.
  const auto& months = plan->GetDates().Settings().monthNames;
  EXPECT_EQ(months[0], "Ja");
  EXPECT_EQ(months[1], monthsBefore[1]);
  EXPECT_EQ(months[2], "Mz");
  // A text that names no setting keeps the plan's own.
  EXPECT_EQ(plan->Settings().options.FSLinkCalType, -3);
  EXPECT_EQ(plan->Settings().options.SSLinkCalType, -2);
  // The file's ScheduleStretchTasks is stored as MinimiseStretch.
  EXPECT_EQ(plan->Settings().options.MinimiseStretch, 0);
}

TEST(XmlPlanReader, StartAndHourlySubUnitsRebuildTheTimeAxis) {
  ImportTestContext test;
  const auto plan = test.MakeNewPlan();
  const std::string file = CurrentPlanFile(
      "<PlanInformation><StartDate>1995-06-12T08:00:00</StartDate><SubUnitsPerDay>24</SubUnitsPerDay>"
      "<DefaultStartTime>08:00:00</DefaultStartTime><HoursPerDay>8.000000</HoursPerDay>"
      "<TimeNow>1995-06-14T13:00:00</TimeNow><DCFDiscountRate>5.000000</DCFDiscountRate>"
      "<WeekStartDay><!--Values are: 0 = Monday-->2</WeekStartDay></PlanInformation>");
  CImport run(test.Context(), *plan);
  ASSERT_EQ(run.ReadXmlPlan(*plan, test.WriteFile("hourly.plnx", file)), 1);
  // With 24 sub-units a day each is one hour, so 08:00 and 13:00 fall on whole units and come back
  // unchanged.
  EXPECT_EQ(plan->GetSubUnitsPerDay(), 24);
  EXPECT_EQ(plan->GetDates().FormatDateXml(plan->PlanInfo().StartDate, true, false), "1995-06-12T08:00:00");
  EXPECT_EQ(plan->GetDates().FormatDateXml(plan->PlanInfo().TimeNow, true, false), "1995-06-14T13:00:00");
  // The file holds a percentage and the plan a fraction: 5 / 100 = 0.05.
  EXPECT_DOUBLE_EQ(plan->Settings().npv.DiscountRate, 0.05);
  EXPECT_EQ(plan->Settings().display.m_nWeekDay, 2);
}

TEST(XmlPlanReader, RegisterIsRebuiltUnderItsOwnRoot) {
  ImportTestContext test;
  const auto plan = test.MakeNewPlan();
  const std::string file = CurrentPlanFile("<RiskRegister><Risk>r</Risk></RiskRegister>");
  CImport run(test.Context(), *plan);
  ASSERT_EQ(run.ReadXmlPlan(*plan, test.WriteFile("register.plnx", file)), 1);
  // The section is stored as a document of its own, so it gets a root that declares the register's
  // namespace; the plan's own prefix is not carried over.
  EXPECT_EQ(plan->GetPlanTexts().GetPlanData(kRiskRegisterPlanData),
            "<qlrr:Quellarion xmlns:qlrr=\"urn:quellarion:riskregister\"><RiskRegister><Risk>r</Risk>"
            "</RiskRegister></qlrr:Quellarion>");
}

TEST(XmlPlanReader, ProgressWindowShowsEachStep) {
  ImportTestContext test;
  const auto plan = test.MakeNewPlan();
  CImport run(test.Context(), *plan);
  auto window = std::make_unique<RecordingProgressWindow>();
  // Taken before the window is moved into the import, which owns it from then on. The checks below
  // need run to be still alive.
  const RecordingProgressWindow& shown = *window;
  run.SetProgressWindow(std::move(window));
  ASSERT_EQ(run.ReadXmlPlan(*plan, test.WriteFile("steps.plnx", CurrentPlanFile(""))), 1);
  EXPECT_EQ(shown.Title(), "Reading xml data");
  ASSERT_FALSE(shown.Texts().empty());
  EXPECT_EQ(shown.Texts().front(), "Importing plan summary information...");
  EXPECT_EQ(shown.Texts().back(), "Import Successful.");
  EXPECT_TRUE(shown.IsClosed());
}

std::filesystem::path Fixture(const std::string& name) {
  return SourceTreePath("tests/data") / "xml_plan" / name;
}

TEST(XmlPlanFixtures, RefusedFilesLeaveNoPlan) {
  for (const auto& [name, message] : {std::pair<std::string, std::string>{"version_1_9.plnx", "not created in"},
                                      {"malformed.plnx", "error reading"},
                                      {"external_entity.plnx", "error reading"}}) {
    // A new context for each file, so the counts of closed plans and prompts start from zero.
    ImportTestContext test;
    EXPECT_EQ(ImportXmlPlan(test, Fixture(name)), 0) << name;
    EXPECT_EQ(test.Host().closed.size(), 1U) << name;
    ASSERT_EQ(test.Prompt().Shown().size(), 1U) << name;
    EXPECT_NE(test.Prompt().Shown().front().text.find(message), std::string::npos) << name;
  }
}

// The text with each key the source does not hold masked: a GUID value
// or a braced ID attribute made anew on reading, and the plan's path (each
// test has a folder of its own).
std::string WithNewKeysMasked(std::string text, const std::string& source) {
  for (const auto& [open, close] : {std::pair<std::string, std::string>{"<GUID>", "</GUID>"}, {"ID=\"{", "}\""},
                                    {"<Path>", "</Path>"}}) {
    // The replacement lies after the position found, so that position stays valid and the search
    // goes on one character further, whatever the new length.
    for (std::size_t at = text.find(open); at != std::string::npos; at = text.find(open, at + 1)) {
      const std::size_t end = text.find(close, at + open.size());
      if (end == std::string::npos) break;
      const std::string key = text.substr(at + open.size(), end - at - open.size());
      // A key the source does hold stays as it is, so a key lost or changed on reading still shows
      // up as a difference.
      if (source.find(key) == std::string::npos) text.replace(at + open.size(), key.size(), "new");
    }
  }
  return text;
}

// Where the texts first differ, with what follows there in each.
std::string FirstDifference(const std::string& left, const std::string& right) {
  std::size_t at = 0;
  while (at < left.size() && at < right.size() && left[at] == right[at]) ++at;
  // When one text is the start of the other, the loop stops at the shorter one's end, and only
  // this check of both lengths makes that count as a difference.
  if (at == left.size() && at == right.size()) return {};
  // Starts up to 80 characters earlier for context: a difference at 100 shows 200 characters from
  // 20 on. The start is never past either text's end, so substr cannot throw.
  const std::size_t from = at < 80 ? 0 : at - 80;
  return "at " + std::to_string(at) + ": ..." + left.substr(from, 200) + "\n  against ..." + right.substr(from, 200);
}

// The task section is read once the whole file is: a file listing its
// tasks before the calendars and resources they name reads as the file in
// the writer's order, and is written again the same.
TEST(XmlPlanFixtures, TasksBeforeTheSectionsTheyNameReadAsInTheWritersOrder) {
  for (const std::string name : {"generated_golden.plnx", "risk_kinds_golden.plnx", "tasks_links.plnx"}) {
    SCOPED_TRACE(name);
    const std::string written = ReadImportTestFile(Fixture(name));
    const std::size_t begin = written.find("<Tasks>");
    const std::size_t end = written.rfind("</Tasks>");
    ASSERT_NE(begin, std::string::npos);
    ASSERT_NE(end, std::string::npos);
    std::string moved = written;
    // The 8 is the length of "</Tasks>", so the closing tag moves along with the section.
    const std::string section = moved.substr(begin, end + 8 - begin);
    moved.erase(begin, section.size());
    // Looks for the root first, because the first ">" of the file may end the XML declaration. The
    // section goes right behind the root's start tag, ahead of everything it refers to.
    moved.insert(moved.find('>', moved.find("<qlp:Plan")) + 1, section);
    // Both reads give the same plan, written again the same.
    std::vector<std::string> again;
    for (const std::string& text : {written, moved}) {
      ImportTestContext test;
      ASSERT_NE(ImportXmlPlan(test, test.WriteFile("plan.plnx", text)), 0);
      // Both results are masked against the same source text, so the same keys are kept in each.
      again.push_back(WithNewKeysMasked(ReadImportTestFile(SavePlnx(test, *test.Host().plans.back(), "again.plnx")),
                                        written));
    }
    // Two empty texts would also compare as equal, so this rules out a pass with nothing written.
    EXPECT_GT(again.front().size(), 0U);
    EXPECT_EQ(FirstDifference(again.front(), again.back()), "");
  }
}

TEST(XmlPlanFixtures, ReadableFilesAndTheStepTimesOfTheLastRead) {
  ImportTestContext test;
  // Planted before the import to show that the section is cleared and not merely added to.
  test.GetProfile().WriteProfileString("Import\\xml", "stale step", "01:00:00");
  ASSERT_NE(ImportXmlPlan(test, Fixture("with_register.plnx")), 0);
  CBrenmoDoc& plan = *test.Host().plans.back();
  EXPECT_EQ(plan.PlanInfo().Title, "Register");
  EXPECT_EQ(plan.Settings().options.CriticalityMethod, 2);
  EXPECT_DOUBLE_EQ(plan.Settings().npv.DiscountRate, 0.05);
  EXPECT_EQ(plan.GetPlanTexts().GetPlanData(kRiskRegisterPlanData),
            "<qlrr:Quellarion xmlns:qlrr=\"urn:quellarion:riskregister\"><RiskRegister><Risk ID=\"R1\">Flood</Risk>"
            "</RiskRegister></qlrr:Quellarion>");
  // The profile keeps the steps of the last read only.
  EXPECT_EQ(test.GetProfile().GetProfileString("Import\\xml", "stale step", "gone"), "gone");
  // The default differs from a zero time, so a step that was never recorded fails here.
  EXPECT_EQ(test.GetProfile().GetProfileString("Import\\xml", "xml load", "none"), "00:00:00");
  EXPECT_EQ(test.GetProfile().GetProfileString("Import\\xml", "risk correlations", "none"), "00:00:00");

  // A context of its own gives a separate profile, so the step found below must come from reading
  // this file.
  ImportTestContext second;
  ASSERT_NE(ImportXmlPlan(second, Fixture("version_2_0.plnx")), 0);
  EXPECT_EQ(second.Host().plans.back()->PlanInfo().Title, "Two");
  EXPECT_EQ(second.GetProfile().GetProfileString("Import\\xml", "version 8.0.0102 update (Name to ID)", "none"),
            "00:00:00");
}

}  // namespace
}  // namespace quel
