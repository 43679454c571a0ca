// The Gantt view object: its place in the plan file, what a load leaves it
// to do, and the timescale and divider hints between the panes of a sheet.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/application_context.h"
#include "core/app/clock.h"
#include "core/dates/ole_date_time.h"
#include "document/brenmo_doc.h"
#include "document/editing/tasks/marked_task_delete.h"
#include "document/files/native/native_plan_blocks.h"
#include "document/plan_settings.h"
#include "model/dates/plan_dates.h"
#include "model/fields/task_field_ids.h"
#include "model/fields/task_schedule_fields.h"
#include "model/filters/filter.h"
#include "model/records/task_record.h"
#include "model/sorting/task_list.h"
#include "platform/archive.h"
#include "platform/drawing/recording_canvas.h"
#include "platform/drawing/text_measurer.h"
#include "tests/document/document_test_context.h"
#include "tests/support/temp_config_dir.h"
#include "views/barchart/geometry/bar_ends.h"
#include "views/barchart/painting/bar_style_choice.h"
#include "views/barchart/barchart_cells.h"
#include "views/barchart/settings/column_def.h"
#include "views/barchart/geometry/free_text_placement.h"
#include "views/barchart/format/barchart_format_commands.h"
#include "views/barchart/view_barchart.h"
#include "views/styles/free_text_item.h"
#include "views/common/plan_workspaces.h"
#include "views/common/quel_splitter_view.h"
#include "views/common/quel_tab_view.h"
#include "views/common/timescale/timescale_header.h"
#include "views/common/view_factory.h"
#include "views/common/view_host.h"
#include "views/common/view_sync_hints.h"

namespace quel {
namespace {

namespace fs = std::filesystem;

// The plan file from its view list on.
std::string ViewList(const std::string& bytes) {
  CArchive raw = CArchive::ForLoading(bytes);
  raw.Seek(73);
  return bytes.substr(static_cast<std::size_t>(ReadPlanOffsetsTable(raw)[kOffsetViews]));
}

// A window of a given screen width that counts repaints and keeps what the
// view set on its scroll bars.
class FakeHost final : public IViewHost {
 public:
  explicit FakeHost(int screenWidth) : screenWidth_(screenWidth) {}
  void Invalidate(bool) override { ++invalidated; }
  void SetScrollRange(ViewScrollBar bar, int id, int minimum, int maximum, int page) override {
    if (bar == ViewScrollBar::Vertical) vertical = {minimum, maximum, page};
    if (bar == ViewScrollBar::Horizontal && id == 0) leftSheet = {minimum, maximum, page};
  }
  void SetScrollPosition(ViewScrollBar bar, int id, int position) override {
    if (bar == ViewScrollBar::Horizontal && id == 1) chartPosition = position;
  }
  void SetCapture() override {}
  void ReleaseCapture() override {}
  void SetCursor(ViewCursor) override {}
  void SetTimer(int, int) override {}
  void KillTimer(int) override {}
  int ClientWidth() const override { return 1000; }
  int ClientHeight() const override { return 400; }
  int ScreenWidth() const override { return screenWidth_; }

  int invalidated = 0;
  ScrollRange vertical;
  ScrollRange leftSheet;
  std::optional<int> chartPosition;

 private:
  int screenWidth_;
};

class ViewBarchartTest : public ::testing::Test {
 protected:
  std::unique_ptr<CBrenmoDoc> MakePlan(bool newPlan = true) {
    auto plan = newPlan ? context_.MakeNewPlan() : context_.MakeDocument();
    ViewFactory factory;
    RegisterBarchartView(factory);
    plan->SetPlanViews(std::make_unique<PlanWorkspaces>(plan.get(), factory));
    return plan;
  }
  static void AddTasks(CBrenmoDoc& plan, int count) {
    for (int i = 0; i < count; ++i) {
      CTask task;
      task.ID = "T" + std::to_string(i + 1);
      task.Start = 2 * i;
      task.Finish = 2 * i + 3;
      task.RemainingDuration = 3;
      task.CalculatedDuration = 3;
      ASSERT_TRUE(plan.AppendTask(task, false));
    }
    plan.UpdateViewBases(nullptr, kHintGeneral);
  }
  static CQuelTabView& Window(CBrenmoDoc& plan) { return *GetPlanWorkspaces(plan)->Window(0); }
  static CViewBarchart& Barchart(CBrenmoDoc& plan, int sheet) {
    return dynamic_cast<CViewBarchart&>(*Window(plan).GetTabWnd(sheet)->GetPane(0));
  }
  std::string Save(CBrenmoDoc& plan, const std::string& name) {
    const fs::path file = folder_.path() / name;
    EXPECT_TRUE(plan.OnSaveDocument(file));
    CFileException error;
    std::optional<CArchive> archive = CArchive::OpenForLoading(file, error);
    return archive ? archive->GetBuffer() : std::string();
  }
  // The bytes opened from a file of their own in a fresh document.
  std::unique_ptr<CBrenmoDoc> Reopen(const std::string& bytes) {
    const fs::path file = folder_.path() / "open.plan";
    std::ofstream(file, std::ios::binary) << bytes;
    auto plan = MakePlan(false);
    if (!plan->OnOpenDocument(file) || plan->IsLoadFailed()) return nullptr;
    return plan;
  }
  // The view's settings block as a separate file stores it.
  static std::string StoreSettings(CViewBarchart& view, SettingsSource source) {
    CArchive archive = CArchive::ForStoring("view.file");
    view.SerializeSettings(archive, static_cast<int>(source));
    return archive.GetBuffer();
  }
  void LoadSettings(CViewBarchart& view, const std::string& bytes, SettingsSource source) {
    CArchive archive = CArchive::ForLoading(bytes, "view.file");
    archive.SetContext(&context_.Context());
    view.SerializeSettings(archive, static_cast<int>(source));
  }

