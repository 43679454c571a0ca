// The DistributionAnalyzer object called late-bound as a script reaches it
// through Application: its per-user data file emptied, exported and
// imported (the file read back independently), its windowless analyzer
// that keeps what it read, its pictures, copies and Show, with and without
// an active plan.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "automation/application/ccom_application.h"
#include "automation/graphs/distribution_analyzer_wrapper.h"
#include "outputs/distribution_analyzer/analyzer_data_file.h"
#include "outputs/distribution_analyzer/distr_analyzer_dlg.h"
#include "platform/automation/dispatch.h"
#include "tests/automation/graphs/graph_object_calls.h"
#include "tests/automation/risk/risk_plan_fixture.h"
#include "tests/reports/summary/recording_pictures.h"
#include "tests/support/temp_config_dir.h"

namespace quel {
namespace {

// Binary mode writes the bytes as given, and opening this way replaces what an existing file held.
// The stream closes on return, so the text is complete on disk before the analyzer is asked to
// read it.
void WriteText(const std::filesystem::path& path, const std::string& text) {
  std::ofstream out(path, std::ios::binary);
  out << text;
}

// The tests reach the analyzer from the application object, as a script would, and check its work
// from outside: in the data file, in the recording picture port and in the copies and shows the
// host counts. pictures_ is shared with the context, so a test reads the very requests the
// analyzer made.
class AnalyzerObjectTest : public RiskPlanWrapperTest {
 protected:
  void SetUp() override {
    RiskPlanWrapperTest::SetUp();
    // Set before a test asks for the data file, so that the per-user path leads into the test's
    // own folder and not to the data of whoever runs the tests.
    dataHome_ = std::make_unique<ScopedEnvironmentVariable>("XDG_DATA_HOME", (folder_ / "data").c_str());
    context_.SetPictures(pictures_);
    application_ = CCOMApplication::Create(host_);
  }
  void TearDown() override {
    // The application was created on the host, so it is let go before the base fixture takes its
    // own parts down.
    application_ = Ref<CCOMApplication>();
    RiskPlanWrapperTest::TearDown();
  }
  Ref<Dispatch> Analyzer() {
    return Ref<Dispatch>(CallMember(*application_, "DistributionAnalyzer", InvokeKind::PropertyGet).value.ObjectValue());
  }
  static InvokeResult Call(Dispatch& object, std::string_view name, std::vector<Variant> args = {}) {
    return CallMember(object, name, InvokeKind::Method, std::move(args));
  }
  std::filesystem::path DataFile() const { return AnalyzerDataPathOf(context_); }
  // Two distributions of the plan's results in the data file.
  void AddTwoDistributions() {
    // The distributions come from simulation results, so the run has to precede the adding. The
    // two calls, for types 3 and 1, leave two entries in the file, the number later tests build
    // on.
    ASSERT_TRUE(RunSeeded());
    ASSERT_TRUE(wrapper_->AddToDistributionAnalyzer(3, "")) << wrapper_->GetErrorText();
    ASSERT_TRUE(wrapper_->AddToDistributionAnalyzer(1, "")) << wrapper_->GetErrorText();
  }

