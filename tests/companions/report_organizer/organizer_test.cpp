// The organizer's run: one per user, its folder, the designers it starts
// and watches, and its close.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "companions/report_organizer/report_organizer.h"
#include "platform/files/atomic_file.h"
#include "tests/companions/report_organizer/organizer_fixture.h"

namespace quel {
namespace {

namespace fs = std::filesystem;

std::string StartedLines(const fs::path& file, std::size_t lines) {
  std::string bytes;
  for (int tries = 0; tries < 200; ++tries) {
    std::string error;
    ReadWholeFile(file, bytes, error);
    if (static_cast<std::size_t>(std::count(bytes.begin(), bytes.end(), '\n')) >= lines) break;
    std::this_thread::sleep_for(std::chrono::milliseconds(25));
  }
  return bytes;
}

class OrganizerTest : public OrganizerFixture {
 protected:
  std::string Value(const std::string& key, const std::string& name) {
    return GetRegValue(RegistryRoot::CurrentUser, std::string(kOrganizerKey) + key, name, "(none)");
  }
};

TEST_F(OrganizerTest, OneRunsPerUserOnItsFolderAndStoresItAtTheClose) {
  Definition("A.xrb");
  SetRegValue(RegistryRoot::CurrentUser, std::string(kOrganizerKey) + "\\Options", "OtherPath", kRegSz,
              Definitions().string());
  ReportOrganizer first(prompt_, OrganizerFolder());
  ASSERT_TRUE(first.Start());
  EXPECT_EQ(first.FolderText(), Definitions().string()) << "no BuilderFiles: the user's Others folder";
  ASSERT_EQ(first.List().Items().size(), 1u);
  ReportOrganizer second(prompt_, OrganizerFolder());
  EXPECT_FALSE(second.Start());
  first.Close("/somewhere");
  EXPECT_EQ(Value("\\RiskRegister", "BuilderFiles"), "/somewhere");
}

TEST_F(OrganizerTest, PublishStartsADesignerPerSelectedReportAndNoTimer) {
  Definition("A.xrb");
  Definition("B.xrb");
  SetRegValue(RegistryRoot::CurrentUser, std::string(kOrganizerKey) + "\\RiskRegister", "BuilderFiles", kRegSz,
              Definitions().string());
  ReportOrganizer organizer(prompt_, OrganizerFolder());
  ASSERT_TRUE(organizer.Start());
  for (auto& item : organizer.List().Items()) item.selected = true;
  organizer.PublishReports();
  EXPECT_FALSE(organizer.TimerOn());
  const std::string started = StartedLines(Program() / "RiskRegister" / "started.txt", 2);
  EXPECT_NE(started.find((Definitions() / "A.xrb").string() + ";" + Definitions().string() + ";/r;/s\n"),
            std::string::npos)
      << started;
  EXPECT_NE(started.find((Definitions() / "B.xrb").string() + ";" + Definitions().string() + ";/r;/s\n"),
            std::string::npos);
}

TEST_F(OrganizerTest, TheListIsRefreshedWhenTheDesignerEndsEvenIfItLeftItsFlagOn) {
  SetRegValue(RegistryRoot::CurrentUser, std::string(kOrganizerKey) + "\\RiskRegister", "BuilderFiles", kRegSz,
              Definitions().string());
  ReportOrganizer organizer(prompt_, OrganizerFolder());
  ASSERT_TRUE(organizer.Start());
  SetRegValue(RegistryRoot::CurrentUser, std::string(kOrganizerKey) + "\\RiskRegister", "BuilderAppRunning", kRegSz,
              std::string("true"));
  organizer.NewReport();
  EXPECT_TRUE(organizer.TimerOn());
  Definition("Saved.xrb");
  // The stand-in designer ends at once, as one that crashed, its flag still "true".
  bool refreshed = false;
  for (int tries = 0; tries < 200 && !refreshed; ++tries) {
    refreshed = organizer.TimerTick();
    if (!refreshed) std::this_thread::sleep_for(std::chrono::milliseconds(25));
  }
  EXPECT_TRUE(refreshed);
  EXPECT_FALSE(organizer.TimerOn());
  ASSERT_EQ(organizer.List().Items().size(), 1u);
  EXPECT_EQ(organizer.List().Items()[0].text, "Saved.xrb");
}

TEST_F(OrganizerTest, ATypedMissingFolderIsToldAndTheLastGoodOneComesBack) {
  Definition("A.xrb");
  SetRegValue(RegistryRoot::CurrentUser, std::string(kOrganizerKey) + "\\RiskRegister", "BuilderFiles", kRegSz,
              Definitions().string());
  ReportOrganizer organizer(prompt_, OrganizerFolder());
  ASSERT_TRUE(organizer.Start());
  organizer.FolderTyped("/no/such/folder");
  ASSERT_EQ(prompt_.Shown().size(), 1u);
  EXPECT_EQ(prompt_.Shown()[0].text, "The folder '/no/such/folder' does not exist.");
  EXPECT_EQ(organizer.FolderText(), Definitions().string());
}

}  // namespace
}  // namespace quel