  DocumentTestContext context_;
  TempDir folder_;
};

TEST_F(ViewBarchartTest, ANewPlansSheetsHoldBarchartViewsWithTheNewViewDefaults) {
  auto plan = MakePlan();
  for (int sheet = 0; sheet < 2; ++sheet) {
    CViewBarchart& view = Barchart(*plan, sheet);
    EXPECT_EQ(view.GetViewType(), 0);
    EXPECT_EQ(view.Settings().ColumnCount(), 7);
    EXPECT_EQ(view.Settings().m_leftSplitterX, 261);
    EXPECT_EQ(view.Settings().m_rightSplitterX, 674);
    EXPECT_EQ(view.GetPageSetup(), &view.Settings().m_pageSetup);
    EXPECT_EQ(view.Settings().m_pageSetup.ownerView, &view);
  }
}

// The view's settings and panes come back from the plan file, and saving the
// reopened plan gives the same bytes.
TEST_F(ViewBarchartTest, TheViewRoundTripsThroughThePlanFile) {
  auto plan = MakePlan();
  AddTasks(*plan, 3);
  CViewBarchart& view = Barchart(*plan, 0);
  view.m_bSynchronise = true;
  BarchartSettings& settings = view.Settings();
  settings.m_zoomLevel = 4;
  settings.ZoomScale(4) = 1.5;
  settings.m_leftSplitterX = 300;
  settings.m_rightSplitterX = 700;
  settings.m_columns[1].m_nWidth = 40;
  settings.m_showBaseline = 1;
  settings.m_pageSetup.fixedColumns = 2;
  // The first time snaps to the new zoom level's unit, as after the dialog;
  // an opened plan starts two units before now.
  const OleDateTime now = OleDateTime::FromTimePoint(context_.Context().Clock().Now(), true);
  for (const int sheet : {0, 1}) {
    Barchart(*plan, sheet).Settings().m_firstVisibleTime = plan->GetDates().OleDateToDate(now, false) - 2;
    Barchart(*plan, sheet).RecalcLayout();
  }
  Window(*plan).GetTabWnd(0)->SetRowHeight(0, 320);
  const std::string first = Save(*plan, "first.plan");

  auto reopened = Reopen(first);
  ASSERT_NE(reopened, nullptr);
  CViewBarchart& loaded = Barchart(*reopened, 0);
  EXPECT_TRUE(loaded.m_bSynchronise);
  EXPECT_EQ(loaded.Settings().m_zoomLevel, 4);
  EXPECT_EQ(loaded.Settings().ZoomScale(4), 1.5);
  EXPECT_EQ(loaded.Settings().m_leftSplitterX, 300);
  EXPECT_EQ(loaded.Settings().m_rightSplitterX, 700);
  EXPECT_EQ(loaded.Settings().m_columns[1].m_nWidth, 40);
  EXPECT_EQ(loaded.Settings().m_showBaseline, 1U);
  EXPECT_EQ(loaded.Settings().m_pageSetup.fixedColumns, 2);
  EXPECT_EQ(loaded.Settings().m_pageSetup.ownerView, &loaded);
  EXPECT_EQ(loaded.GetTaskList()->GetCount(), 3);
  EXPECT_EQ(loaded.Rows().RowCount(), 3);
  EXPECT_EQ(Window(*reopened).GetTabWnd(0)->GetRowHeight(0), 320);
  EXPECT_EQ(Window(*reopened).GetTabWnd(0)->GetPane(1)->GetViewType(), 1);
  EXPECT_EQ(Barchart(*reopened, 1).Settings().m_zoomLevel, 2);

  EXPECT_EQ(ViewList(Save(*reopened, "second.plan")), ViewList(first));
}

// A saved plan opened again draws its chart: the sheets' cells, each task's
// bar pulled in a pixel at each end, and the baseline bars the view shows.
TEST_F(ViewBarchartTest, AnOpenedPlanDrawsItsSheetsBarsAndBaselines) {
  auto plan = MakePlan();
  AddTasks(*plan, 3);
  plan->GetTask(1)->TargetStart = 1;
  plan->GetTask(1)->TargetFinish = 4;
  Barchart(*plan, 0).Settings().m_showBaseline = 1;
  auto reopened = Reopen(Save(*plan, "chart.plan"));
  ASSERT_NE(reopened, nullptr);
  CViewBarchart& view = Barchart(*reopened, 0);
  FixedTextMeasurer measurer;
  view.SetTextMeasurer(&measurer);
  // The opened plan is scheduled from its start.
  view.Settings().m_firstVisibleTime = reopened->GetTask(0)->Start - 2;
  view.OnSize(1000, 400);
  view.OnUpdate(nullptr, kHintGeneral, nullptr);
  RecordingCanvas canvas(measurer);
  view.Draw(canvas, false);
  view.SetTextMeasurer(nullptr);
  const BarchartGeometry& geometry = view.Geometry();
  ASSERT_GT(geometry.m_rowHeight, 0);
  std::vector<std::string> texts;
  for (const CanvasCommand& command : canvas.Commands())
    if (command.kind == CanvasCommandKind::text) texts.push_back(command.text);
  for (const char* id : {"T1", "T2", "T3"})
    EXPECT_NE(std::find(texts.begin(), texts.end(), id), texts.end()) << id;
  const BarEndsMode mode{true, u's'};
  for (int row = 0; row < 3; ++row) {
    const CTask& task = *reopened->GetTask(row);
    const int x1 = geometry.GetBarStartX(GetBarStartTime(task, mode)) + 1;
    const int x2 = geometry.GetBarFinishX(GetBarFinishTime(task, mode)) - 1;
    bool found = false;
    for (const CanvasCommand& command : canvas.Commands())
      found |= command.kind == CanvasCommandKind::fillRect && command.rect.left == x1 && command.rect.right >= x2 &&
               command.rect.right <= x2 + 1;
    EXPECT_TRUE(found) << row;
  }
  const int mainStyle = BarStyleNumber(*reopened->GetTask(0), BarPart::main);
  EXPECT_TRUE(view.UsedStyles().barStyles[static_cast<std::size_t>(mainStyle)]);
  EXPECT_TRUE(view.UsedStyles().barStyles[6]);
}

TEST_F(ViewBarchartTest, AnOpenedPlanDrawsItsTextBoxesAndCustomBars) {
  auto plan = MakePlan();
  AddTasks(*plan, 3);
  BarchartSettings& settings = Barchart(*plan, 0).Settings();
  CFreeTextItem box;
  box.text = "Pour after cure";
  box.vertFromPage = 0;
  box.vertTaskId = "T2";
  box.horizFromPage = 0;
  box.horizTaskId = "T2";
  box.horizAlign = CFreeTextItem::kAlignStart;
  box.extentRight = 150;
  box.extentBottom = 30;
  box.boxBackColor = 0x12AB34;
  settings.m_freeTextItems = {box};
  CCustomBars bar;
  bar.bar.Value(ShapeStyle::kColor1) = 0x0A0B0C;
  bar.bar.Value(ShapeStyle::kBarStyle) = 1;
  bar.leftText = task_field::kId;
  bar.taskKind = 1;
  bar.conditionField = task_field::kId;
  bar.conditionOperator = 0;
  bar.conditionValue = "t3";
  settings.m_customBars = {bar};
  auto reopened = Reopen(Save(*plan, "boxes.plan"));
  ASSERT_NE(reopened, nullptr);
  CViewBarchart& view = Barchart(*reopened, 0);
  FixedTextMeasurer measurer;
  view.SetTextMeasurer(&measurer);
  view.Settings().m_firstVisibleTime = reopened->GetTask(0)->Start - 2;
  view.OnSize(1000, 400);
  view.OnUpdate(nullptr, kHintGeneral, nullptr);
  RecordingCanvas canvas(measurer);
  view.Draw(canvas, false);
  view.SetTextMeasurer(nullptr);
  const BarchartGeometry& geometry = view.Geometry();
  // The box stands on T2's row from its start.
  const CTask& second = *reopened->GetTask(1);
  const int x = geometry.m_leftSplitterX + 4 +
                static_cast<int>((second.Start - geometry.m_firstVisibleTime) * geometry.m_pixelsPerUnit);
  const int y = geometry.m_headerHeight + geometry.m_rowHeight * (view.Rows().FindRowOfTaskIndex(1) -
                                                                   geometry.m_firstVisibleRow);
  std::vector<CanvasRect> boxes;
  std::vector<CanvasRect> customBars;
  bool boxText = false;
  bool barText = false;
  for (const CanvasCommand& command : canvas.Commands()) {
    if (command.kind == CanvasCommandKind::rectangle && canvas.BrushOf(command).colour == 0x12AB34)
      boxes.push_back(command.rect);
    if (command.kind == CanvasCommandKind::fillRect && canvas.BrushOf(command).colour == 0x0A0B0C)
      customBars.push_back(command.rect);
    boxText |= command.kind == CanvasCommandKind::text && command.text == "Pour after cure";
    barText |= command.kind == CanvasCommandKind::text && command.text == "T3" && (command.format & kTextRight) != 0;
  }
  const std::vector<CanvasRect> expected{{x, y, x + 150, y + 30}};
  EXPECT_EQ(boxes, expected);
  EXPECT_TRUE(boxText);
  // Only T3 meets the condition ("t3" in any case): one bar, its ID left of it.
  ASSERT_EQ(customBars.size(), 1u);
  EXPECT_TRUE(barText);
  EXPECT_TRUE(view.UsedStyles().customBars.at(0));
}

// Deleting the task a box stands on leaves the box where it was through
// every repaint; Undo brings the task back and the box follows it again.
TEST_F(ViewBarchartTest, ABoxOnADeletedTaskStaysWhereItWasAndFollowsTheTaskAgainAfterUndo) {
  auto plan = MakePlan();
  AddTasks(*plan, 3);
  CViewBarchart& view = Barchart(*plan, 0);
  CFreeTextItem box;
  box.vertFromPage = 0;
  box.vertTaskId = "T2";
  box.horizFromPage = 0;
  box.horizTaskId = "T2";
  box.horizAlign = CFreeTextItem::kAlignStart;
  box.extentRight = 150;
  box.extentBottom = 30;
  box.boxBackColor = 0x12AB34;
  view.Settings().m_freeTextItems = {box};
  FixedTextMeasurer measurer;
  view.SetTextMeasurer(&measurer);
  view.Settings().m_firstVisibleTime = 0;
  view.OnSize(1000, 400);
  const auto drawnBoxes = [&] {
    RecordingCanvas canvas(measurer);
    view.Draw(canvas, false);
    std::vector<CanvasRect> boxes;
    for (const CanvasCommand& command : canvas.Commands())
      if (command.kind == CanvasCommandKind::rectangle && canvas.BrushOf(command).colour == 0x12AB34)
        boxes.push_back(command.rect);
    return boxes;
  };
  const std::vector<CanvasRect> onT2 = drawnBoxes();
  ASSERT_EQ(onT2.size(), 1u);

  const std::array<int, 1> second{1};
  ASSERT_EQ(DeleteTasksAsOneStep(*plan, nullptr, second), 1);
  plan->UpdateViewBases(nullptr, kHintGeneral);
  for (int repaint = 0; repaint < 2; ++repaint) EXPECT_EQ(drawnBoxes(), onT2) << repaint;
  const CFreeTextItem& kept = view.Settings().m_freeTextItems.at(0);
  EXPECT_EQ(kept.vertFromPage, 0);
  EXPECT_EQ(kept.vertTaskId, "T2");
  EXPECT_EQ(kept.horizTaskId, "T2");

  plan->OnUndo();
  plan->UpdateViewBases(nullptr, kHintGeneral);
  ASSERT_EQ(plan->GetTask(1)->ID, "T2");
  // Anchored again: the box stands on T2's row from its start, wherever the
  // restored plan puts it, and moves with it.
  for (const int shift : {0, 4}) {
    plan->GetTask(1)->Start += shift;
    view.Settings().m_firstVisibleTime = plan->GetTask(1)->Start - 2;
    plan->UpdateViewBases(nullptr, kHintGeneral);
    const std::vector<CanvasRect> drawn = drawnBoxes();
    const CFreeTextItem& back = view.Settings().m_freeTextItems.at(0);
    EXPECT_EQ(back.timePos, 5 * plan->GetTask(1)->Start) << shift;
    EXPECT_EQ(back.rowPos, 5 * view.Rows().FindRowOfTaskIndex(1)) << shift;
    ASSERT_EQ(drawn.size(), 1u) << shift;
    EXPECT_EQ(drawn[0], PlaceFreeTextItem(back, view.Geometry())) << shift;
  }
  view.SetTextMeasurer(nullptr);
}

// A calculated column is compiled when the plan is opened: its cells, its
// total and the painted sheet read the opened plan.
TEST_F(ViewBarchartTest, ACalculatedColumnShowsItsValuesAfterTheLoad) {
  auto plan = MakePlan();
  AddTasks(*plan, 3);
  CViewBarchart& view = Barchart(*plan, 0);
  ColumnDef& column = view.Settings().m_columns[2];
  column.m_field.FieldId = ColumnDef::kCalculatedField;
  column.m_strFormula = "@LENGTH(COL1) * 10";
  column.m_bTotal = 1;
  column.m_chSummary = 's';
  view.Settings().m_showTotals = 1;
  auto reopened = Reopen(Save(*plan, "calculated.plan"));
  ASSERT_NE(reopened, nullptr);
  CViewBarchart& loaded = Barchart(*reopened, 0);
  ASSERT_NE(loaded.Cells(), nullptr);
  const ColumnDef& def = loaded.Settings().m_columns[2];
  const std::string twenty = reopened->FormatNumber(20.0, def.m_nFormat, def.m_nDecimals);
  EXPECT_EQ(loaded.Cells()->GetCellText(ColumnDef::kCalculatedField, *reopened->GetTask(0), 2, false, 0), twenty);
  EXPECT_DOUBLE_EQ(loaded.Cells()->ColumnTotal(2), 60.0);

  FixedTextMeasurer measurer;
  loaded.SetTextMeasurer(&measurer);
  loaded.OnSize(1000, 400);
  RecordingCanvas canvas(measurer);
  loaded.Draw(canvas, false);
  loaded.SetTextMeasurer(nullptr);
  // The left sheet's texts.
  std::vector<std::string> texts;
  for (const CanvasCommand& command : canvas.Commands())
    if (command.kind == CanvasCommandKind::text && command.rect.left < loaded.Settings().m_leftSplitterX)
      texts.push_back(command.text);
  EXPECT_EQ(std::count(texts.begin(), texts.end(), twenty), 3);
  EXPECT_NE(std::find(texts.begin(), texts.end(), reopened->FormatNumber(60.0, def.m_nFormat, def.m_nDecimals)),
            texts.end());
}

// A best fit widens a column to its longest text as one undo step.
TEST_F(ViewBarchartTest, ABestFitColumnWidthIsOneUndoStep) {
  auto plan = MakePlan();
  AddTasks(*plan, 3);
  plan->GetTask(1)->Description = std::string(60, 'W');
  CViewBarchart& view = Barchart(*plan, 0);
  FixedTextMeasurer measurer;
  view.SetTextMeasurer(&measurer);
  const int before = view.Settings().m_columns[1].m_nWidth;
  view.BestFitColumn(1);
  const int fitted = view.Settings().m_columns[1].m_nWidth;
  EXPECT_GT(fitted, before);
  plan->OnUndo();
  EXPECT_EQ(view.Settings().m_columns[1].m_nWidth, before);
  plan->OnRedo();
  EXPECT_EQ(view.Settings().m_columns[1].m_nWidth, fitted);
  view.SetTextMeasurer(nullptr);
}

// A plan made new under views made before it (as the program makes its
// window first) shows its chart from the day before its start, today.
TEST_F(ViewBarchartTest, ANewPlansChartStartsTheDayBeforeToday) {
  auto plan = MakePlan(false);
  FakeHost host(1200);
  Barchart(*plan, 0).SetHost(&host);
  plan->OnNewDocument();
  const OleDateTime now = OleDateTime::FromTimePoint(context_.Context().Clock().Now(), true);
  const int today = plan->GetDates().OleDateToDate(now, false);
  for (const int sheet : {0, 1}) {
    const int first = Barchart(*plan, sheet).Settings().m_firstVisibleTime;
    EXPECT_EQ(first, today - 1) << sheet;
    EXPECT_EQ(plan->GetDates().GetMonthOfDate(first + 1), now.GetMonth());
  }
  EXPECT_EQ(host.chartPosition, std::optional<int>(today - 1));
  Barchart(*plan, 0).SetHost(nullptr);
}

// An opened plan keeps a first time that shows the plan; one that does not
// (the start of the time axis, long after the finish) becomes one step of
// the zoom level before the plan's start.
TEST_F(ViewBarchartTest, AnOpenedPlanKeepsAFirstTimeShowingThePlanAndMovesAnyOther) {
  struct StoredTime {
    const char* name;
    int zoomLevel;
    int offset;  // from the plan's start, in days
    bool fromAxisStart;
    int expectedOffset;
  };
  const StoredTime cases[] = {
      {"a day into the plan", 2, 1, false, 1},
      {"five days before the plan", 2, -5, false, -5},
      {"the axis start", 2, 0, true, -1},
      {"a year after the finish", 2, 400, false, -1},
      {"the axis start by weeks", 3, 0, true, -7},
  };
  for (const StoredTime& c : cases) {
    auto plan = MakePlan();
    const int start = plan->PlanInfo().StartDate;
    // Tasks over ten days from the start.
    for (int i = 0; i < 3; ++i) {
      CTask task;
      task.ID = "S" + std::to_string(i + 1);
      task.Start = start + 3 * i;
      task.Finish = start + 3 * i + 3;
      task.RemainingDuration = 4;
      ASSERT_TRUE(plan->AppendTask(task, false));
    }
    plan->UpdateViewBases(nullptr, kHintGeneral);
    BarchartSettings& settings = Barchart(*plan, 0).Settings();
    settings.m_zoomLevel = c.zoomLevel;
    settings.m_firstVisibleTime = c.fromAxisStart ? 0 : start + c.offset;
    auto reopened = Reopen(Save(*plan, "stored.plan"));
    ASSERT_NE(reopened, nullptr) << c.name;
    CViewBarchart& view = Barchart(*reopened, 0);
    const int expected = RoundToUnit(view.MakeTimescalePlan(), start + c.expectedOffset, c.zoomLevel, u'a');
    EXPECT_EQ(view.Settings().m_firstVisibleTime, expected) << c.name;
  }
}

// A loaded layout is fitted to the screen of the window that shows it: at
// once when it has one, otherwise when it gets one.
TEST_F(ViewBarchartTest, ALoadedLayoutIsFittedToTheHostsScreen) {
  auto plan = MakePlan();
  CViewBarchart& source = Barchart(*plan, 0);
  source.Settings().m_rightSplitterX = 900;
  // The sheet hands a loading view its settings block alone.
  const std::string block = StoreSettings(source, SettingsSource::PlanFile);

  for (const bool hostFirst : {true, false}) {
    CViewBarchart view(plan.get());
    FakeHost host(600);
    if (hostFirst) view.SetHost(&host);
    CArchive archive = CArchive::ForLoading(block, "plan.plan");
    archive.SetContext(&context_.Context());
    view.SerializeWorkspace(archive, static_cast<int>(SettingsSource::PlanFile));
    if (!hostFirst) {
      EXPECT_EQ(view.Settings().m_rightSplitterX, 900) << "no screen yet";
      view.SetHost(&host);
    }
    EXPECT_EQ(view.Settings().m_rightSplitterX, 590) << hostFirst;
    EXPECT_EQ(view.Settings().m_leftSplitterX, 261) << hostFirst;
    view.SetHost(nullptr);
  }
}

// A separate file holds no first time: every view of the plan starts at the
// data date, and only the first time is taken, not the zoom.
TEST_F(ViewBarchartTest, ASeparateFileStartsEveryViewAtTheDataDate) {
  auto plan = MakePlan();
  AddTasks(*plan, 2);
  plan->PlanInfo().TimeNow = 24 * 10;
  CViewBarchart& first = Barchart(*plan, 0);
  CViewBarchart& other = Barchart(*plan, 1);
  first.Settings().m_zoomLevel = 1;
  other.Settings().m_zoomLevel = 1;
  other.Settings().m_firstVisibleTime = 5;
  const std::string bytes = StoreSettings(first, SettingsSource::SeparateFile);
  LoadSettings(first, bytes, SettingsSource::SeparateFile);
  const TimescalePlan timescale = first.MakeTimescalePlan();
  EXPECT_EQ(first.Settings().m_firstVisibleTime, RoundToUnit(timescale, 24 * 10, 1, u'a'));
  EXPECT_EQ(other.Settings().m_firstVisibleTime, RoundToUnit(timescale, 24 * 10, 1, u'a'));
  EXPECT_EQ(other.Settings().m_zoomLevel, 1);
}

// "Show bookmarked tasks only" is not kept: the list is rebuilt without it.
TEST_F(ViewBarchartTest, ADroppedBookmarkRestrictionRebuildsTheTaskList) {
  auto plan = MakePlan();
  CViewBarchart& view = Barchart(*plan, 0);
  view.Settings().m_bookmarkedOnly = 1;
  std::string name;
  EXPECT_EQ(*view.GetFilterName(&name), "show bookmarked tasks only");
  const std::string bytes = StoreSettings(view, SettingsSource::PlanFile);
  for (int i = 0; i < 4; ++i) plan->AppendTask(CTask(), false);
  EXPECT_EQ(view.Rows().RowCount(), 0) << "the list has not heard of the new tasks";
  LoadSettings(view, bytes, SettingsSource::PlanFile);
  EXPECT_EQ(view.Settings().m_bookmarkedOnly, 0U);
  EXPECT_EQ(view.Rows().RowCount(), 4);
  view.Settings().m_logicView = 1;
  EXPECT_EQ(*view.GetFilterName(&name), "set by Logic view");
}

// A filter taken from the library is named as the library names it, not by
// the path of its file; a name that is no path shows as it is.
TEST_F(ViewBarchartTest, TheFilterBoxNamesALibraryFilterByItsName) {
  auto plan = MakePlan();
  CViewBarchart& view = Barchart(*plan, 0);
  struct Case {
    const char* stored;
    const char* shown;
  };
  for (const Case& c : {Case{"/home/user/Filters/Critical Tasks.flt", "Critical Tasks"},
                        Case{"C:\\Shared\\Filters\\A.B.FLT", "A.B"}, Case{"Late work", "Late work"}}) {
    CFilter filter;
    filter.SetName(c.stored);
    view.ApplyFilter(&filter);
    std::string name;
    EXPECT_EQ(*view.GetFilterName(&name), c.shown) << c.stored;
  }
}

class SheetHints : public ViewBarchartTest {
 protected:
  SheetHints() : plan(MakePlan()) {
    CQuelSplitterView& sheet = *Window(*plan).GetTabWnd(0);
    ViewFactory factory;
    RegisterBarchartView(factory);
    receiver = &Barchart(*plan, 0);
    sender = dynamic_cast<CViewBarchart*>(
        sheet.AddPane(factory.Make(StoredViewKind::Barchart, plan.get()), -1, false));
    otherSheet = &Barchart(*plan, 1);
    receiver->m_bSynchronise = true;
    sender->m_bSynchronise = true;
    otherSheet->m_bSynchronise = true;
    receiver->SetHost(&host);
  }
  ~SheetHints() override { receiver->SetHost(nullptr); }

