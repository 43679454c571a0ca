#include "app/shell/support_commands.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <fstream>
#include <thread>

#include "platform/profile/profile.h"
#include "tests/platform/test_files.h"
#include "tests/support/recording_shell.h"
#include "tests/support/temp_config_dir.h"

namespace quel {
namespace {

namespace fs = std::filesystem;

struct EncodingCase {
  const char* text;
  const char* encoded;  // urllib.parse.quote(text, safe='')
};

class FeedbackEncoding : public ::testing::TestWithParam<EncodingCase> {};

TEST_P(FeedbackEncoding, EveryFieldIsPercentEncoded) {
  EXPECT_EQ(PercentEncode(GetParam().text), GetParam().encoded);
}

INSTANTIATE_TEST_SUITE_P(Cases, FeedbackEncoding,
                         ::testing::Values(EncodingCase{"R&D, Ltd", "R%26D%2C%20Ltd"}, EncodingCase{"Ann", "Ann"},
                                           EncodingCase{"a/b?c=d", "a%2Fb%3Fc%3Dd"},
                                           EncodingCase{"M\xC3\xBCller & S\xC3\xB6hne",
                                                        "M%C3%BCller%20%26%20S%C3%B6hne"},
                                           EncodingCase{"100% sure", "100%25%20sure"}, EncodingCase{"~-._", "~-._"},
                                           EncodingCase{"", ""}));

TEST(FeedbackAddress, NameCompanyAndVersionCannotChangeTheAddress) {
  const std::string address = BuildFeedbackAddress("R&D/x", "Q?co", "8.7.0012");
  EXPECT_NE(address.find("/support/feedback.htm?name=R%26D%2Fx/company=Q%3Fco/email=/type=Bug/VersionNumber=8.7.0012"),
            std::string::npos)
      << address;
  EXPECT_EQ(address.rfind("https://", 0), 0u);
}

class SupportCommandsTest : public ::testing::Test {
 protected:
  SupportFolders Folders() const {
    return {program_.path(), data_.path() / "Quellarion8", data_.path() / "tmp" / "Quellarion",
            home_.path() / "Quellarion Software" / "quellarion.ini"};
  }
  // A stand-in for a support program: a script that records its arguments
  // and working folder.
  void PutRecorder(const std::string& name) {
    const fs::path script = program_.path() / name;
    PutFileText(script, "#!/bin/sh\necho \"$(pwd) $*\" > \"" + (program_.path() / (name + ".ran")).string() + "\"\n");
    ::chmod(script.c_str(), 0755);
  }
  std::string WaitForRun(const std::string& name) const {
    const fs::path ran = program_.path() / (name + ".ran");
    for (int i = 0; i < 400 && !fs::exists(ran); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    std::ifstream in(ran);
    std::string line;
    std::getline(in, line);
    return line;
  }

  ScopedConfigHome home_;
  TempDir program_;
  TempDir data_;
  RecordingShell shell_;
  Profile profile_{"Quellarion Software", "quellarion8x"};
};

TEST_F(SupportCommandsTest, FoldersOpenThroughTheShell) {
  ShowInstallFolder(shell_, Folders());
  ShowAppDataFolder(shell_, Folders());
  ShowTempFolder(shell_, Folders());
  EXPECT_EQ(shell_.OpenedFiles(), (std::vector<fs::path>{Folders().programFolder, Folders().appDataFolder,
                                                         Folders().tempFolder}));
}

TEST_F(SupportCommandsTest, EditingTheIniFileCreatesAnEmptyUserCopyFirst) {
  const fs::path ini = Folders().iniUserCopy;
  ASSERT_FALSE(fs::exists(ini));
  EditIniFile(shell_, Folders());
  ASSERT_TRUE(fs::exists(ini));
  EXPECT_EQ(fs::file_size(ini), 0u);
  EXPECT_EQ(shell_.OpenedFiles(), std::vector<fs::path>{ini});
  // An existing copy is opened as it is.
  PutFileText(ini, "[Varendel]\nToolMenuName=X\n");
  EditIniFile(shell_, Folders());
  EXPECT_GT(fs::file_size(ini), 0u);
}

TEST_F(SupportCommandsTest, WebAndFeedbackPagesOpenAddresses) {
  OpenWebPage(shell_);
  profile_.WriteProfileString("User", "Name", "R&D, Ltd");
  OpenFeedbackPage(shell_, profile_, "8.7.0012");
  ASSERT_EQ(shell_.addresses.size(), 2u);
  EXPECT_EQ(shell_.addresses[0].rfind("https://", 0), 0u);
  EXPECT_NE(shell_.addresses[1].find("name=R%26D%2C%20Ltd/company=/email="), std::string::npos);
}

TEST_F(SupportCommandsTest, RecordingFollowsTheRunningFlagAndTheInstallation) {
  EXPECT_FALSE(CanStartRecording(profile_, false));
  EXPECT_TRUE(CanStartRecording(profile_, true));
  EXPECT_FALSE(CanStopRecording(profile_));
  profile_.WriteProfileInt("BlackBox", "Running", 1);
  EXPECT_FALSE(CanStartRecording(profile_, true));
  EXPECT_TRUE(CanStopRecording(profile_));
  profile_.WriteProfileInt("BlackBox", "Running", 0);
  EXPECT_TRUE(CanStartRecording(profile_, true));
  EXPECT_FALSE(CanStopRecording(profile_));
}

TEST_F(SupportCommandsTest, TheLoggerStartsFromTheProgramFolderInItAndStopsByItsStopValue) {
  PutRecorder("SupportCapture");
  SelectRecordingProfile(program_.path());
  EXPECT_EQ(WaitForRun("SupportCapture"), program_.path().string() + " /rpr");
  StopSupportRecording(profile_);
  EXPECT_EQ(profile_.GetProfileInt("BlackBox", "Stop", 0), 1);
}

TEST_F(SupportCommandsTest, AMissingRecorderStartsNothingAndShowsNothing) {
  StartSupportRecording(program_.path());
  EXPECT_TRUE(shell_.started.empty());
  EXPECT_FALSE(fs::exists(program_.path() / "SupportCapture.ran"));
}

}  // namespace
}  // namespace quel