  std::unique_ptr<ScopedEnvironmentVariable> dataHome_;
  std::shared_ptr<RecordingPicturePort> pictures_ = std::make_shared<RecordingPicturePort>();
  Ref<CCOMApplication> application_;
};

TEST_F(AnalyzerObjectTest, ClearExportAndImportTheDataFile) {
  AddTwoDistributions();
  const Ref<Dispatch> analyzer = Analyzer();
  const std::string data = ReadRiskTestFile(DataFile());
  ASSERT_NE(data.find("Distribution_Analyzer"), std::string::npos);

  // Export over an existing file replaces it with the data file.
  const std::filesystem::path exported = folder_ / "exported.xml";
  WriteText(exported, "an older file");
  ASSERT_EQ(Call(*analyzer, "ExportData", {Variant::Text(exported.string())}).hr, S_OK);
  EXPECT_EQ(ReadRiskTestFile(exported), data);
  // The folder "none" does not exist. The export fails with the bare interface code, which
  // GraphErrorOf gives for 0.
  EXPECT_EQ(Call(*analyzer, "ExportData", {Variant::Text((folder_ / "none" / "x.xml").string())}).hr, GraphErrorOf(0));

  // A missing file and a file that is no analyzer data leave the data alone.
  const InvokeResult missing = Call(*analyzer, "ImportData", {Variant::Text((folder_ / "missing.xml").string())});
  // A missing file gives the bare code and a description that is just the prefix, while the
  // foreign file below gives the same code with a text that names the file.
  EXPECT_EQ(missing.hr, GraphErrorOf(0));
  EXPECT_EQ(GraphCallDescription(missing), "Error - ");
  const std::filesystem::path other = folder_ / "other.xml";
  // This is well-formed XML with another root, so the refusal has to come from looking at the
  // content and not from the parser.
  WriteText(other, "<Tornado version=\"2.0\"/>");
  const InvokeResult foreign = Call(*analyzer, "ImportData", {Variant::Text(other.string())});
  EXPECT_EQ(foreign.hr, GraphErrorOf(0));
  EXPECT_NE(GraphCallDescription(foreign).find(other.string()), std::string::npos) << GraphCallDescription(foreign);
  EXPECT_EQ(ReadRiskTestFile(DataFile()), data);

  // The second pass finds no data file and still succeeds, so a script may clear without asking
  // first.
  for (int time = 0; time < 2; ++time) EXPECT_EQ(Call(*analyzer, "ClearReport").hr, S_OK) << time;
  EXPECT_FALSE(std::filesystem::exists(DataFile()));
  const std::filesystem::path nothing = folder_ / "nothing.xml";
  // Exporting when there is no data succeeds without writing anything, so success alone does not
  // mean that a file exists.
  EXPECT_EQ(Call(*analyzer, "ExportData", {Variant::Text(nothing.string())}).hr, S_OK);
  EXPECT_FALSE(std::filesystem::exists(nothing));

  ASSERT_EQ(Call(*analyzer, "ImportData", {Variant::Text(exported.string())}).hr, S_OK);
  EXPECT_EQ(ReadRiskTestFile(DataFile()), data);
}

TEST_F(AnalyzerObjectTest, AnObjectsAnalyzerKeepsWhatItReadAndANewOneReadsTheImport) {
  AddTwoDistributions();
  const std::filesystem::path two = folder_ / "two.xml";
  // The copy is taken while the file has two entries and the third is added afterwards. The counts
  // 2 and 3 then tell the imported data from the data read earlier.
  std::filesystem::copy_file(DataFile(), two);
  ASSERT_TRUE(wrapper_->AddToDistributionAnalyzer(5, "")) << wrapper_->GetErrorText();

  CDistributionAnalyzerWrapper held(host_);
  ASSERT_TRUE(held.CopyToClipboard());
  ASSERT_EQ(held.GetAnalyzerWindow().Entries().size(), 3u);
  // The import replaces the data file but not what this wrapper's analyzer has already read: it
  // still shows three entries, and its second picture has as many drawing commands as the first.
  // The fresh wrapper below reads the file anew and finds two.
  ASSERT_TRUE(held.ImportData(two.string()));
  ASSERT_TRUE(held.CopyToClipboard());
  EXPECT_EQ(held.GetAnalyzerWindow().Entries().size(), 3u);
  ASSERT_EQ(host_.PictureCopies().size(), 2u);
  EXPECT_EQ(host_.PictureCopies()[1].commands, host_.PictureCopies()[0].commands);

  CDistributionAnalyzerWrapper fresh(host_);
  ASSERT_TRUE(fresh.CopyToClipboard());
  EXPECT_EQ(fresh.GetAnalyzerWindow().Entries().size(), 2u);
  // Both wrappers are still in scope, and each has its own analyzer.
  EXPECT_EQ(CDistributionAnalyzerWrapper::LiveAnalyzers(), 2);
}

TEST_F(AnalyzerObjectTest, PicturesNeedAnActivePlanWindow) {
  AddTwoDistributions();
  const Ref<Dispatch> analyzer = Analyzer();
  const std::string name = (folder_ / "analyzer").string();
  const InvokeResult written = Call(*analyzer, "SavePictureAs", {Variant::Text(name), Variant::I4(3), Variant::I4(640), Variant::I4(480)});
  ASSERT_EQ(written.hr, S_OK) << GraphCallDescription(written);
  EXPECT_EQ(written.value, Variant::Bool(true));
  ASSERT_EQ(pictures_->pictures.size(), 1u);
  // The extension comes from the format number and is added to the given name: format 3 turns
  // "analyzer" into "analyzer.PNG".
  EXPECT_EQ(pictures_->pictures[0].request.file, folder_ / "analyzer.PNG");
  EXPECT_EQ(pictures_->pictures[0].request.width, 640);
  EXPECT_GT(pictures_->pictures[0].commands, 20u);
  EXPECT_EQ(Call(*analyzer, "SaveScaledPictureAs", {Variant::Text(name), Variant::I4(16), Variant::R8(1)}).hr,
            GraphErrorOf(5001));
  EXPECT_EQ(Call(*analyzer, "Show").hr, S_OK);
  EXPECT_EQ(host_.AnalyzerShows(), 1);

  // The wrapper is dropped before its plan is closed, and plan_ is cleared because the document it
  // pointed to is gone from the host.
  wrapper_.reset();
  host_.ClosePlanDocument(*plan_);
  plan_ = nullptr;
  ASSERT_EQ(host_.ActivePlanDocument(), nullptr);
  // Without an active plan the picture is refused before it reaches the port, so the count stays
  // at 1. Printing and Show answer success instead, and the unchanged show count is the sole sign
  // that no window was opened.
  const InvokeResult refused = Call(*analyzer, "SaveScaledPictureAs", {Variant::Text(name), Variant::I4(3), Variant::R8(2)});
  EXPECT_EQ(refused.hr, GraphErrorOf(0));
  EXPECT_EQ(GraphCallDescription(refused), "Error - ");
  EXPECT_EQ(pictures_->pictures.size(), 1u);
  EXPECT_EQ(Call(*analyzer, "PrintDistributionGraph").hr, S_OK);
  EXPECT_EQ(Call(*analyzer, "Show").hr, S_OK);
  EXPECT_EQ(host_.AnalyzerShows(), 1) << "no plan window: Show returns at once";
  host_.SetModalFormShowing(true);
  EXPECT_EQ(Call(*analyzer, "ClearReport").hr, GraphErrorOf(5004));
  host_.SetModalFormShowing(false);
}

}  // namespace
}  // namespace quel
