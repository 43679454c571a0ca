// The DistributionGraph and TornadoGraph objects called late-bound on the
// sample plan with risks after a real seeded run, as a script reaches them
// through RiskAnalysis: what they show, their refusals and error texts,
// their settings, snapshot and pictures (through a recording picture
// port), their clipboard copies, and their graphs' life.
#include <gtest/gtest.h>

#include <cctype>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "automation/graphs/ccom_histogram.h"
#include "automation/graphs/ccom_tornado_graph.h"
#include "automation/graphs/histogram_wrapper.h"
#include "automation/graphs/tornado_graph_wrapper.h"
#include "automation/risk/ccom_risk_analysis.h"
#include "document/brenmo_doc.h"
#include "model/records/plan_records.h"
#include "model/records/resource_record.h"
#include "outputs/common/distribution_graph_settings.h"
#include "platform/automation/dispatch.h"
#include "tests/automation/graphs/graph_object_calls.h"
#include "platform/xml/xml_document_wrapper.h"
#include "platform/xml/xml_node_wrapper.h"
#include "tests/automation/risk/risk_plan_fixture.h"
#include "tests/reports/summary/recording_pictures.h"
#include "tests/support/temp_config_dir.h"

namespace quel {
namespace {

// SetUp runs the simulation first, so every graph a test asks for has results to show. Call, Get
// and Put differ in the kind of invocation alone, and the kind matters: SelectViewType is a method
// of the distribution graph but a property of the tornado graph.
class GraphObjectsTest : public RiskPlanWrapperTest {
 protected:
  void SetUp() override {
    RiskPlanWrapperTest::SetUp();
    ASSERT_TRUE(RunSeeded());
    context_.SetPictures(pictures_);
  }
  Ref<Dispatch> Analysis() {
    return Ref<Dispatch>(CCOMRiskAnalysis::Create(host_, PlanAutomationLink::Of(host_, *plan_).DocumentRef()).Get());
  }
  Ref<Dispatch> Graph(std::string_view which) {
    // The analysis object is let go when this returns, so a test holds the graph alone, and a
    // second call goes through a new analysis object.
    const Ref<Dispatch> analysis = Analysis();
    return Ref<Dispatch>(CallMember(*analysis, which, InvokeKind::PropertyGet).value.ObjectValue());
  }
  static InvokeResult Call(Dispatch& object, std::string_view name, std::vector<Variant> args = {}) {
    return CallMember(object, name, InvokeKind::Method, std::move(args));
  }
  static InvokeResult Get(Dispatch& object, std::string_view name, std::vector<Variant> args = {}) {
    return CallMember(object, name, InvokeKind::PropertyGet, std::move(args));
  }
  static InvokeResult Put(Dispatch& object, std::string_view name, std::vector<Variant> args) {
    return CallMember(object, name, InvokeKind::PropertyPut, std::move(args));
  }
  // The identities are removed because they differ between two writings of the same distribution,
  // which would make equal graphs compare as different. The result code is not looked at, so the
  // tests that build on a snapshot check that it is not empty.
  static std::string Snapshot(Dispatch& graph) { return WithoutObjectIds(Call(graph, "GetSnapShot").value.TextValue()); }
  std::string LastTaskId() const { return TaskId(plan_->GetTaskCount() - 1); }
  // Counts the direct entries of the folder; a subfolder counts as one and is not entered.
  std::size_t FilesIn(const std::filesystem::path& folder) const {
    return static_cast<std::size_t>(
        std::distance(std::filesystem::directory_iterator(folder), std::filesystem::directory_iterator()));
  }

