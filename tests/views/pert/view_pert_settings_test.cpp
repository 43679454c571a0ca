// The PERT view's settings as the chart uses them: the stored filter is the
// task list's, a record cut short keeps the defaults of what it lacks, and
// the box size follows the contents kind.
#include <gtest/gtest.h>

#include <string>

#include "model/fields/task_field_ids.h"
#include "model/sorting/task_list.h"
#include "platform/archive.h"
#include "tests/views/pert/pert_test_plan.h"
#include "tests/views/pert/recording_view_host.h"
#include "views/pert/view_pert.h"

namespace quel {
namespace {

class PertViewSettingsTest : public PertTestPlan {
 protected:
  std::string Stored(CViewPERT& view) {
    CArchive out = CArchive::ForStoring();
    view.SerializeSettings(out, 0);
    return out.GetBuffer();
  }
  void Load(CViewPERT& view, const std::string& bytes) {
    CArchive in = CArchive::ForLoading(bytes);
    EXPECT_EQ(view.SerializeSettings(in, 0), 1);
  }
  PertGeometry Painted(CViewPERT& view) {
    RecordingViewHost host;
    view.SetHost(&host);
    canvas.Clear();
    view.DrawView(canvas);
    view.SetHost(nullptr);
    return view.LastPaint().geometry;
  }
};

TEST_F(PertViewSettingsTest, TheStoredFilterIsTheTaskListsAndLoadingAppliesIt) {
  Add("A");
  const int b = Add("B");
  CViewPERT stored(plan.get());
  const int index = stored.Filter().AppendCriterion();
  stored.Filter().GetCriterion(index).Selection = "B";
  EXPECT_EQ(&stored.Filter(), &stored.GetTaskList()->GetFilter());
  const std::string bytes = Stored(stored);

  CViewPERT loaded(plan.get());
  Load(loaded, bytes);
  CTaskList& list = *loaded.GetTaskList();
  ASSERT_EQ(list.GetCount(), 1);
  EXPECT_EQ(list.GetTaskAt(0), b);
  EXPECT_TRUE(list.GetFilter().GetShowParentTasks());
  EXPECT_EQ(Painted(loaded).boxWidth, 140);
  EXPECT_EQ(loaded.State().layout.listTaskCount, 1);
}

// Loading stops where the record ends: the sections before keep their
// stored values, the later ones the view's defaults.
TEST_F(PertViewSettingsTest, ARecordCutShortKeepsTheDefaultsOfWhatItLacks) {
  CViewPERT stored(nullptr);
  stored.Settings().contentsKind = kPertBoxIdOnly;
  stored.Settings().fontSize = 12;
  stored.Settings().styles[3] = {MakeRgb(1, 2, 3), 9};
  const std::string bytes = Stored(stored);
  CArchive name = CArchive::ForStoring();
  name.WriteString("Box Styles");
  const std::size_t styles = bytes.find(name.GetBuffer());
  ASSERT_NE(styles, std::string::npos);

  for (const std::size_t cut : {styles, std::size_t{3}}) {
    CViewPERT loaded(nullptr);
    Load(loaded, bytes.substr(0, cut));
    const PertSettings defaults;
    const bool generalKept = cut > 3;
    EXPECT_EQ(loaded.Settings().contentsKind, generalKept ? kPertBoxIdOnly : defaults.contentsKind) << cut;
    EXPECT_EQ(loaded.Settings().fontSize, generalKept ? 12 : defaults.fontSize) << cut;
    EXPECT_EQ(loaded.Settings().styles[3].colour, defaults.styles[3].colour) << cut;
    EXPECT_EQ(loaded.Settings().styles[3].lineStyle, defaults.styles[3].lineStyle) << cut;
    EXPECT_EQ(loaded.GetPageSetup()->pageSetupKind, kPageSetupPert) << cut;
  }
  // Wherever it ends, a record loads without failing.
  for (std::size_t cut = 0; cut < bytes.size(); ++cut) {
    CViewPERT loaded(nullptr);
    CArchive in = CArchive::ForLoading(bytes.substr(0, cut));
    EXPECT_NO_THROW(EXPECT_EQ(loaded.SerializeSettings(in, 0), 1)) << cut;
  }
}

// 7-pixel characters and 16-pixel lines.
TEST_F(PertViewSettingsTest, TheBoxSizeFollowsTheContentsKind) {
  Add("A");
  Add("LONGEST");
  struct Case {
    int kind;
    bool description;
    int width;
    int height;
  };
  // The default custom box shows nothing in its first two rows: without
  // the description it has four lines.
  for (const Case c : {Case{kPertBoxIdOnly, true, 9 * 7, 16}, Case{kPertBoxIdAndDescription, true, 20 * 7, 3 * 16},
                       Case{kPertBoxCustom, false, 32 * 7, 4 * 16}, Case{kPertBoxCustom, true, 32 * 7, 6 * 16}}) {
    CViewPERT view(plan.get());
    view.Settings().contentsKind = c.kind;
    view.Settings().customCells[0] = c.description ? 1 : 0;
    ASSERT_EQ(view.Settings().customCells[1], task_field::kNothing);
    const PertGeometry g = Painted(view);
    EXPECT_EQ(g.boxWidth, c.width) << c.kind;
    EXPECT_EQ(g.boxHeight, c.height) << c.kind << " " << c.description;
  }
}

}  // namespace
}  // namespace quel
