// The distribution graph wrapper on the sample plan with risks after a real
// seeded run: choosing what it shows, its settings document and its
// pictures through a recording picture port and with none (headless).
#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <memory>
#include <string>

#include "automation/graphs/ghost_graphs.h"
#include "automation/graphs/graph_picture_files.h"
#include "automation/graphs/histogram_wrapper.h"
#include "model/records/plan_records.h"
#include "model/records/resource_record.h"
#include "outputs/distribution_graph/histogram_window.h"
#include "tests/automation/risk/risk_plan_fixture.h"
#include "tests/reports/summary/recording_pictures.h"

namespace quel {
namespace {

// Binds a CHistogramWrapper to the open plan, which SetUp has already run with a seed, and checks
// how it answers. A test picks a view with SelectViewType and then looks at the graph window
// behind the wrapper, at its settings text or at the requests that reached the recording port.
// Refusals are read from the wrapper's own error number and text. The port starts out unconnected,
// so a test that expects pictures must call UsePictures before it saves.
class HistogramWrapperTest : public RiskPlanWrapperTest {
 protected:
  void SetUp() override {
    RiskPlanWrapperTest::SetUp();
    // A fatal failure during SetUp makes the framework skip the test body, so a failed run does
    // not go on to misleading graph errors.
    ASSERT_TRUE(RunSeeded());
  }
  // Dereferences plan_, so it cannot be called once a test has closed the plan and cleared the
  // pointer.
  PlanDocumentRef Ref() { return PlanAutomationLink::Of(host_, *plan_).DocumentRef(); }
  // Task indexes start at 0, so the last one is the count minus one; the plan must hold at least
  // one task.
  std::string LastTaskId() const { return TaskId(plan_->GetTaskCount() - 1); }
  // Until this is called a save finds no painter and ends in error 6802.
  void UsePictures() { context_.SetPictures(pictures_); }

  // The test keeps its own pointer, so it can read the recorded requests after handing the port to
  // context_.
  std::shared_ptr<RecordingPicturePort> pictures_ = std::make_shared<RecordingPicturePort>();
};

TEST_F(HistogramWrapperTest, SelectViewTypeRefusesOutOfRangeTypesAndUnknownItems) {
  const std::string lastTask = LastTaskId();
  struct Case {
    int type;
    std::string name;
    int error;  // 0: accepted
  };
  // Type 0 looks the name up among the resources, types 1, 3 and 5 among the tasks. Type 6 accepts
  // a name that no task has, so the name does not count there, and types 2 and 7 take an empty
  // one. The values 8 and -1 lie just outside the range 0 to 7.
  const Case cases[] = {
      {8, "", 5001},      {-1, "", 5001},  {0, "NO SUCH RESOURCE", 6801}, {1, "NO SUCH TASK", 6800},
      {5, "no such", 6800}, {2, "", 0},    {3, lastTask, 0},             {6, "NO SUCH TASK", 0},
      {7, "", 0},
  };
  CHistogramWrapper wrapper(Ref());
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.type) + " " + c.name);
    EXPECT_EQ(wrapper.SelectViewType(c.type, c.name), c.error == 0);
    // The number is checked on accepted rows too, because one wrapper serves the whole table: type
    // 2 must read 0 although type 5 has just left 6800.
    EXPECT_EQ(wrapper.GetErrorNumber(), c.error);
  }
  // A later success keeps the last refusal's text: it is only overwritten.
  EXPECT_EQ(wrapper.GetErrorText(), "Task name not found.");
}

// The three refusals share one wrapper, so each text must also replace the one before it.
TEST_F(HistogramWrapperTest, ErrorTextsAreTheProgramsOwn) {
  CHistogramWrapper wrapper(Ref());
  EXPECT_FALSE(wrapper.SelectViewType(8, ""));
  EXPECT_EQ(wrapper.GetErrorText(), "Value is out of range.");
  EXPECT_FALSE(wrapper.SelectViewType(0, "NOBODY"));
  EXPECT_EQ(wrapper.GetErrorText(), "Resource name not found");
  EXPECT_FALSE(wrapper.SelectViewType(3, "NOTHING"));
  EXPECT_EQ(wrapper.GetErrorText(), "Task name not found.");
}