  std::shared_ptr<RecordingPicturePort> pictures_ = std::make_shared<RecordingPicturePort>();
};

TEST_F(GraphObjectsTest, SelectionsAreCheckedAndARefusedOneLeavesWhatTheGraphShows) {
  const Ref<Dispatch> graph = Graph("DistributionGraph");
  ASSERT_TRUE(graph);
  ASSERT_EQ(Call(*graph, "SelectViewType", {Variant::I4(3), Variant::Text(LastTaskId())}).hr, S_OK);
  const std::string shown = Snapshot(*graph);
  ASSERT_FALSE(shown.empty());

  std::string resource = plan_->GetResource(0)->ID;
  std::string lowerResource = resource;
  // The character goes through unsigned char because std::tolower is undefined for negative
  // values, which a plain char may hold.
  for (char& c : lowerResource) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  std::string otherCaseTask = LastTaskId();
  // Swaps the case of every letter, so "Ab1" becomes "aB1". The ID differs from the real one in
  // case alone, which shows that tasks are matched with regard to case.
  for (char& c : otherCaseTask) c = static_cast<char>(std::islower(static_cast<unsigned char>(c)) ? std::toupper(c) : std::tolower(c));
  ASSERT_NE(otherCaseTask, LastTaskId()) << "the sample's task IDs have letters";
  struct Case {
    int type;
    std::string name;
    int error;  // 0: accepted
    std::string text;
  };
  // The valid types run from 0 to 7, so 8 and -1 lie just outside. The last two rows have a valid
  // type but a name that is not found, and the error number tells a resource from a task.
  const Case refused[] = {
      {8, "", 5001, "Error - Value is out of range."},
      {-1, "", 5001, "Error - Value is out of range."},
      {0, "NO SUCH RESOURCE", 6801, "Error - Resource name not found"},
      {5, otherCaseTask, 6800, "Error - Task name not found."},
  };
  for (const Case& c : refused) {
    SCOPED_TRACE(std::to_string(c.type) + " " + c.name);
    const std::uint64_t changes = plan_->GetChangeCount();
    const InvokeResult result = Call(*graph, "SelectViewType", {Variant::I4(c.type), Variant::Text(c.name)});
    EXPECT_EQ(result.hr, GraphErrorOf(c.error));
    EXPECT_EQ(GraphCallDescription(result), c.text);
    EXPECT_GT(plan_->GetChangeCount(), changes) << "the plan's views are refreshed after a refusal too";
    EXPECT_EQ(Snapshot(*graph), shown);
  }
  // Resource names are matched without regard to case, unlike the task ID refused above.
  EXPECT_EQ(Call(*graph, "SelectViewType", {Variant::I4(0), Variant::Text(lowerResource)}).hr, S_OK);
  // The name may be left out; the cash flow ignores any name.
  EXPECT_EQ(Call(*graph, "SelectViewType", {Variant::I4(1)}).hr, S_OK);
  EXPECT_EQ(Call(*graph, "SelectViewType", {Variant::I4(7), Variant::Text("NO SUCH TASK")}).hr, S_OK);
}

TEST_F(GraphObjectsTest, SnapshotIsTheDistributionThatExportToXmlWrites) {
  const Ref<Dispatch> graph = Graph("DistributionGraph");
  ASSERT_EQ(Call(*graph, "SelectViewType", {Variant::I4(3), Variant::Text(LastTaskId())}).hr, S_OK);
  const InvokeResult snapshot = Call(*graph, "GetSnapShot");
  ASSERT_EQ(snapshot.hr, S_OK);
  const std::filesystem::path exported = folder_ / "export.xml";
  // The same item of the same run is written by the risk wrapper's export, which gives the
  // snapshot something to be compared with.
  ASSERT_TRUE(wrapper_->ExportToXML(3, LastTaskId(), exported.string())) << wrapper_->GetErrorText();

  CXmlDocumentWrapper shown;
  ASSERT_TRUE(shown.LoadXml(snapshot.value.TextValue()));
  CXmlDocumentWrapper file;
  ASSERT_TRUE(file.Load(exported.string()));
  // The snapshot may have the distribution as its root or below it, and both forms are accepted.
  // In the exported file it is looked for below the root.
  CXmlNodeWrapper fromGraph = shown.GetRoot().GetBaseName() == "Distribution"
                                  ? shown.GetRoot()
                                  : shown.GetRoot().FindNode("Distribution");
  CXmlNodeWrapper fromFile = file.GetRoot().FindNode("Distribution");
  ASSERT_TRUE(fromGraph.IsValid());
  ASSERT_TRUE(fromFile.IsValid());
  // Apart from the identity each written distribution gets.
  EXPECT_EQ(WithoutObjectIds(fromGraph.GetXml()), WithoutObjectIds(fromFile.GetXml()));
}

TEST_F(GraphObjectsTest, SettingsPutOfTheDefaultFileABrokenTextAndAGetRightAfter) {
  // Set before the graph is made, so that the default settings are looked for in the test's folder
  // and not among the user's own.
  const ScopedEnvironmentVariable dataHome("XDG_DATA_HOME", (folder_ / "data").c_str());
  const Ref<Dispatch> graph = Graph("DistributionGraph");
  ASSERT_EQ(Call(*graph, "SelectViewType", {Variant::I4(1), Variant::Text(LastTaskId())}).hr, S_OK);
  const std::string before = Get(*graph, "Settings").value.TextValue();
  ASSERT_NE(before.find("HistogramSettings"), std::string::npos);

  // The first text breaks off and cannot be parsed; the second parses but has the wrong root. Both
  // must leave the settings exactly as they were.
  for (const std::string broken : {"<HistogramSettings", "<Tornado version=\"2.0\"/>"}) {
    SCOPED_TRACE(broken);
    const InvokeResult refused = Put(*graph, "Settings", {Variant::Text(broken)});
    EXPECT_EQ(refused.hr, GraphErrorOf(0));
    EXPECT_GT(GraphCallDescription(refused).size(), std::string("Error - ").size()) << "the parser's message";
    EXPECT_EQ(Get(*graph, "Settings").value.TextValue(), before);
  }

  // The per-user default file: a put of an empty text reads it, and the
  // get right after gives what was read.
  const std::filesystem::path defaults = folder_ / "data" / "Quellarion8" / "DistributionGraphDefaultSettings.xml";
  std::filesystem::create_directories(defaults.parent_path());
  CXmlDocumentWrapper document;
  // The default file is built from the graph's own settings with a new grid proportion, so a
  // changed proportion after the put shows that the file was read.
  ASSERT_TRUE(document.LoadXml(before));
  document.GetRoot().SetAttribute("version", "2.0");
  CXmlNodeWrapper grid = document.GetRoot().FindNode("GridProportion");
  ASSERT_TRUE(grid.IsValid()) << before;
  grid.SetText("0.25");
  ASSERT_TRUE(document.Save(defaults.string()));
  ASSERT_EQ(Put(*graph, "Settings", {Variant::Text("")}).hr, S_OK);
  ASSERT_EQ(Call(*graph, "SelectViewType", {Variant::I4(1), Variant::Text(LastTaskId())}).hr, S_OK);
  const std::string read = Get(*graph, "Settings").value.TextValue();
  CXmlDocumentWrapper after;
  ASSERT_TRUE(after.LoadXml(read));
  // The file says 0.25 and the settings answer 0.250000, so the value was read as a number and
  // written out again with six decimals.
  EXPECT_EQ(after.GetRoot().FindNode("GridProportion").GetText(), "0.250000");
  // Putting back a text the graph itself wrote must give the same text again, character for
  // character, so a script can save settings and restore them without loss.
  ASSERT_EQ(Put(*graph, "Settings", {Variant::Text(before)}).hr, S_OK);
  EXPECT_EQ(Get(*graph, "Settings").value.TextValue(), before);
}

TEST_F(GraphObjectsTest, PicturesAreNamedSizedAndRefusedAsAsked) {
  const Ref<Dispatch> graph = Graph("DistributionGraph");
  ASSERT_EQ(Call(*graph, "SelectViewType", {Variant::I4(3), Variant::Text(LastTaskId())}).hr, S_OK);
  const std::string x = (folder_ / "x").string();
  // A picture at factor 1 shows the graph's own size. The table below is worked out from it, so
  // the test does not depend on a fixed default size.
  ASSERT_EQ(Call(*graph, "SaveScaledPictureAs", {Variant::Text(x), Variant::I4(3), Variant::R8(1.0)}).value,
            Variant::Bool(true));
  const int ownWidth = pictures_->pictures.back().request.width;
  const int ownHeight = pictures_->pictures.back().request.height;
  ASSERT_GT(ownWidth, 0);
  struct Case {
    std::string member;
    std::string name;
    int format;
    double factor;  // SaveScaledPictureAs
    int width;      // SavePictureAs
    int height;
    std::string file;
    int expectedWidth;
    int expectedHeight;
  };
  // The format number chooses the extension (2 JPG, 3 PNG, 6 TGA, 9 WMF), which is added even to a
  // name that already has one. A factor of zero or below gives the graph's own size. A width of 0
  // does the same and also drops the given height of 600. Halving is whole-number division, so an
  // own width of 801 would be expected as 400.
  const Case cases[] = {
      {"SaveScaledPictureAs", x, 3, 2.0, 0, 0, "x.PNG", 2 * ownWidth, 2 * ownHeight},
      {"SaveScaledPictureAs", x + ".png", 3, 1.0, 0, 0, "x.png.PNG", ownWidth, ownHeight},
      {"SaveScaledPictureAs", x, 3, 0.0, 0, 0, "x.PNG", ownWidth, ownHeight},
      {"SaveScaledPictureAs", x, 3, -2.0, 0, 0, "x.PNG", ownWidth, ownHeight},
      {"SaveScaledPictureAs", x, 3, 0.5, 0, 0, "x.PNG", ownWidth / 2, ownHeight / 2},
      {"SavePictureAs", x, 2, 0.0, 800, 600, "x.JPG", 800, 600},
      {"SavePictureAs", x, 2, 0.0, 0, 600, "x.JPG", ownWidth, ownHeight},
      {"SavePictureAs", x, 6, 0.0, 320, 200, "x.TGA", 320, 200},
      {"SavePictureAs", x, 9, 0.0, 320, 200, "x.WMF", 320, 200},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.member + " " + c.file + " " + std::to_string(c.factor) + " " + std::to_string(c.width));
    std::vector<Variant> args{Variant::Text(c.name), Variant::I4(c.format)};
    // The two members take different arguments after the format: one factor as a double, or a
    // width and a height as integers.
    if (c.member == "SaveScaledPictureAs") {
      args.push_back(Variant::R8(c.factor));
    } else {
      args.push_back(Variant::I4(c.width));
      args.push_back(Variant::I4(c.height));
    }
    const InvokeResult result = Call(*graph, c.member, std::move(args));
    ASSERT_EQ(result.hr, S_OK) << GraphCallDescription(result);
    EXPECT_EQ(result.value, Variant::Bool(true));
    const ScaledPictureRequest& request = pictures_->pictures.back().request;
    EXPECT_EQ(request.file, folder_ / c.file);
    EXPECT_EQ(request.width, c.expectedWidth);
    EXPECT_EQ(request.height, c.expectedHeight);
    EXPECT_TRUE(std::filesystem::exists(folder_ / c.file));
  }

