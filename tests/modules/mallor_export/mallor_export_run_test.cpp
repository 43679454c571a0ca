// Save of "Export to Mallor Project" over the headless program: the checks,
// the file in the project folder, the remembered names and a stand-in
// batch program started as a second process.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "modules/mallor_export/mallor_export_run.h"
#include "platform/profile/profile.h"
#include "tests/modules/mallor_export/plan_batch_fixture.h"

namespace quel::mallor::testing {
namespace {

class MallorExportRunTest : public PlanBatchTest {
 protected:
  void SetUp() override {
    PlanBatchTest::SetUp();
    writer_.AbandonTextFile();
    context_.SetProfile(std::make_shared<Profile>(folder_ / "profile" / "quellarion.ini"));
    setup_.projectFolder = MallorProjectFolder(folder_.string(), "/home/nobody");
    AddTask("1000", 5);
    CallMethod(*plan_, "TimeAnalyse");
  }
  std::vector<std::string> Messages() const {
    std::vector<std::string> texts;
    for (const PromptRequest& shown : prompt_.Shown()) texts.push_back(shown.text);
    return texts;
  }
  std::string FileText(const std::filesystem::path& path) const {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }
  // A stand-in batch program that records its arguments and the file's first line.
  std::filesystem::path StandIn() {
    const auto script = folder_ / "trvbatch";
    std::ofstream(script) << "#!/bin/sh\nprintf '%s\\n' \"$@\" > \"" << (folder_ / "args").string()
                          << "\"\nhead -1 \"$2\" >> \"" << (folder_ / "args").string() << "\"\n";
    std::filesystem::permissions(script, std::filesystem::perms::owner_all);
    return script;
  }

  MallorExportSetup setup_;
};

TEST(MallorProjectFolder, EndsInASeparatorAndDefaultsToHome) {
  EXPECT_EQ(MallorProjectFolder("/projects", "/home/u"), "/projects/");
  EXPECT_EQ(MallorProjectFolder("/projects/", "/home/u"), "/projects/");
  EXPECT_EQ(MallorProjectFolder("", "/home/u"), "/home/u/");
}

TEST_F(MallorExportRunTest, ShortNamesAreRefusedAndNothingIsWritten) {
  EXPECT_EQ(RunMallorExport(*app_, {"abc", "", false}, setup_), MallorExportOutcome::StayOpen);
  ASSERT_EQ(Messages().size(), 1u);
  EXPECT_EQ(Messages()[0],
            "There must be a 4 character Varendel Project Name before the project can be saved as Mallor. There must be "
            "a Valid User Name before the cproject can be saved as Mallor.");
  EXPECT_FALSE(std::filesystem::exists(folder_ / "ABC.txt"));
}

TEST_F(MallorExportRunTest, APlanInHoursIsNotConverted) {
  PutValue(*information_, "PlanningUnit", {Variant::I4(24)});
  ASSERT_EQ(GetLong(*information_, "PlanningUnit"), 24);
  EXPECT_EQ(RunMallorExport(*app_, {"abcd", "planner", false}, setup_), MallorExportOutcome::Close);
  ASSERT_EQ(Messages().size(), 1u);
  EXPECT_TRUE(Messages()[0].starts_with("The 'Save as Mallor' macro can only currently save a Quellarion plan in days"));
  EXPECT_FALSE(std::filesystem::exists(folder_ / "ABCD.txt"));
}

TEST_F(MallorExportRunTest, WithoutTheBatchProgramTheFileIsKeptAndTheNamesRemembered) {
  setup_.batchProgram = folder_ / "missing" / "TRVBATCH.exe";
  // A name typed in lower case is named in the message as the file is saved.
  EXPECT_EQ(RunMallorExport(*app_, {"abcd", "planner01", true}, setup_), MallorExportOutcome::Close);
  const std::string text = FileText(folder_ / "ABCD.txt");
  EXPECT_TRUE(text.starts_with("PROJ ABCD REMOVE" + std::string(34, ' ') + "PLANNER0\r\n")) << text.substr(0, 80);
  ASSERT_EQ(Messages().size(), 1u);
  EXPECT_NE(Messages()[0].find("'" + setup_.batchProgram.string() + "'"), std::string::npos) << Messages()[0];
  EXPECT_NE(Messages()[0].find((folder_ / "ABCD.txt").string()), std::string::npos) << Messages()[0];
  const MallorExportInputs remembered = RememberedMallorInputs(*app_);
  EXPECT_EQ(remembered.projectName, "ABCD");
  EXPECT_EQ(remembered.userName, "PLANNER0");
}

TEST_F(MallorExportRunTest, TheBatchProgramGetsReportsAndTheFile) {
  setup_.batchProgram = StandIn();
  int pumped = 0;
  setup_.pumpEvents = [&] { ++pumped; };
  EXPECT_EQ(RunMallorExport(*app_, {"abcd", "planner", false}, setup_), MallorExportOutcome::Close);
  EXPECT_TRUE(Messages().empty());
  EXPECT_EQ(FileText(folder_ / "args"), "REPORTS\n" + (folder_ / "ABCD.txt").string() + "\nPROJ ABCD ADD" +
                                            std::string(37, ' ') + "PLANNER      0\r\n");
  EXPECT_GE(pumped, 1);
}

TEST_F(MallorExportRunTest, AProgramThatDoesNotStartIsTold) {
  setup_.batchProgram = folder_ / "not_a_program";
  std::ofstream(setup_.batchProgram) << "text";
  std::filesystem::permissions(setup_.batchProgram, std::filesystem::perms::owner_read);
  EXPECT_EQ(RunMallorExport(*app_, {"abcd", "planner", false}, setup_), MallorExportOutcome::Close);
  ASSERT_EQ(Messages().size(), 1u);
  EXPECT_NE(Messages()[0].find("could not be started: "), std::string::npos) << Messages()[0];
  EXPECT_GT(Messages()[0].size(), Messages()[0].find(": ") + 2);
}

TEST_F(MallorExportRunTest, AValueThatDoesNotFitEndsTheRunWithoutAFile) {
  const Ref<Dispatch> risk = GetObjectValue(*AddTask("A1", 5), "RiskRemainingDuration", {Variant::I4(-1)});
  PutValue(*risk, "RiskOn", {Variant::Bool(true)});
  PutValue(*risk, "Max", {Variant::R8(12345)});
  PutValue(*risk, "MostLikely", {Variant::R8(12345)});
  PutValue(*risk, "Min", {Variant::R8(12345)});
  EXPECT_EQ(RunMallorExport(*app_, {"abcd", "planner", false}, setup_), MallorExportOutcome::StayOpen);
  ASSERT_EQ(Messages().size(), 1u);
  EXPECT_TRUE(Messages()[0].starts_with(
      "An error has occurred and the Quellarion Project cannot be converted into a Varendel Project\n\nError - "));
  EXPECT_NE(Messages()[0].find("A1"), std::string::npos);
  EXPECT_FALSE(std::filesystem::exists(folder_ / "ABCD.txt"));
  EXPECT_FALSE(std::filesystem::exists(folder_ / "ABCD.txt.tmp"));
}

}  // namespace
}  // namespace quel::mallor::testing