TEST_F(HistogramWrapperTest, WholePlanStartAndTaskFinishAreShownAndKept) {
  CHistogramWrapper wrapper(Ref());
  ASSERT_TRUE(wrapper.SelectViewType(2, ""));
  CHistogramDlg* graph = wrapper.GetGraphWindow();
  ASSERT_NE(graph, nullptr);
  EXPECT_EQ(graph->GetResultType(), 2);
  EXPECT_FALSE(graph->HasNoData());
  std::string wholePlan;
  ASSERT_TRUE(wrapper.GetSnapShot(wholePlan));
  // The snapshot is only checked to be markup, which leaves its layout free to change; the
  // comparison with the task view further down shows that its content follows the selection.
  EXPECT_NE(wholePlan.find('<'), std::string::npos);

  ASSERT_TRUE(wrapper.SelectViewType(3, LastTaskId()));
  EXPECT_EQ(wrapper.GetGraphWindow(), graph);  // one graph for the wrapper's life
  EXPECT_EQ(graph->GetResultType(), 3);
  std::string task;
  ASSERT_TRUE(wrapper.GetSnapShot(task));
  EXPECT_NE(task, wholePlan);
}

TEST_F(HistogramWrapperTest, ResourceIdsAreMatchedIgnoringCase) {
  ASSERT_GT(plan_->GetRecords().GetResourceCount(), 0);
  std::string id = plan_->GetResource(0)->ID;
  // The cast to unsigned char is needed because std::tolower is undefined for negative char
  // values. An id without letters would come out unchanged and show nothing about case.
  for (char& c : id) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  CHistogramWrapper wrapper(Ref());
  EXPECT_TRUE(wrapper.SelectViewType(0, id));
  EXPECT_EQ(wrapper.GetErrorNumber(), 0);
}

TEST_F(HistogramWrapperTest, SettingsRoundTripAndBrokenTextChangesNothing) {
  CHistogramWrapper wrapper(Ref());
  // Type 1 differs from the view the built-in defaults show, which is 3, so a broken text that
  // fell back to the defaults would alter the settings read below.
  ASSERT_TRUE(wrapper.SelectViewType(1, LastTaskId()));
  std::string settings;
  ASSERT_TRUE(wrapper.GetSettings(settings));
  EXPECT_NE(settings.find("HistogramSettings"), std::string::npos);
  EXPECT_NE(settings.find("2.0"), std::string::npos);

  // The first two texts are not well-formed XML, while the third is well formed but has another
  // root element. Reading the settings again after each one would reveal a load that was applied
  // halfway.
  for (const std::string broken : {"<HistogramSettings", "not xml at all", "<Other version=\"2.0\"/>"}) {
    SCOPED_TRACE(broken);
    EXPECT_FALSE(wrapper.SetSettings(broken));
    std::string after;
    ASSERT_TRUE(wrapper.GetSettings(after));
    EXPECT_EQ(after, settings);
  }
  // Without this accepted load, a SetSettings that refused everything would pass the loop above.
  ASSERT_TRUE(wrapper.SetSettings(settings));
  std::string again;
  ASSERT_TRUE(wrapper.GetSettings(again));
  EXPECT_EQ(again, settings);
  EXPECT_EQ(wrapper.GetGraphWindow()->GetResultType(), 1);
}

TEST_F(HistogramWrapperTest, EmptySettingsTextLoadsTheDefaults) {
  CHistogramWrapper wrapper(Ref());
  // Type 4 is selected first, so the 3 read at the end can only come from loading the empty text.
  ASSERT_TRUE(wrapper.SelectViewType(4, LastTaskId()));
  EXPECT_TRUE(wrapper.SetSettings(""));
  // No default file here: the built-in defaults, which show the finish.
  EXPECT_EQ(wrapper.GetGraphWindow()->GetResultType(), 3);
}