  // Both counts are taken before the refusals. Comparing them at the end shows that a refused
  // picture neither reached the port nor left an empty file behind.
  const std::size_t written = pictures_->pictures.size();
  const std::size_t files = FilesIn(folder_);
  struct Refusal {
    std::string name;
    int format;
    int error;
  };
  // The first three rows fail on the format number. The last has a valid format but a folder that
  // does not exist, which gives 6802 and a text that names the file, here "g".
  const Refusal refusals[] = {
      {x, 15, 5001}, {x, 16, 5001}, {x, -1, 5001}, {(folder_ / "none" / "g").string(), 3, 6802},
  };
  for (const Refusal& r : refusals) {
    SCOPED_TRACE(r.name + " " + std::to_string(r.format));
    const InvokeResult result =
        Call(*graph, "SavePictureAs", {Variant::Text(r.name), Variant::I4(r.format), Variant::I4(800), Variant::I4(600)});
    EXPECT_EQ(result.hr, GraphErrorOf(r.error));
    if (r.error == 6802) {
      EXPECT_NE(GraphCallDescription(result).find(std::filesystem::path(r.name).filename().string()), std::string::npos);
    }
  }
  EXPECT_EQ(pictures_->pictures.size(), written);
  EXPECT_EQ(FilesIn(folder_), files);
}

TEST_F(GraphObjectsTest, NothingToShowIsABareErrorWhateverFailedBefore) {
  const Ref<Dispatch> graph = Graph("DistributionGraph");
  // This failure comes first on purpose: it leaves the graph with a task error, and the later bare
  // failure must not repeat that text.
  ASSERT_EQ(Call(*graph, "SelectViewType", {Variant::I4(5), Variant::Text("NO SUCH TASK")}).hr, GraphErrorOf(6800));
  // The sample's run keeps no cash-flow values: the NPV graph is empty.
  ASSERT_EQ(Call(*graph, "SelectViewType", {Variant::I4(7)}).hr, S_OK);
  const InvokeResult empty = Call(*graph, "GetSnapShot");
  EXPECT_EQ(empty.hr, GraphErrorOf(0));
  EXPECT_EQ(GraphCallDescription(empty), "Error - ");
}

TEST_F(GraphObjectsTest, TwoGraphsKeepTheirOwnSelectionsAndGoWithTheirObjects) {
  // The count is shared by all graphs of the process, so it must start at zero for the numbers
  // below to mean anything.
  ASSERT_EQ(CHistogramWrapper::LiveGraphs(), 0);
  {
    // The inner block ends the life of both references, so the count of 2 at its end has to fall
    // to 0 right after it.
    const Ref<Dispatch> one = Graph("DistributionGraph");
    const Ref<Dispatch> two = Graph("DistributionGraph");
    ASSERT_NE(one.Get(), two.Get());
    ASSERT_EQ(Call(*one, "SelectViewType", {Variant::I4(3), Variant::Text(LastTaskId())}).hr, S_OK);
    ASSERT_EQ(Call(*two, "SelectViewType", {Variant::I4(1), Variant::Text("")}).hr, S_OK);
    EXPECT_NE(Snapshot(*one), Snapshot(*two));
    const std::string first = Snapshot(*one);
    // The other graph is moved to a third type while this one is left alone. An unchanged snapshot
    // shows that the selection belongs to the graph object and not to the plan.
    ASSERT_EQ(Call(*two, "SelectViewType", {Variant::I4(2), Variant::Text("")}).hr, S_OK);
    EXPECT_EQ(Snapshot(*one), first);
    EXPECT_EQ(CHistogramWrapper::LiveGraphs(), 2);
  }
  EXPECT_EQ(CHistogramWrapper::LiveGraphs(), 0);
}

TEST_F(GraphObjectsTest, AGraphHeldOverANewRunShowsTheNewResultsWithItsChoices) {
  const Ref<Dispatch> graph = Graph("DistributionGraph");
  const Ref<Dispatch> tornado = Graph("TornadoGraph");
  ASSERT_EQ(Call(*graph, "SelectViewType", {Variant::I4(3), Variant::Text(LastTaskId())}).hr, S_OK);
  ASSERT_EQ(Put(*tornado, "SelectViewType", {Variant::I4(3)}).hr, S_OK);
  const std::string before = Snapshot(*graph);
  const std::string tornadoSettings = Get(*tornado, "Settings").value.TextValue();

  // The graph is not selected again after this run. It keeps its item and reads the new results,
  // which the 60 iterations in its snapshot prove.
  ASSERT_TRUE(RunSeeded(60, 9));
  const std::string after = Snapshot(*graph);
  ASSERT_FALSE(after.empty());
  EXPECT_NE(after, before) << "the graph reads the new run's results";
  EXPECT_NE(after.find("<Iterations>60</Iterations>"), std::string::npos) << after.substr(0, 600);
  // A new graph of the same item agrees with the one held over the run.
  const Ref<Dispatch> fresh = Graph("DistributionGraph");
  ASSERT_EQ(Call(*fresh, "SelectViewType", {Variant::I4(3), Variant::Text(LastTaskId())}).hr, S_OK);
  EXPECT_EQ(Snapshot(*fresh), after);
  // The tornado graph keeps its type and its whole settings text over the run, since both are
  // choices and not results.
  EXPECT_EQ(Get(*tornado, "SelectViewType").value.IntValue(), 3);
  EXPECT_EQ(Get(*tornado, "Settings").value.TextValue(), tornadoSettings);
}

TEST_F(GraphObjectsTest, CopiesGoToTheClipboardAsPictures) {
  const Ref<Dispatch> graph = Graph("DistributionGraph");
  const Ref<Dispatch> tornado = Graph("TornadoGraph");
  ASSERT_EQ(Call(*graph, "SelectViewType", {Variant::I4(3), Variant::Text("")}).hr, S_OK);
  ASSERT_EQ(Call(*graph, "CopyToClipboard").hr, S_OK);
  ASSERT_EQ(Call(*tornado, "CopyToClipboard").hr, S_OK);
  ASSERT_EQ(host_.PictureCopies().size(), 2u);
  // Both graphs are copied at the same fixed size, 800 by 500, whatever they show. The number of
  // drawing commands is a loose lower bound, enough to tell a drawn graph from an empty picture.
  for (const HeadlessHost::PictureCopy& copy : host_.PictureCopies()) {
    EXPECT_EQ(copy.width, 800);
    EXPECT_EQ(copy.height, 500);
    EXPECT_GT(copy.commands, 20u);
  }
}

TEST_F(GraphObjectsTest, TornadoTypesMapToTheWindowsTabsAndBack) {
  const Ref<Dispatch> tornado = Graph("TornadoGraph");
  ASSERT_TRUE(tornado);
  // The valid types run from 0 to 6, so these two lie just outside.
  for (const int refused : {7, -1}) {
    const InvokeResult result = Put(*tornado, "SelectViewType", {Variant::I4(refused)});
    EXPECT_EQ(result.hr, GraphErrorOf(5001)) << refused;
    EXPECT_EQ(GraphCallDescription(result), "Error - Value is out of range.");
  }
  // Indexed by the automation type, this gives the tab of the window: type 0 is tab 4, type 2 is
  // tab 0, and types 5 and 6 keep their numbers. It cannot be used backwards as it stands, since
  // tab 0 belongs to type 2 and not to type 4.
  const int windowTab[] = {4, 3, 0, 2, 1, 5, 6};
  for (int type = 0; type < 7; ++type) {
    SCOPED_TRACE(type);
    ASSERT_EQ(Put(*tornado, "SelectViewType", {Variant::I4(type)}).hr, S_OK);
    EXPECT_EQ(Get(*tornado, "SelectViewType").value.IntValue(), type);
    CXmlDocumentWrapper settings;
    ASSERT_TRUE(settings.LoadXml(Get(*tornado, "Settings").value.TextValue()));
    const CXmlNodeWrapper values = settings.GetRoot().FindNode("Settings");
    EXPECT_EQ(values.GetChildInt("SelectedTab", -1), windowTab[type]);
    // The mode goes with the type: types 5 and 6 switch it to 1, and types 0 to 4 put it back to
    // 0.
    EXPECT_EQ(values.GetChildInt("TornadoMode", -1), type >= 5 ? 1 : 0);
  }
  // A settings text on the window's tab 0 reads back as duration sensitivity.
  CXmlDocumentWrapper settings;
  ASSERT_TRUE(settings.LoadXml(Get(*tornado, "Settings").value.TextValue()));
  // The loop left the graph on type 6, with tab 6 and mode 1. Both values are changed here,
  // because the type is stored as the two together.
  settings.GetRoot().FindNode("Settings").SetChildInt("SelectedTab", 0, true);
  settings.GetRoot().FindNode("Settings").SetChildInt("TornadoMode", 0, true);
  ASSERT_EQ(Put(*tornado, "Settings", {Variant::Text(settings.GetXml())}).hr, S_OK);
  EXPECT_EQ(Get(*tornado, "SelectViewType").value.IntValue(), 2);
  // A broken text must not disturb the type that the settings above selected.
  const InvokeResult broken = Put(*tornado, "Settings", {Variant::Text("<Tornado")});
  EXPECT_EQ(broken.hr, GraphErrorOf(0));
  EXPECT_EQ(Get(*tornado, "SelectViewType").value.IntValue(), 2);
}

TEST_F(GraphObjectsTest, TaskKindSwitchesAreRefusedBareAndKeptPerTornadoType) {
  const Ref<Dispatch> tornado = Graph("TornadoGraph");
  ASSERT_EQ(Put(*tornado, "SelectViewType", {Variant::I4(6)}).hr, S_OK);
  // The refused 9 leaves type 6 selected, so the loop below runs on that type. There each kind
  // from 0 to 7 is refused when put, yet can still be read.
  ASSERT_EQ(Put(*tornado, "SelectViewType", {Variant::I4(9)}).hr, GraphErrorOf(5001));
  for (int kind = 0; kind < 8; ++kind) {
    SCOPED_TRACE(kind);
    const InvokeResult refused = Put(*tornado, "ShowTaskType", {Variant::I4(kind), Variant::Bool(true)});
    EXPECT_EQ(refused.hr, GraphErrorOf(0));
    EXPECT_EQ(GraphCallDescription(refused), "Error - ");
    EXPECT_EQ(Get(*tornado, "ShowTaskType", {Variant::I4(kind)}).hr, S_OK);
  }
  // Duration sensitivity: the register's kinds are refused on a plan not
  // built from the register, while the get answers the stored switch.
  ASSERT_EQ(Put(*tornado, "SelectViewType", {Variant::I4(2)}).hr, S_OK);
  // The stored switch is read before the refused put and compared after it, so the test holds
  // whichever value the plan starts with.
  const Variant baseTask = Get(*tornado, "ShowTaskType", {Variant::I4(7)}).value;
  EXPECT_EQ(Put(*tornado, "ShowTaskType", {Variant::I4(7), Variant::Bool(true)}).hr, GraphErrorOf(0));
  EXPECT_EQ(Get(*tornado, "ShowTaskType", {Variant::I4(7)}).value, baseTask);
  // Kind 8 lies past the last kind, and reading it answers False.
  EXPECT_EQ(Get(*tornado, "ShowTaskType", {Variant::I4(8)}).value, Variant::Bool(false));

  ASSERT_EQ(Put(*tornado, "ShowTaskType", {Variant::I4(1), Variant::Bool(true)}).hr, S_OK);
  // A true value in automation is -1, not 1, so a test for equality with 1 would fail here.
  EXPECT_EQ(Get(*tornado, "ShowTaskType", {Variant::I4(1)}).value.IntValue(), -1);
  // The switch of type 4 is noted while type 2 has the same kind switched on. Type 2 is then
  // switched off, and type 4 must still answer what it did before, so the switches are stored for
  // each type.
  ASSERT_EQ(Put(*tornado, "SelectViewType", {Variant::I4(4)}).hr, S_OK);
  const Variant costSummary = Get(*tornado, "ShowTaskType", {Variant::I4(1)}).value;
  ASSERT_EQ(Put(*tornado, "SelectViewType", {Variant::I4(2)}).hr, S_OK);
  // An integer 0 is accepted in place of a Boolean and switches the kind off.
  ASSERT_EQ(Put(*tornado, "ShowTaskType", {Variant::I4(1), Variant::I4(0)}).hr, S_OK);
  EXPECT_EQ(Get(*tornado, "ShowTaskType", {Variant::I4(1)}).value.IntValue(), 0);
  ASSERT_EQ(Put(*tornado, "SelectViewType", {Variant::I4(4)}).hr, S_OK);
  EXPECT_EQ(Get(*tornado, "ShowTaskType", {Variant::I4(1)}).value, costSummary);
}

TEST_F(GraphObjectsTest, GuardsModalFormPrintTornadoAndAClosedPlan) {
  const Ref<Dispatch> graph = Graph("DistributionGraph");
  const Ref<Dispatch> tornado = Graph("TornadoGraph");
  host_.SetModalFormShowing(true);
  EXPECT_EQ(Call(*graph, "GetSnapShot").hr, GraphErrorOf(5004));
  EXPECT_EQ(Get(*tornado, "Settings").hr, GraphErrorOf(5004));
  // Printing answers that it is not implemented even while a modal form is showing, so this answer
  // comes ahead of the modal form check. After the plan is closed it is the same.
  const InvokeResult print = Call(*tornado, "PrintTornado");
  EXPECT_EQ(print.hr, GraphErrorOf(5003));
  EXPECT_EQ(GraphCallDescription(print), "Error - This function has not been implemented yet.");
  host_.SetModalFormShowing(false);

  // The graphs are still held when the plan goes. The risk wrapper is dropped first, and plan_ is
  // cleared because its document is closed.
  wrapper_.reset();
  host_.ClosePlanDocument(*plan_);
  plan_ = nullptr;
  // A graph that outlives its plan stays a valid object and refuses with its own error: 6820 for
  // the distribution graph, 6860 for the tornado graph. Scripts can therefore tell a closed plan
  // from a wrong argument, which gives 5001.
  const InvokeResult closed = Call(*graph, "SelectViewType", {Variant::I4(3)});
  EXPECT_EQ(closed.hr, GraphErrorOf(6820));
  EXPECT_EQ(GraphCallDescription(closed), "Error - The Histogram view object is invalid .");
  const InvokeResult tornadoClosed = Get(*tornado, "SelectViewType");
  EXPECT_EQ(tornadoClosed.hr, GraphErrorOf(6860));
  EXPECT_EQ(GraphCallDescription(tornadoClosed), "Error - The Tornado Graph view object is invalid .");
  EXPECT_EQ(Call(*tornado, "PrintTornado").hr, GraphErrorOf(5003));
}

}  // namespace
}  // namespace quel
