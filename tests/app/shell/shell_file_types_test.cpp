#include "app/shell/shell_file_types.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>

#include "platform/outside_program.h"
#include "tests/platform/test_files.h"
#include "tests/support/temp_config_dir.h"

namespace quel {
namespace {

namespace fs = std::filesystem;

class ShellFileTypesTest : public ::testing::Test {
 protected:
  ShellFileTypesTest() {
    where_.dataHome = root_.path() / "data";
    where_.systemData = {root_.path() / "system"};
    where_.iconFolder = root_.path() / "Icons";
    fs::create_directories(where_.iconFolder);
    for (const ViewFileKind& kind : ViewFileKinds())
      PutFileText(where_.iconFolder / (std::to_string(kind.iconNumber) + ".svg"), "<svg/>");
  }
  void PutSystemGlobs(const std::string& text) {
    fs::create_directories(root_.path() / "system" / "mime");
    PutFileText(root_.path() / "system" / "mime" / "globs2", text);
  }
  fs::path Package(const std::string& name) const {
    return where_.dataHome / "mime" / "packages" / ("varendel-risk-analysis-" + name + ".xml");
  }

  TempDir root_;
  MimeSurroundings where_;
};

TEST_F(ShellFileTypesTest, EveryKindGetsAPackageAndItsIcon) {
  const std::vector<std::string> written = RegisterShellFileTypes(where_);
  EXPECT_EQ(written, (std::vector<std::string>{".gantt", ".sheet", ".resSheet", ".resGraph", ".pertNetwork"}));
  const std::string gantt = FileText(Package("gantt"));
  EXPECT_NE(gantt.find("type=\"application/x-varendel-risk-analysis-gantt\""), std::string::npos);
  EXPECT_NE(gantt.find("<comment>Varendel Risk Analysis.gantt</comment>"), std::string::npos);
  EXPECT_NE(gantt.find("<glob pattern=\"*.gantt\"/>"), std::string::npos);
  EXPECT_EQ(gantt.find("Exec"), std::string::npos);
  EXPECT_TRUE(fs::exists(where_.dataHome / "icons" / "hicolor" / "scalable" / "mimetypes" /
                         "application-x-varendel-risk-analysis-ressheet.svg"));
  // A second start leaves its own registration as it is.
  EXPECT_TRUE(RegisterShellFileTypes(where_).empty());
}

TEST_F(ShellFileTypesTest, AnEndingAnyProgramRegisteredIsLeftAlone) {
  PutSystemGlobs("# comment\n50:application/x-other-gantt:*.GANTT\n50:text/plain:*.txt:cs\n");
  EXPECT_EQ(DescribeEnding(where_, ".gantt"), EndingState::Known);
  const std::vector<std::string> written = RegisterShellFileTypes(where_);
  EXPECT_EQ(written, (std::vector<std::string>{".sheet", ".resSheet", ".resGraph", ".pertNetwork"}));
  EXPECT_FALSE(fs::exists(Package("gantt")));
}

TEST_F(ShellFileTypesTest, AKindWithoutItsIconIsNotRegistered) {
  fs::remove(where_.iconFolder / "5047.svg");
  const std::vector<std::string> written = RegisterShellFileTypes(where_);
  EXPECT_EQ(std::find(written.begin(), written.end(), ".resGraph"), written.end());
  EXPECT_FALSE(fs::exists(Package("resgraph")));
  EXPECT_TRUE(fs::exists(Package("pertnetwork")));
}

TEST_F(ShellFileTypesTest, AnUnreadableDatabaseLeavesTheRegistrationForTheNextStart) {
  fs::create_directories(root_.path() / "system" / "mime" / "globs2");  // not a file
  EXPECT_EQ(DescribeEnding(where_, ".sheet"), EndingState::Unreadable);
  EXPECT_TRUE(RegisterShellFileTypes(where_).empty());
  fs::remove(root_.path() / "system" / "mime" / "globs2");
  EXPECT_EQ(RegisterShellFileTypes(where_).size(), 5u);
}

TEST_F(ShellFileTypesTest, TheUsersMimeDatabaseKnowsOurTypesAfterTheRegistration) {
  if (!RunOutsideProgram("update-mime-database", {"-v"}, std::chrono::milliseconds(10000)).exited)
    GTEST_SKIP() << "the desktop's MIME database tool is not installed";
  RegisterShellFileTypes(where_);
  const std::string globs = FileText(where_.dataHome / "mime" / "globs2");
  EXPECT_NE(globs.find("application/x-varendel-risk-analysis-sheet:*.sheet"), std::string::npos) << globs;
  EXPECT_NE(globs.find("application/x-varendel-risk-analysis-pertnetwork:*.pertnetwork"), std::string::npos);
}

}  // namespace
}  // namespace quel
