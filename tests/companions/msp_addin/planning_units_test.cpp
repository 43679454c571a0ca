// Planning units over a real project of the stand-in (8 hours a day): the
// rows listed for each unit with their current and proposed values, the
// ticks and row colours, OK's changes, option and report, the unattended
// run, and the project option text the add-in keeps its choice in.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <sstream>

#include "companions/msp_addin/addin_host.h"
#include "companions/msp_addin/planning_units/planning_units.h"
#include "companions/msp_addin/project_option.h"
#include "companions/msp_addin/schedule_checker/msp_calls.h"
#include "companions/msp_addin/planning_units/unshown_grid_host.h"
#include "companions/quelgrid/quel_grid.h"
#include "exchange/msproject/facade/msp_application.h"
#include "tests/support/scripted_prompt.h"
#include "tests/support/source_tree.h"
#include "tests/support/temp_config_dir.h"

namespace quel {
namespace {

namespace fs = std::filesystem;

// Drives frmPlanningUnits over a copy of Units.xml and checks the grid, the remaining durations in
// the project, the host's keywords text and the report file, which is read in binary so that its
// line ends can be compared. Open picks up the stored option and lists the rows, so a test sets
// keywords or durations before it; ticks come next and ApplyPlanningUnits last. Remaining gives
// minutes, 480 to a day, while the grid shows the chosen unit. The last two tests call the
// rounding and option text rules directly, without a project.
std::string ReadPlanningTestText(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

// The host window's part the add-in uses here: the saved project and its
// keywords text.
class KeywordHost final : public IAddinHost {
 public:
  explicit KeywordHost(fs::path file) : file_(std::move(file)) {}
  bool HasActiveProject() override { return true; }
  long TaskCount() override { return 7; }
  std::string FolderPath() override { return file_.parent_path().string(); }
  std::string FullName() override { return file_.string(); }
  bool ReadOnly() override { return false; }
  bool Modified() override { return false; }
  void SaveAs() override {}
  bool Save() override { return true; }
  void RestoreHostWindow() override {}
  // Holds a value even when no option is stored, so the tests reach the default unit through an
  // empty text and not through a missing one.
  std::optional<std::string> ProjectKeywords() override { return keywords; }
  bool SetProjectKeywords(const std::string& text) override {
    keywords = text;
    return true;
  }

  std::string keywords;

 private:
  fs::path file_;
};


class PlanningUnitsTest : public ::testing::Test {
 protected:
  PlanningUnitsTest() {
    fs::copy_file(SourceTreePath("tests/data/msp_addin/Units.xml"), file_);
    std::string error;
    // EXPECT and not ASSERT, because ASSERT returns from the function and cannot be used in a
    // constructor.
    EXPECT_TRUE(application_->OpenFile(file_, error)) << error;
    project_ = application_->ProjectObject(application_->ActiveProject());
  }

  // Left to the tests instead of the constructor, so that keywords, durations or the project
  // itself can be changed first.
  void Open(bool unattended = false) {
    form_.MyInitialise(Ref<Dispatch>(application_.Get()), project_, file_.string(), unattended);
  }
  std::vector<std::string> Row(std::int16_t row) const {
    std::vector<std::string> cells;
    // The columns are the tick, the ID, the task name, the current value and the proposed value.
    for (std::int16_t col = 0; col < 5; ++col) cells.push_back(grid_.Text(row, col));
    return cells;
  }
  std::vector<std::string> Headers() const {
    // Row -1 is the header row; the tick column 0 is left out.
    return {grid_.Text(-1, 1), grid_.Text(-1, 2), grid_.Text(-1, 3), grid_.Text(-1, 4)};
  }
  // The result is in minutes. For the tasks used here the row number equals the ID shown in the
  // grid.
  double Remaining(long row) {
    return MspNumber(*MspItem(*MspObjectOf(*project_, "Tasks"), row), "RemainingDuration");
  }

  TempDir folder_;
  fs::path file_ = folder_.path() / "Units.xml";
  fs::path report_ = folder_.path() / "Units - Planning Units Report.txt";
  Ref<MspApplication> application_ = MakeRef<MspApplication>();
  Ref<Dispatch> project_;
  KeywordHost host_{file_};
  ScriptedPrompt prompt_;
  UnshownGridHost gridHost_;
  // The form works on this grid, the host and the prompt, so they are declared before it: built
  // earlier and destroyed later.
  QuelGrid grid_{gridHost_};
  frmPlanningUnits form_{grid_, host_, prompt_};
};

TEST_F(PlanningUnitsTest, EachUnitListsTheTasksThatAreNotWholeUnits) {
  Open();
  // No option stored: days. Milestone, summary and the whole day are not listed.
  EXPECT_EQ(form_.Option(), PlanningUnitOption::Day);
  // Pour is 600 / 480 = 1.25 days, Cure 1200 / 480 = 2.5, Check 20 / 480 = 0.04 and Sweep 45 / 480
  // = 0.09. Sweep is the fourth row, counted here but not compared.
  ASSERT_EQ(grid_.Rows(), 4);
  EXPECT_EQ(Row(0), (std::vector<std::string>{"False", "2", "Pour", "1.25", "1"}));
  EXPECT_EQ(Row(1), (std::vector<std::string>{"False", "3", "Cure", "2.5", "3"}));
  EXPECT_EQ(Row(2), (std::vector<std::string>{"False", "5", "Check", "0.04", "1"}));
  EXPECT_EQ(Headers(), (std::vector<std::string>{"ID", "Task Name", "Rem Dur (days)", "Change to (days)"}));
  EXPECT_EQ(grid_.CellBackColor(0, 2), kPlanningRowUnselected);

  // Switching the unit lists the tasks afresh: Pour is 10 whole hours and Cure 20, so both drop
  // out. The tick cells now read "0" where the first listing read "False"; both count as unticked.
  form_.SelectOption(PlanningUnitOption::Hour);
  ASSERT_EQ(grid_.Rows(), 2);
  // 20 minutes in hours: 1, never 0.
  EXPECT_EQ(Row(0), (std::vector<std::string>{"0", "5", "Check", "0.33", "1"}));
  EXPECT_EQ(Row(1), (std::vector<std::string>{"0", "7", "Sweep", "0.75", "1"}));
  EXPECT_EQ(Headers(), (std::vector<std::string>{"ID", "Task Name", "Rem Dur (hours)", "Change to (hours)"}));

  // Quarter hours: the current value in quarters too.
  form_.SelectOption(PlanningUnitOption::QuarterHour);
  // Sweep's 45 minutes are three whole quarters, which leaves Check with 20 / 15 = 1.33.
  ASSERT_EQ(grid_.Rows(), 1);
  EXPECT_EQ(Row(0), (std::vector<std::string>{"0", "5", "Check", "1.33", "1"}));
  // Choosing the same unit again must not list the row a second time.
  form_.SelectOption(PlanningUnitOption::QuarterHour);
  EXPECT_EQ(grid_.Rows(), 1);
}

TEST_F(PlanningUnitsTest, NothingToChangeKeepsTheHeadersAsTheyWere) {
  // 480 minutes are one whole day, the default unit, so no row needs a change.
  for (long row = 2; row <= 7; ++row)
    MspPut(*MspItem(*MspObjectOf(*project_, "Tasks"), row), "RemainingDuration", Variant::R8(480));
  Open();
  EXPECT_EQ(grid_.Rows(), 0);
  // The unit gets into the headers only when there is a row to list; these are the texts from
  // before any listing.
  EXPECT_EQ(Headers(), (std::vector<std::string>{"ID", "Task Name", "Duration", "Change to..."}));
}

TEST_F(PlanningUnitsTest, TicksColourTheirRowsAndOkChangesOnlyTheTickedRows) {
  Open();
  form_.cmdSelectAll_Click();
  EXPECT_EQ(grid_.Text(1, 0), "True");
  EXPECT_EQ(grid_.CellBackColor(1, 3), kPlanningRowSelected);
  form_.cmdDeselectAll_Click();
  // SetText changes the cell; TextChange is the form's handler for it, called by hand here so that
  // the row is recoloured.
  grid_.SetText(0, 0, "True");
  form_.TextChange(0, 0);
  EXPECT_EQ(grid_.CellBackColor(0, 1), kPlanningRowSelected);
  // A text that is not a true value counts as unticked, for the colour and again at OK, where Cure
  // keeps its 1200 minutes.
  grid_.SetText(1, 0, "maybe");
  form_.TextChange(1, 0);
  EXPECT_EQ(grid_.CellBackColor(1, 1), kPlanningRowUnselected);

  ASSERT_TRUE(form_.ApplyPlanningUnits());
  EXPECT_DOUBLE_EQ(Remaining(2), 480);
  EXPECT_DOUBLE_EQ(Remaining(3), 1200);
  EXPECT_EQ(host_.keywords, "QuellarionUnit=Day.");
  // Rows left unticked are reported too, with nothing after the name.
  EXPECT_EQ(ReadPlanningTestText(report_),
            "Project Name: Units.xml\r\nTask ID, Name, Details\r\n"
            "2, Pour,  DURATION AS CHANGED FROM 1.25 Day(s) TO 1 Day(s)\r\n3, Cure, \r\n5, Check, \r\n7, Sweep, \r\n\r\n");
}

TEST_F(PlanningUnitsTest, OkWithoutTicksStillStoresTheOptionAndWritesTheReport) {
  host_.keywords = "a QuellarionUnit=Hour. b";
  Open();
  EXPECT_EQ(form_.Option(), PlanningUnitOption::Hour);
  form_.SelectOption(PlanningUnitOption::QuarterHour);
  ASSERT_TRUE(form_.ApplyPlanningUnits());
  // Just the value between the equals sign and the full stop is replaced; the text around the
  // entry has to survive.
  EXPECT_EQ(host_.keywords, "a QuellarionUnit=15 Minute. b");
  EXPECT_DOUBLE_EQ(Remaining(5), 20);
  // The report follows the unit in force at OK, so Sweep, which was listed under hours, is not in
  // it.
  EXPECT_EQ(ReadPlanningTestText(report_), "Project Name: Units.xml\r\nTask ID, Name, Details\r\n5, Check, \r\n\r\n");
}

TEST_F(PlanningUnitsTest, QuarterHourRowsSetQuartersTimesFifteenMinutes) {
  host_.keywords = "QuellarionUnit=15 Minute.";
  Open();
  form_.cmdSelectAll_Click();
  ASSERT_TRUE(form_.ApplyPlanningUnits());
  EXPECT_DOUBLE_EQ(Remaining(5), 15);
  // The grid shows this row as 1.33 and 1 quarters; the report gives both values in minutes.
  EXPECT_NE(ReadPlanningTestText(report_).find("5, Check,  DURATION AS CHANGED FROM 20 Min(s) TO 15 Min(s)"),
            std::string::npos);
}

// Each row's new remaining duration goes to the host as its own duration
// text in the row's unit; a task the host refuses it for keeps its value.
TEST_F(PlanningUnitsTest, HourRowsAreWrittenAsTheHostsHourTextsAndARefusedTaskKeepsItsValue) {
  // Sweep counts elapsed time: a working-time text is no duration of it.
  std::ifstream in(file_, std::ios::binary);
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const std::string sweep = "<Name>Sweep</Name>";
  text.insert(text.find(sweep) + sweep.size(), "<DurationFormat>8</DurationFormat>");
  const fs::path elapsed = folder_.path() / "Elapsed.xml";
  std::ofstream(elapsed, std::ios::binary) << text;
  std::string error;
  // The newly opened file becomes the active project, so project_ has to be fetched again. Open
  // still passes the path of Units.xml, which is why the report is found at report_.
  ASSERT_TRUE(application_->OpenFile(elapsed, error)) << error;
  project_ = application_->ProjectObject(application_->ActiveProject());

  host_.keywords = "QuellarionUnit=Hour.";
  Open();
  form_.cmdSelectAll_Click();
  ASSERT_TRUE(form_.ApplyPlanningUnits());
  EXPECT_DOUBLE_EQ(Remaining(5), 60);
  EXPECT_DOUBLE_EQ(MspNumber(*MspItem(*MspObjectOf(*project_, "Tasks"), 5), "Duration"), 60) << "kept in step";
  // Sweep was ticked with 1 hour proposed. The refused write leaves its 45 minutes and does not
  // make ApplyPlanningUnits fail.
  EXPECT_DOUBLE_EQ(Remaining(7), 45);
  EXPECT_DOUBLE_EQ(Remaining(2), 600) << "ten hours are whole hours";
  EXPECT_NE(ReadPlanningTestText(report_).find("5, Check,  DURATION AS CHANGED FROM 0.33 Hour(s) TO 1 Hour(s)"),
            std::string::npos);
}

TEST_F(PlanningUnitsTest, UnattendedAppliesEveryRowWithoutAWindow) {
  ScriptedPrompt prompt;
  // The third port is the one that would show the window, so FAIL in it turns a call into a test
  // failure.
  PlanningUnitsPorts ports{host_, prompt, [](Ref<Dispatch>, Ref<Dispatch>, const std::string&) { FAIL(); }};
  // The fixture's form_ is not opened here: ShowPlanningUnits lists, ticks and applies by itself.
  ShowPlanningUnits(ports, Ref<Dispatch>(application_.Get()), project_, true);
  EXPECT_DOUBLE_EQ(Remaining(2), 480);
  EXPECT_DOUBLE_EQ(Remaining(3), 1440);
  EXPECT_DOUBLE_EQ(Remaining(5), 480);
  // Task 4 was one whole day already and keeps its value.
  EXPECT_DOUBLE_EQ(Remaining(4), 480);
  EXPECT_EQ(host_.keywords, "QuellarionUnit=Day.");
  EXPECT_TRUE(prompt.Shown().empty());
  EXPECT_NE(ReadPlanningTestText(report_).find("3, Cure,  DURATION AS CHANGED FROM 2.5 Day(s) TO 3 Day(s)"),
            std::string::npos);
}

TEST_F(PlanningUnitsTest, AnUnwritableReportFolderLeavesTheProjectAsItWas) {
  // A folder cannot be opened as a file for writing, so the failure does not depend on the user's
  // permissions.
  fs::create_directories(report_);  // a folder where the report file belongs
  Open();
  form_.cmdSelectAll_Click();
  EXPECT_FALSE(form_.ApplyPlanningUnits());
  ASSERT_EQ(prompt_.Shown().size(), 1u);
  EXPECT_NE(prompt_.Shown()[0].text.find("Planning Units Report.txt"), std::string::npos);
  // The report has to prove writable before durations or the option change; otherwise a failure
  // would leave changes that no report records.
  EXPECT_DOUBLE_EQ(Remaining(2), 600);
  EXPECT_EQ(host_.keywords, "");
}

// Halves go up: 2.5 gives 3, where rounding to even would give 2. A small ratio above zero is
// lifted to 1, as 0.04 shows, so that a task with work left does not end up with none, while
// exactly 0 stays 0.
TEST(PlanningUnitsRulesTest, ProposedUnitsAndOptionValues) {
  struct Case {
    double ratio;
    long proposed;
  };
  // Python's round() agrees: round(2.5001) 3, round(1.25) 1, round(3.5001) 4.
  for (const Case& c : {Case{1.25, 1}, Case{2.5, 3}, Case{0.04, 1}, Case{0.999, 1}, Case{1.0, 1}, Case{3.5, 4},
                        Case{0.0, 0}, Case{4.4999, 4}}) {
    EXPECT_EQ(ProposedPlanningUnits(c.ratio), c.proposed) << c.ratio;
  }
  // An empty text means no stored choice and gives Day; an unknown one such as "Week" gives None,
  // so the two can be told apart.
  EXPECT_EQ(PlanningUnitOptionOf(""), PlanningUnitOption::Day);
  EXPECT_EQ(PlanningUnitOptionOf("Day"), PlanningUnitOption::Day);
  EXPECT_EQ(PlanningUnitOptionOf("Hour"), PlanningUnitOption::Hour);
  EXPECT_EQ(PlanningUnitOptionOf("15 Minute"), PlanningUnitOption::QuarterHour);
  EXPECT_EQ(PlanningUnitOptionOf("Week"), PlanningUnitOption::None);
}

TEST(ProjectOptionTextTest, ReadsAndWritesEntries) {
  struct Case {
    const char* keywords;
    const char* read;  // with the default "D"
    const char* written;  // after writing "Day"
  };
  // An entry is the name, an equals sign and a value up to the full stop. The name is also found
  // in lower case or inside a longer word, and writing puts the standard spelling in its place.
  // Without the equals sign or the full stop there is no entry: reading gives the default, and
  // writing appends with no space between. An empty value, as in the last case, is read as empty
  // and not as the default.
  for (const Case& c : {Case{"a QuellarionUnit=Hour. b", "Hour", "a QuellarionUnit=Day. b"},
                        Case{"", "D", "QuellarionUnit=Day."},
                        Case{"risk plan", "D", "risk planQuellarionUnit=Day."},
                        Case{"XQuellarionUnit=Hour.", "Hour", "XQuellarionUnit=Day."},
                        Case{"quellarionunit=Hour.", "Hour", "QuellarionUnit=Day."},
                        Case{"QuellarionUnit Hour.", "D", "QuellarionUnit Hour.QuellarionUnit=Day."},
                        Case{"QuellarionUnit=Hour", "D", "QuellarionUnit=HourQuellarionUnit=Day."},
                        Case{"QuellarionUnit=.", "", "QuellarionUnit=Day."}}) {
    SCOPED_TRACE(c.keywords);
    EXPECT_EQ(ReadOptionFromText(c.keywords, kQuellarionUnitOption, "D"), c.read);
    EXPECT_EQ(WriteOptionIntoText(c.keywords, kQuellarionUnitOption, "Day"), c.written);
  }
}

}  // namespace
}  // namespace quel