TEST_F(HistogramWrapperTest, PictureAtAGivenSizeIsLaidOutAtThatSize) {
  UsePictures();
  CHistogramWrapper wrapper(Ref());
  ASSERT_TRUE(wrapper.SelectViewType(3, LastTaskId()));
  // The name carries no extension: the wrapper adds the one that belongs to the format, so format
  // 3 turns "finish" into "finish.PNG".
  const std::string name = (folder_ / "finish").string();
  ASSERT_TRUE(wrapper.SavePictureAs(name, 3, 800, 600, true)) << wrapper.GetErrorText();
  ASSERT_EQ(pictures_->pictures.size(), 1u);
  const ScaledPictureRequest& request = pictures_->pictures[0].request;
  EXPECT_EQ(request.file, folder_ / "finish.PNG");
  EXPECT_EQ(request.width, 800);
  EXPECT_EQ(request.height, 600);
  // A lower bound instead of an exact count: it tells a painted graph from an almost empty page
  // and still allows changes to the drawing.
  EXPECT_GT(pictures_->pictures[0].commands, 50u);
  EXPECT_TRUE(std::filesystem::exists(folder_ / "finish.PNG"));
}

TEST_F(HistogramWrapperTest, ScaledPictureIsThePageBodyTimesTheFactor) {
  UsePictures();
  CHistogramWrapper wrapper(Ref());
  // No view has been selected here, so a save also works on the view the graph starts with. Format
  // 0 gives the extension GIF.
  ASSERT_TRUE(wrapper.SaveScaledPictureAs((folder_ / "one").string(), 0, 1.0, true));
  ASSERT_TRUE(wrapper.SaveScaledPictureAs((folder_ / "two").string(), 0, 2.0, false));
  ASSERT_EQ(pictures_->pictures.size(), 2u);
  const ScaledPictureRequest& one = pictures_->pictures[0].request;
  const ScaledPictureRequest& two = pictures_->pictures[1].request;
  EXPECT_EQ(one.file.filename(), "one.GIF");
  EXPECT_GT(one.width, one.height);  // the graph's page setup is landscape
  // The two pictures are compared with each other and not with fixed pixel counts, so the page
  // setup may change. A body of w by h at factor 1.0 must be exactly 2w by 2h at 2.0.
  EXPECT_EQ(two.width, 2 * one.width);
  EXPECT_EQ(two.height, 2 * one.height);
  // The factor must reach the painter as well as the picture size; enlarging the size alone would
  // not pass.
  EXPECT_EQ(two.paintScale, 2.0);
}

TEST_F(HistogramWrapperTest, PictureThatCannotBeWrittenFailsNamingFileAndFormat) {
  CHistogramWrapper wrapper(Ref());
  const std::string name = (folder_ / "graph").string();
  // Headless: there is no picture painter.
  EXPECT_FALSE(wrapper.SavePictureAs(name, 3, 800, 600, true));
  EXPECT_EQ(wrapper.GetErrorNumber(), 6802);
  // The text must hold the final file name, with the extension added, and the name of the format.
  EXPECT_NE(wrapper.GetErrorText().find("graph.PNG"), std::string::npos);
  EXPECT_NE(wrapper.GetErrorText().find("PNG:"), std::string::npos);

  UsePictures();
  // Counts the direct entries of the folder, so a picture left behind by a failed save would
  // change the number.
  const auto files = [this] {
    return std::distance(std::filesystem::directory_iterator(folder_), std::filesystem::directory_iterator());
  };
  const auto before = files();
  struct Case {
    std::string name;
    int format;
    int width;
    std::string file;
  };
  // The first row fails on its width of 50000 in a folder that exists. The second has an ordinary
  // width but names a subfolder that this test does not create.
  const Case cases[] = {
      {name, 3, 50000, "graph.PNG"},
      {(folder_ / "none" / "g").string(), 3, 800, "g.PNG"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file + " " + std::to_string(c.format));
    // The headless save and both rows end in 6802, so without clearing, a failure that set no
    // number would pass on the old value.
    wrapper.ClearError();
    EXPECT_FALSE(wrapper.SavePictureAs(c.name, c.format, c.width, 600, false));
    EXPECT_EQ(wrapper.GetErrorNumber(), 6802);
    EXPECT_NE(wrapper.GetErrorText().find(c.file), std::string::npos) << wrapper.GetErrorText();
  }
  // No format at all is a value out of range.
  for (const int format : {15, 16, -1}) {
    // The error is not cleared before these calls: the 6802 left by the rows above must give way
    // to 5001.
    EXPECT_FALSE(wrapper.SavePictureAs(name, format, 800, 600, false));
    EXPECT_EQ(wrapper.GetErrorNumber(), 5001) << format;
  }
  // The port is connected by now, so an empty record shows that the refused saves were stopped
  // before they reached it.
  EXPECT_TRUE(pictures_->pictures.empty());
  EXPECT_EQ(files(), before);
}

