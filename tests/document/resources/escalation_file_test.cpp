// The escalation data file: what is written, an outside CSV reader's view
// of it, loading it back, and the refusals of bad files and records.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "core/text/tokens.h"
#include "document/resources/escalation_file.h"
#include "model/resources/sub_resource_profiles.h"
#include "tests/document/resources/resource_dialog_test_plan.h"
#include "tests/support/temp_config_dir.h"

// POSIX leaves the declaration of environ to the program. It is passed on so that python3 runs
// with the environment of the test.
extern char** environ;

namespace quel {
namespace {

// Python's csv module reads the file; each record comes back as its fields
// joined by '|'. Empty when python3 could not be run.
std::vector<std::string> ReadWithPythonCsv(const std::filesystem::path& file) {
  const std::filesystem::path out = file.string() + ".fields";
  // With -c, Python puts "-c" itself in sys.argv[0], so the input file is argv[1] and the output
  // argv[2]. newline='' leaves the line ends to the csv module, as that module requires.
  std::vector<std::string> arguments = {
      "python3", "-c",
      "import csv,sys\nwith open(sys.argv[2],'w') as w:\n for r in csv.reader(open(sys.argv[1],newline='')): "
      "w.write('|'.join(r)+'\\n')",
      file.string(), out.string()};
  // The pointers lead into the strings of arguments, so that vector must stay alive and unchanged
  // until the spawn is done. The closing null marks the end of the list.
  std::vector<char*> argv;
  for (std::string& argument : arguments) argv.push_back(argument.data());
  argv.push_back(nullptr);
  pid_t pid = 0;
  int status = 0;
  // The order of the tests counts: waitpid needs a pid from a successful spawn, and WEXITSTATUS
  // has a meaning only after WIFEXITED. A python3 that cannot be found may show up as a spawn
  // error or as a child with a non-zero exit code; both give an empty result.
  if (posix_spawnp(&pid, "python3", nullptr, nullptr, argv.data(), environ) != 0 ||
      ::waitpid(pid, &status, 0) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
    return {};
  std::vector<std::string> records;
  std::ifstream in(out);
  for (std::string line; std::getline(in, line);) records.push_back(line);
  return records;
}

// The plan holds two escalated entries over three periods: R1 with _LABOR, and Q"T with R2. The
// tests compare the written text or the profile values before and after an action.
class EscalationFileTest : public ::testing::Test, public ResourceDialogPlan {
 protected:
  EscalationFileTest() {
    start = plan->PlanInfo().StartDate;
    // R1 costs _LABOR, escalated over two dates; "Q""T" holds a quote.
    EXPECT_TRUE(plan->AddResource("Q\"T", "Quoted", kLoadingNormal, 1.0, -1, false, true, false));
    // Three period starts but two dates: the period from 0 is the INITIAL column of the file, and
    // start + 24 and start + 48 become its date columns.
    const std::vector<int> starts{0, start + 24, start + 48};
    plan->GetProfiles().SetPeriodStarts(starts, plan->GetTimeAxisLength());
    EXPECT_TRUE(plan->AddSubResource(Index("R1"), Index("_LABOR"), 1234.5, kSubResourceConstant));
    EXPECT_TRUE(plan->AddSubResource(Index("Q\"T"), Index("R2"), 3.0, kSubResourceConstant));
    Escalate("R1", {1234.5, 2000, 7});
    Escalate("Q\"T", {3, 4.25, 1000000});
  }
  // AddSubResourceProfile turns the entry from a constant into a profiled one, which has to happen
  // before values are set. Value m belongs to period m, so the lists given here have one number
  // per period start.
  void Escalate(const std::string& id, const std::vector<double>& values) {
    CSubResourceEntry& entry = Resource(id).SubResources.front();
    plan->AddSubResourceProfile(entry);
    for (std::size_t m = 0; m < values.size(); ++m)
      plan->SetSubResourceProfileValue(Resource(id).SubResources.front(), static_cast<int>(m), values[m]);
  }
  // Reads through the entry's present Code, so after a reload it follows the profile that the load
  // assigned.
  std::vector<double> Values(const std::string& id) {
    std::vector<double> values;
    const CSubResourceEntry& entry = Resource(id).SubResources.front();
    for (int m = 0; m < plan->GetProfiles().GetPeriodCount(); ++m) values.push_back(plan->GetProfileValue(entry.Code, m));
    return values;
  }
  std::string Write(const std::string& name, const std::string& text) {
    const std::filesystem::path file = folder.path() / name;
    std::ofstream(file, std::ios::binary) << text;
    return file.string();
  }
  // Built with the plan's own FormatDate, so the expectation follows the plan's date format. Index
  // 0 is left out because INITIAL stands for it.
  std::string Header() {
    const auto dates = plan->GetProfiles().GetDates();
    return "RES,SUBRES,INITIAL," + plan->FormatDate(dates[1], false) + "," + plan->FormatDate(dates[2], false);
  }

  TempDir folder;
  int start = 0;
};

// IDs are put in quotes and a quote inside is doubled, so Q"T becomes "Q""T". Amounts stay
// unquoted and ungrouped, as in 1000000, since a thousands comma would add a field.
TEST_F(EscalationFileTest, WritesQuotedIdsAndPlainDecimalsThatACsvReaderSplitsRight) {
  const std::string text = EscalationFileText(*plan);
  EXPECT_EQ(text, Header() + "\r\n\"R1\",\"_LABOR\",1234.5,2000,7\r\n\"Q\"\"T\",\"R2\",3,4.25,1000000\r\n");
  const std::string path = (folder.path() / "profile.csv").string();
  ASSERT_TRUE(SaveEscalationData(*plan, path));
  const std::vector<std::string> records = ReadWithPythonCsv(path);
  // Without python3 the outside check is skipped, but the comparison of the whole text above has
  // already run.
  if (records.empty()) GTEST_SKIP() << "python3 is not installed (scripts/install-deps adds it)";
  ASSERT_EQ(records.size(), 3u);
  EXPECT_EQ(records[1], "R1|_LABOR|1234.5|2000|7");
  EXPECT_EQ(records[2], "Q\"T|R2|3|4.25|1000000");
}

TEST_F(EscalationFileTest, APlanWithoutEscalatedEntriesWritesTheHeaderAlone) {
  DocumentTestContext otherContext;
  auto other = otherContext.MakeNewPlan();
  EXPECT_EQ(EscalationFileText(*other), "RES,SUBRES,INITIAL\r\n");
}

TEST_F(EscalationFileTest, LoadingWhatWasSavedGivesTheSameProfilesAndCountsRecords) {
  const std::string path = (folder.path() / "round.csv").string();
  ASSERT_TRUE(SaveEscalationData(*plan, path));
  const std::vector<double> r1 = Values("R1");
  const std::vector<double> quoted = Values("Q\"T");
  // The old values were copied first. Clearing the plan makes the equality below depend on the
  // file.
  plan->ClearAllSubResourceProfiles();
  context.Prompt().Script(PromptResult::Yes);
  EXPECT_EQ(LoadEscalationData(*plan, path), 2);
  EXPECT_EQ(Values("R1"), r1);
  EXPECT_EQ(Values("Q\"T"), quoted);
  EXPECT_EQ(context.Prompt().Shown().back().text, "2 Escalation Dates were replaced or added");
}

// -1 means that the load was refused or declined, unlike 0, which means that no record could be
// used. The four texts have no date column, a lower-case "res", an impossible date, and a good
// header that the user turns down.
TEST_F(EscalationFileTest, ABadHeaderOrDateOrANoChangesNothing) {
  const std::string before = EscalationFileText(*plan);
  const struct {
    std::string text;
    const char* message;
  } cases[] = {
      {"RES,SUBRES,INITIAL\r\n\"R1\",\"_LABOR\",1\r\n",
       "This file does not contain the correct information and will not be used."},
      {"res,SUBRES,INITIAL,01/04/2025\r\n", "This file does not contain the correct information and will not be used."},
      {"RES,SUBRES,INITIAL,31/31/2999\r\n",
       "This file contains dates that cannot be loaded by this plan.\n\nPlease check that they are in range."},
      {Header() + "\r\n", "Continue to load Escalation Dates and replace all existing Escalation Dates?"},
  };
  for (const auto& c : cases) {
    // The No matters for the last text, which ends in a question; the others stop at a message.
    context.Prompt().Script(PromptResult::No);
    EXPECT_EQ(LoadEscalationData(*plan, Write("bad.csv", c.text)), -1) << c.text;
    EXPECT_EQ(context.Prompt().Shown().back().text, c.message);
    EXPECT_EQ(EscalationFileText(*plan), before);
  }
}

TEST_F(EscalationFileTest, AFileThatCannotBeOpenedIsReportedAndChangesNothing) {
  const std::string before = EscalationFileText(*plan);
  EXPECT_EQ(LoadEscalationData(*plan, (folder.path() / "missing.csv").string()), -1);
  EXPECT_FALSE(context.Prompt().Shown().empty());
  EXPECT_EQ(EscalationFileText(*plan), before);
}

TEST_F(EscalationFileTest, BadRecordsAreReportedAloneAndTheDatesAreReplacedEvenAtNone) {
  // The header is record 1, so the short line is record 4. It needs five fields: two IDs, the
  // initial value and two dates.
  const std::string text = Header() + "\r\n\"NOPE\",\"_LABOR\",1,2,3\r\n\"R1\",\"R2\",1,2,3\r\n\"R1\",\"_LABOR\",5\r\n";
  context.Prompt().Script(PromptResult::Yes);
  EXPECT_EQ(LoadEscalationData(*plan, Write("records.csv", text)), 0);
  std::vector<std::string> shown = ShownTexts();
  ASSERT_GE(shown.size(), 5u);
  // Drops what was shown before the last four texts, such as the question answered with Yes. The
  // size check above keeps end() - 4 inside the list.
  shown.erase(shown.begin(), shown.end() - 4);
  EXPECT_EQ(shown[0], "Resource: NOPE\n\nDoes not exist- this record will be ignored.");
  EXPECT_EQ(shown[1], "Resource: R2 is not a sub-resource of R1.\n\nThis record will be ignored.");
  EXPECT_EQ(shown[2], "Escalation record 4 has 3 fields where 5 are needed.\n\nThis record will be ignored.");
  EXPECT_EQ(shown[3], "0 Escalation Dates were replaced or added");
  // The dates come from the header and are replaced although no record was usable. R1's old
  // profile is gone with the old dates, so its entry is constant again.
  EXPECT_EQ(plan->GetProfiles().GetPeriodCount(), 3);
  EXPECT_EQ(Resource("R1").SubResources.front().Code, kSubResourceConstant);
}

}  // namespace
}  // namespace quel