  std::unique_ptr<CBrenmoDoc> plan;
  CViewBarchart* receiver = nullptr;
  CViewBarchart* sender = nullptr;
  CViewBarchart* otherSheet = nullptr;
  FakeHost host{1920};
};

TEST_F(SheetHints, ATimescaleIsTakenFromTheSheetOnlyAndAnUnchangedOneIsNotRepainted) {
  ASSERT_NE(sender, nullptr);
  sender->Settings().m_zoomLevel = 5;
  sender->Settings().m_firstVisibleTime = 0;
  sender->SendTimescale();
  EXPECT_EQ(receiver->Settings().m_zoomLevel, 5);
  EXPECT_EQ(otherSheet->Settings().m_zoomLevel, 2) << "another sheet's view";
  EXPECT_TRUE(host.chartPosition.has_value());

  // The sender shows what the receiver snapped to.
  sender->Settings().m_firstVisibleTime = receiver->Settings().m_firstVisibleTime;
  host.invalidated = 0;
  sender->SendTimescale();
  EXPECT_EQ(host.invalidated, 0) << "equal position, unit and scale";

  receiver->m_bSynchronise = false;
  sender->Settings().m_zoomLevel = 3;
  sender->SendTimescale();
  EXPECT_EQ(receiver->Settings().m_zoomLevel, 5) << "an unsynchronised receiver";
}

// Switching synchronisation on takes the timescale of the sheet's other
// synchronised panes at once; another sheet's view keeps its own.
TEST_F(SheetHints, SynchronizeTimescalesOnTakesTheSheetsTimescale) {
  ASSERT_NE(sender, nullptr);
  receiver->m_bSynchronise = false;
  sender->Settings().m_zoomLevel = 5;
  ToggleSynchronizeTimescales(*receiver);
  EXPECT_TRUE(receiver->m_bSynchronise);
  EXPECT_EQ(receiver->Settings().m_zoomLevel, 5);
  EXPECT_EQ(otherSheet->Settings().m_zoomLevel, 2);
  ToggleSynchronizeTimescales(*receiver);
  EXPECT_FALSE(receiver->m_bSynchronise);
  sender->Settings().m_zoomLevel = 3;
  sender->SendTimescale();
  EXPECT_EQ(receiver->Settings().m_zoomLevel, 5) << "switched off again";
}

// While another pane drags a divider only the outline follows; the drop
// moves the divider it names.
TEST_F(SheetHints, ADividerDraggedInAnotherPaneMovesHereWhenDropped) {
  ASSERT_NE(sender, nullptr);
  sender->SendSplitters(320, CViewSynchronizeSplitters::kFirstDivider, false);
  EXPECT_EQ(receiver->DragOutline(), 320);
  EXPECT_EQ(receiver->Settings().m_leftSplitterX, 261);
  EXPECT_FALSE(otherSheet->DragOutline().has_value());

  sender->SendSplitters(330, CViewSynchronizeSplitters::kFirstDivider, true);
  EXPECT_FALSE(receiver->DragOutline().has_value());
  EXPECT_EQ(receiver->Settings().m_leftSplitterX, 330);
  EXPECT_EQ(receiver->Settings().m_rightSplitterX, 674);

  sender->SendSplitters(300, 2, true);
  EXPECT_EQ(receiver->Settings().m_rightSplitterX, 370) << "kept 40 right of the left divider";
  EXPECT_EQ(otherSheet->Settings().m_rightSplitterX, 674);
}

TEST_F(SheetHints, TheScrollBarsFollowTheColumnsAndRows) {
  AddTasks(*plan, 30);
  receiver->OnUpdate(nullptr, kHintGeneral, nullptr);
  EXPECT_EQ(host.leftSheet, (ScrollRange{0, 2, 2}));
  EXPECT_EQ(host.vertical.maximum, 29);
}

// One repaint as a display list: the column headings over both sheets, the
// date header over the chart, and each task's bar from its start x to its
// finish x in its row, pulled in by a pixel at each end.
TEST_F(SheetHints, ARepaintDrawsTheHeadingsTheDateHeaderAndTheBars) {
  AddTasks(*plan, 3);
  FixedTextMeasurer measurer;
  receiver->SetTextMeasurer(&measurer);
  receiver->Settings().m_zoomLevel = 2;
  receiver->Settings().m_firstVisibleTime = 0;
  receiver->OnUpdate(nullptr, kHintGeneral, nullptr);
  RecordingCanvas canvas(measurer);
  receiver->Draw(canvas, false);
  receiver->SetTextMeasurer(nullptr);
  const BarchartGeometry& geometry = receiver->Geometry();
  ASSERT_GT(geometry.m_headerHeight, 0);
  ASSERT_GT(geometry.m_rowHeight, 0);

  std::vector<std::string> texts;
  for (const CanvasCommand& command : canvas.Commands())
    if (command.kind == CanvasCommandKind::text && command.rect.bottom <= geometry.m_headerHeight)
      texts.push_back(command.text);
  for (const char* heading : {"ID", "Description", "Rem", "Duration", "Start", "Most", "Likely"})
    EXPECT_NE(std::find(texts.begin(), texts.end(), heading), texts.end()) << heading;

  // The header's gradient fills the chart's width above the rows.
  bool headerBand = false;
  for (const CanvasCommand& command : canvas.Commands())
    headerBand |= command.kind == CanvasCommandKind::fillRect && command.rect.top == 0 &&
                  command.rect.left <= geometry.m_leftSplitterX + 4 && command.rect.right >= geometry.m_rightSplitterX &&
                  canvas.BrushOf(command).kind == BrushKind::linearGradient;
  EXPECT_TRUE(headerBand);

  for (int row = 0; row < 3; ++row) {
    const CTask& task = *plan->GetTask(row);
    const int x1 = geometry.GetBarStartX(GetBarStartTime(task, BarEndsMode{}));
    const int x2 = geometry.GetBarFinishX(GetBarFinishTime(task, BarEndsMode{}));
    const int rowTop = geometry.m_headerHeight + row * geometry.m_rowHeight;
    bool found = false;
    for (const CanvasCommand& command : canvas.Commands())
      found |= command.kind != CanvasCommandKind::text && command.rect.left == x1 + 1 &&
               command.rect.right == x2 - 1 && command.rect.top >= rowTop &&
               command.rect.bottom <= rowTop + geometry.m_rowHeight;
    EXPECT_TRUE(found) << "row " << row << " x " << x1 << ".." << x2;
  }
}

TEST_F(SheetHints, NothingIsDrawnBeforeTheFontsAreMeasured) {
  FixedTextMeasurer measurer;
  RecordingCanvas canvas(measurer);
  receiver->Draw(canvas, false);
  EXPECT_TRUE(canvas.Commands().empty());
}

// A pane of the sheet switching synchronisation on: every synchronised pane
// of that sheet answers with its timescale and its left divider, final.
TEST_F(SheetHints, SynchronisationSwitchedOnLinesUpTheSheetsPanes) {
  ASSERT_NE(sender, nullptr);
  receiver->Settings().m_zoomLevel = 4;
  receiver->Settings().m_leftSplitterX = 300;
  otherSheet->Settings().m_zoomLevel = 5;
  otherSheet->Settings().m_leftSplitterX = 200;
  plan->UpdateViewBases(sender, kHintViewScrolledSync);
  EXPECT_EQ(sender->Settings().m_zoomLevel, 4);
  EXPECT_EQ(sender->Settings().m_leftSplitterX, 300);
  EXPECT_FALSE(sender->DragOutline().has_value()) << "sent as final";
  EXPECT_EQ(otherSheet->Settings().m_zoomLevel, 5) << "another sheet's view keeps its own";

  // No sender, or a receiver outside synchronisation: nothing is sent.
  sender->Settings().m_leftSplitterX = 250;
  plan->UpdateViewBases(nullptr, kHintViewScrolledSync);
  EXPECT_EQ(sender->Settings().m_leftSplitterX, 250);
  receiver->m_bSynchronise = false;
  sender->Settings().m_zoomLevel = 3;
  plan->UpdateViewBases(sender, kHintViewScrolledSync);
  EXPECT_EQ(sender->Settings().m_zoomLevel, 3);
  EXPECT_EQ(sender->Settings().m_leftSplitterX, 250);
}

// A renumbered task takes the text boxes it positions with it, in every
// view of the plan, whichever direction it positions them in.
TEST_F(SheetHints, ARenumberedTaskKeepsTheTextBoxesItPositions) {
  AddTasks(*plan, 3);
  CFreeTextItem byRow;
  byRow.vertFromPage = 0;
  byRow.vertTaskId = "T2";
  byRow.horizTaskId = "T1";
  CFreeTextItem byDate;
  byDate.horizFromPage = 0;
  byDate.horizTaskId = "T2";
  CFreeTextItem other;
  other.vertTaskId = "T22";
  receiver->Settings().m_freeTextItems = {byRow, byDate, other};
  otherSheet->Settings().m_freeTextItems = {byDate};
  host.invalidated = 0;

  plan->NotifyTaskRenumbered("T2", "B7");
  const std::vector<CFreeTextItem>& items = receiver->Settings().m_freeTextItems;
  EXPECT_EQ(items[0].vertTaskId, "B7");
  EXPECT_EQ(items[0].horizTaskId, "T1");
  EXPECT_EQ(items[1].horizTaskId, "B7");
  EXPECT_EQ(items[2].vertTaskId, "T22") << "only the whole ID";
  EXPECT_EQ(otherSheet->Settings().m_freeTextItems[0].horizTaskId, "B7");
  EXPECT_EQ(host.invalidated, 0) << "the task list and rows are left as they were";
}

// Hours instead of days: the chart still opens on the same day.
TEST_F(SheetHints, RestructuredSubUnitsKeepTheChartsFirstDay) {
  AddTasks(*plan, 3);
  const int day = plan->PlanInfo().TimeNow + 5;
  receiver->Settings().m_firstVisibleTime = day;
  std::string error;
  ASSERT_TRUE(plan->RestructureSubUnits(24, nullptr, error)) << error;
  EXPECT_EQ(receiver->Settings().m_firstVisibleTime, 24 * day);
  EXPECT_EQ(host.chartPosition, 24 * day);
}

// The counterpart of collapsing: every view shows the summary's children
// again; a task the plan does not hold changes nothing.
TEST_F(SheetHints, AnExpandRequestShowsTheSummarysChildrenAgain) {
  AddTasks(*plan, 6);
  plan->GetTask(1)->TaskType = kTaskSummary;
  for (const int child : {2, 3}) ASSERT_TRUE(plan->AttachChildTask(1, child));
  plan->RecalcOutlineLevels();
  plan->UpdateViewBases(nullptr, kHintGeneral);
  plan->NotifyTaskCollapsed(1);
  ASSERT_EQ(receiver->Rows().RowCount(), 4);
  ASSERT_EQ(otherSheet->Rows().RowCount(), 4);

  const CPlanCollapseOrExpandTask missing(60);
  plan->UpdateViewBases(nullptr, CViewBarchart::kHintExpandTask, &missing);
  EXPECT_EQ(receiver->Rows().RowCount(), 4);

  const CPlanCollapseOrExpandTask expand(1);
  host.invalidated = 0;
  plan->UpdateViewBases(nullptr, CViewBarchart::kHintExpandTask, &expand);
  EXPECT_EQ(receiver->Rows().RowCount(), 6);
  EXPECT_EQ(otherSheet->Rows().RowCount(), 6);
  EXPECT_GT(host.invalidated, 0);
  EXPECT_EQ(host.vertical.maximum, 5);
}

}  // namespace
}  // namespace quel