TEST_F(HistogramWrapperTest, PlanWithoutResultsGivesNoGraph) {
  const std::filesystem::path other = folder_ / "never run" / "Building Plan with Risks.plan";
  std::filesystem::create_directories(other.parent_path());
  // The copy is made from the file on disk and not from the open document that SetUp ran, so
  // results held only in memory do not come along.
  std::filesystem::copy_file(path_, other);
  CBrenmoDoc* unrun = host_.OpenPlanDocument(other.string());
  ASSERT_NE(unrun, nullptr);
  // Bound to the second document while plan_ stays open with its results; a wrapper that looked at
  // plan_ would not report 5640.
  CHistogramWrapper wrapper(PlanAutomationLink::Of(host_, *unrun).DocumentRef());
  EXPECT_FALSE(wrapper.SelectViewType(3, ""));
  EXPECT_EQ(wrapper.GetErrorNumber(), 5640);
  EXPECT_FALSE(wrapper.GetErrorText().empty());
  // A refused first selection must not leave an empty window behind.
  EXPECT_EQ(wrapper.GetGraphWindow(), nullptr);
}

TEST_F(HistogramWrapperTest, GhostKeepsTheGraphWhileBoundToThePlanAndFailsOnceItClosed) {
  CGhostHistogram ghost;
  ghost.Init(Ref());
  ASSERT_TRUE(ghost.GetWrapper().SelectViewType(3, LastTaskId()));
  // Leaves error 5001 in the wrapper, so the 0 read after the second Init shows that Init clears
  // it.
  EXPECT_FALSE(ghost.GetWrapper().SelectViewType(8, ""));
  CHistogramWrapper* wrapper = &ghost.GetWrapper();
  // A second Init with a reference to the same plan must keep the wrapper, checked by its address,
  // and the graph, checked by its view type 3.
  ghost.Init(Ref());
  EXPECT_EQ(&ghost.GetWrapper(), wrapper);
  EXPECT_EQ(ghost.GetWrapper().GetErrorNumber(), 0);
  EXPECT_EQ(ghost.GetWrapper().GetGraphWindow()->GetResultType(), 3);

  EXPECT_TRUE(ghost.IsValid());
  // The fixture's own wrapper is dropped before the plan closes, and plan_ is cleared afterwards
  // because its document is no longer open. Ref() must not be called from here on.
  wrapper_.reset();
  host_.ClosePlanDocument(*plan_);
  plan_ = nullptr;
  EXPECT_FALSE(ghost.IsValid());
  std::string settings;
  // The ghost still hands out its wrapper after the close; calls on it must fail with 6880.
  EXPECT_FALSE(ghost.GetWrapper().GetSettings(settings));
  EXPECT_EQ(ghost.GetWrapper().GetErrorNumber(), 6880);
}

}  // namespace
}  // namespace quel
