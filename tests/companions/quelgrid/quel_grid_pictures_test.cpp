/*
 * Drives the grid's picture members, its drag data object and its row and column selection, and
 * checks what reaches a recording host. A picture call names a surface by handle; the grid
 * resolves the cell, then asks the host to paint on that surface or copy pixels, and a host answer
 * of false comes back as an error. The same errors are checked twice, as thrown GridError numbers
 * on QuelGrid and as result codes when a script calls the control by name. In the drag tests one
 * data object passes from the grid to the event sink and back, so what the sink writes into it is
 * what gets dragged.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "companions/quelgrid/automation/grid_data_object.h"
#include "companions/quelgrid/automation/quel_grid_control.h"
#include "companions/quelgrid/model/grid_error.h"
#include "companions/quelgrid/quel_grid.h"
#include "platform/automation/result_codes.h"
#include "platform/drawing/recording_canvas.h"
#include "tests/companions/quelgrid/grid_by_name.h"
#include "tests/companions/quelgrid/recording_grid_host.h"

namespace quel {
namespace {

// A host that knows one picture surface, handle 42: paints go to a
// recording canvas and copies are written down.
class SurfaceHost final : public RecordingGridHost {
 public:
  static constexpr std::int32_t kSurface = 42;
  // Runs paint before returning, so the drawing commands are already in canvas when GetPictureCell
  // comes back. False for another handle is what the grid turns into error 5.
  bool PaintOnPicture(std::int32_t handle, const std::function<void(ChartCanvas&)>& paint) override {
    if (handle != kSurface) return false;
    paint(canvas);
    return true;
  }
  bool CopyToGrid(std::int32_t handle, const GridPixelRect& to, std::int32_t sourceX, std::int32_t sourceY,
                  GridRasterOp op) override {
    if (handle != kSurface) return false;
    copies.push_back({to, sourceX, sourceY, op});
    return true;
  }
  // Both copy directions go into the same list. This one has no source offset to record, so it
  // stores 0, 0.
  bool CopyFromGrid(std::int32_t handle, const GridPixelRect& from, GridRasterOp op) override {
    if (handle != kSurface) return false;
    copies.push_back({from, 0, 0, op});
    return true;
  }
  // For a copy to the grid, rect is the target area on the grid and sourceX, sourceY the corner in
  // the surface where reading starts; for a copy from the grid, rect is the area read.
  struct Copy {
    GridPixelRect rect;
    std::int32_t sourceX, sourceY;
    GridRasterOp op;
  };
  RecordingCanvas canvas{measurer};
  std::vector<Copy> copies;
};

constexpr std::int32_t kCopy = 0x00CC0020;

// Turns a throwing call into a number that a table can hold: the GridError's number, or 0 when
// nothing is thrown. An exception of another type passes through and fails the test.
int ErrorOf(const std::function<void()>& call) {
  try {
    call();
  } catch (const GridError& error) {
    return static_cast<int>(error.Number());
  }
  return 0;
}

// One fixed row and column of 21 and 60 pixels, 60-pixel columns.
class QuelGridPictureMembers : public ::testing::Test {
 protected:
  // With these sizes the public cell (r, c) starts at x = 60 + 60 * c and y = 21 + 21 * r while
  // nothing is scrolled or resized; the expected rectangles below are worked out that way.
  void SetUp() override {
    grid.SetCols(12);
    grid.SetRows(6);
    grid.SetFixedCols(1);
    grid.SetFixedRows(1);
  }
  // Must stay declared before grid, which is built on it and has to be destroyed first.
  SurfaceHost host;
  QuelGrid grid{host};
};

TEST_F(QuelGridPictureMembers, ACellOfASpanPaintsTheWholeSpanAtTheSurfacesCorner) {
  grid.SetText(1, 1, "master");
  grid.SetColSpan(1, 1, 2);
  grid.SetRowSpan(1, 1, 2);
  // Cell (2, 2) lies in the span that starts at (1, 1), so the master's text must be drawn. Two
  // columns of 60 and two rows of 21 make the 120 by 42 clip, placed at 0, 0 and not at the cell's
  // position in the grid.
  grid.GetPictureCell(2, 2, SurfaceHost::kSurface);  // covered by the span
  const RecordingCanvas& drawn = host.canvas;
  bool clippedToSpan = false;
  bool textShown = false;
  // Looks for the clip and the text anywhere among the commands, so other drawing may come before,
  // between or after them.
  for (const CanvasCommand& command : drawn.Commands()) {
    if (command.kind == CanvasCommandKind::pushClip && command.rect == CanvasRect{0, 0, 120, 42}) clippedToSpan = true;
    if (command.kind == CanvasCommandKind::text && command.text == "master") textShown = true;
  }
  EXPECT_TRUE(clippedToSpan);
  EXPECT_TRUE(textShown);
}

TEST_F(QuelGridPictureMembers, APictureGoesOverTheCellsPartInViewWithTheRasterOperationAsked) {
  struct Case {
    const char* name;
    std::int32_t rop;
    GridRasterOp op;
  };
  const Case cases[] = {{"copy", kCopy, GridRasterOp::Copy},
                        {"and", 0x008800C6, GridRasterOp::And},
                        {"or", 0x00EE0086, GridRasterOp::Or},
                        {"xor", 0x00660046, GridRasterOp::Xor}};
  // Merges (2, 0) and (2, 1), which is why the copy below is 120 pixels wide and starts at x = 60,
  // the left edge of column 0.
  grid.SetColSpan(2, 0, 2);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The host is shared by all cases; without this the count of one would fail from the second
    // case on.
    host.copies.clear();
    grid.SetPictureCell(2, 1, SurfaceHost::kSurface, c.rop);  // covered: the master (2, 0) is copied to
    ASSERT_EQ(host.copies.size(), 1U);
    const SurfaceHost::Copy& copy = host.copies[0];
    EXPECT_EQ(copy.rect.x, 60);
    EXPECT_EQ(copy.rect.y, 21 + 2 * 21);
    EXPECT_EQ(copy.rect.width, 120);
    EXPECT_EQ(copy.rect.height, 21);
    EXPECT_EQ(copy.sourceX, 0);
    EXPECT_EQ(copy.op, c.op);
  }
}

TEST_F(QuelGridPictureMembers, AFirstColumnPartlyScrolledOutLeavesItsHiddenPartOut) {
  grid.SetScrollHBar(3);  // smooth: the first column may be cut
  grid.SetColWidth(0, 200);
  grid.HThumbTrack(50);
  grid.HThumbRelease();
  // The layout's scroll offset is negative or zero, so its negation is the number of pixels of the
  // first column hidden on the left.
  const std::int32_t cut = -grid.Layout().ScrollOffsetX();
  // Without a real cut the expectations below would hold for an unscrolled column too and prove
  // nothing.
  ASSERT_GT(cut, 0);
  // The layout counts the fixed column as 0, so its column 1 is the public column 0 used in the
  // next call.
  ASSERT_EQ(grid.Layout().FirstCol(), 1);
  grid.SetPictureCell(0, 0, SurfaceHost::kSurface, kCopy);
  ASSERT_EQ(host.copies.size(), 1U);
  // The hidden strip is skipped in the picture as well: with a cut of 50, reading would start at x
  // = 50 and 150 pixels would land right after the fixed column, at x = 60.
  EXPECT_EQ(host.copies[0].sourceX, cut);
  EXPECT_EQ(host.copies[0].rect.width, 200 - cut);
  EXPECT_EQ(host.copies[0].rect.x, 60);
}

TEST_F(QuelGridPictureMembers, UnknownSurfacesOtherRasterOperationsAndCellsOutsideTheTableFail) {
  struct Case {
    const char* name;
    std::function<void()> call;
    int error;
  };
  // Error 5 stands for a handle or raster operation that is refused, 9 for a cell outside the 6 by
  // 12 table. Each refused operation and each outside cell uses the known surface, so the handle
  // cannot be the cause of the failure.
  const Case cases[] = {
      {"get cell, unknown surface", [&] { grid.GetPictureCell(0, 0, 7); }, 5},
      {"set cell, unknown surface", [&] { grid.SetPictureCell(0, 0, 7, kCopy); }, 5},
      {"grid, unknown surface", [&] { grid.GetPictureGrid(0, 0, 10, 10, 7, kCopy); }, 5},
      {"set cell, NOT SRCCOPY", [&] { grid.SetPictureCell(0, 0, SurfaceHost::kSurface, 0x00330008); }, 5},
      {"grid, PATCOPY", [&] { grid.GetPictureGrid(0, 0, 10, 10, SurfaceHost::kSurface, 0x00F00021); }, 5},
      {"set cell past the table", [&] { grid.SetPictureCell(99, 0, SurfaceHost::kSurface, kCopy); }, 9},
      {"get cell past the table", [&] { grid.GetPictureCell(0, 99, SurfaceHost::kSurface); }, 9},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(ErrorOf(c.call), c.error);
  }
  // A refused call must leave no trace: the checks come before anything is painted or copied.
  EXPECT_TRUE(host.copies.empty());
  EXPECT_TRUE(host.canvas.Commands().empty());
}

TEST(QuelGridPictureAutomation, ScriptsPassTheSurfaceHandleAndGetTheGridsErrors) {
  SurfaceHost host;
  const Ref<QuelGridControl> control(new QuelGridControl(host));
  // Only a reference into the control; the Ref above is what keeps the object alive.
  Dispatch& grid = *control;
  CallGridByName(grid, "Cols", InvokeKind::PropertyPut, {Variant::I2(3)});
  // dwRop left out: a copy.
  EXPECT_EQ(CallGridByName(grid, "GetPictureGrid", InvokeKind::Method,
                           {Variant::I2(1), Variant::I2(2), Variant::I2(30), Variant::I2(20), Variant::I4(42)})
                .hr,
            S_OK);
  ASSERT_EQ(host.copies.size(), 1U);
  EXPECT_EQ(host.copies[0].rect.width, 30);
  EXPECT_EQ(host.copies[0].op, GridRasterOp::Copy);
  // Painting a cell takes any raster operation: it is not used there.
  EXPECT_EQ(CallGridByName(grid, "GetPictureCell", InvokeKind::Method,
                           {Variant::I2(0), Variant::I2(0), Variant::I4(42), Variant::I4(0x00F00021)})
                .hr,
            S_OK);
  // Handle 3 is not the host's 42, so the grid's error 5 arrives as a result code instead of an
  // exception.
  EXPECT_EQ(CallGridByName(grid, "SetPictureCell", InvokeKind::Method, {Variant::I2(0), Variant::I2(0), Variant::I4(3)}).hr,
            MakeInterfaceError(5));
}

// --- The data of a drag, as scripts see it -----------------------------------------

InvokeResult CallData(Dispatch& data, std::string_view name, std::vector<Variant> args) {
  CallArguments call;
  call.positional = std::move(args);
  return data.InvokeByName(name, InvokeKind::Method, call);
}

// Format 1 is the text. GetData without a format also gives the text, and a value that is not text
// is stored as text, so 12 reads back as "12". After Clear the object has no format, and GetData
// fails instead of returning an empty string.
TEST(QuelGridDataObject, HoldsTextOnlyAndSaysSo) {
  GridDataObject data(std::string("moved"));
  EXPECT_TRUE(CallData(data, "GetFormat", {Variant::I2(1)}).value.BoolValue());
  EXPECT_FALSE(CallData(data, "GetFormat", {Variant::I2(2)}).value.BoolValue());  // a bitmap
  EXPECT_EQ(CallData(data, "GetData", {}).value.TextValue(), "moved");
  EXPECT_EQ(CallData(data, "GetData", {Variant::I2(8)}).hr, MakeInterfaceError(5));
  EXPECT_EQ(CallData(data, "SetData", {Variant::I4(12), Variant::I2(1)}).hr, S_OK);
  EXPECT_EQ(CallData(data, "GetData", {Variant::I2(1)}).value.TextValue(), "12");
  // Another format is refused and the text stays.
  EXPECT_EQ(CallData(data, "SetData", {Variant::Text("x"), Variant::I2(2)}).hr, MakeInterfaceError(5));
  EXPECT_EQ(CallData(data, "GetData", {}).value.TextValue(), "12");
  EXPECT_EQ(CallData(data, "Clear", {}).hr, S_OK);
  EXPECT_FALSE(CallData(data, "GetFormat", {Variant::I2(1)}).value.BoolValue());
  EXPECT_EQ(CallData(data, "GetData", {}).hr, MakeInterfaceError(5));
}

// A script that rewrites the text a drag starts with and reads what is dropped.
class DragSink final : public QuelGridEventsSink {
 public:
  HRESULT OLEStartDrag(Ref<Dispatch>* Data, std::int32_t* AllowedEffects) override {
    // Read before the next line overwrites it, so started keeps the text the grid put in and not
    // the script's own.
    started = CallData(**Data, "GetData", {Variant::I2(1)}).value.TextValue();
    CallData(**Data, "SetData", {Variant::Text("from the script"), Variant::I2(1)});
    *AllowedEffects = 3;
    return S_OK;
  }
  // Reads the data without naming a format and leaves the effect as it was passed.
  HRESULT OLEDragDrop(Ref<Dispatch>* Data, std::int32_t*, std::int16_t*, std::int16_t*, float* x, float*) override {
    dropped = CallData(**Data, "GetData", {}).value.TextValue();
    droppedAt = *x;
    return S_OK;
  }
  std::string started, dropped;
  float droppedAt = 0;
};

TEST(QuelGridDataObject, ScriptsDragEventsGetTheTextAndMayChangeWhatIsDragged) {
  RecordingGridHost host;
  const Ref<QuelGridControl> control(new QuelGridControl(host));
  const Ref<DragSink> sink = MakeRef<DragSink>();
  std::uint32_t cookie = 0;
  // The sink has to be connected before the mouse calls, or it would miss the start of the drag.
  ASSERT_EQ(control->Events()->Advise(Ref<Dispatch>(sink), cookie), S_OK);
  QuelGrid& grid = control->Grid();
  grid.SetCols(3);
  grid.SetRows(3);
  std::int32_t dragMode = 1;
  grid.SetOLEDragMode(dragMode);
  grid.SetText(0, 0, "cell text");
  std::string draggedText;
  std::int32_t allowed = 0;
  // Takes the place of the drag loop: notes the text and effects the grid hands over after
  // OLEStartDrag and reports 0 as the outcome.
  host.onRunDrag = [&](const std::string& text, std::int32_t effects) {
    draggedText = text, allowed = effects;
    return 0;
  };
  // The point (30, 10) lies in cell (0, 0), whose text becomes the initial drag data.
  grid.MouseMove(0, 0, 30, 10);
  grid.MouseDown(1, 0, 30, 10);
  grid.MouseUp(1, 0, 30, 10);
  EXPECT_EQ(sink->started, "cell text");
  EXPECT_EQ(draggedText, "from the script");
  EXPECT_EQ(allowed, 3);
  std::int32_t dropMode = 1;
  grid.SetOLEDropMode(dropMode);
  std::int32_t effect = 1;
  // With 60-pixel columns x = 75 falls in column 1, the cell checked for staying empty below.
  grid.DragDropped("dropped text", effect, 1, 0, 75, 12);
  EXPECT_EQ(sink->dropped, "dropped text");
  EXPECT_EQ(sink->droppedAt, 75.0F);
  EXPECT_EQ(grid.Text(0, 1), "");  // a manual drop stores nothing
}

// --- Selecting by any cell ---------------------------------------------------------

TEST(QuelGridSelectByRowCol, BothKindsNeverSelectByAnyCellSoAPressOnACellClearsAndSelectsNothing) {
  struct Case {
    const char* name;
    bool byRowColFirst;
  };
  // Runs both orders, because each setter has to respect what the other has already set.
  for (const Case c : {Case{"rows or columns by any cell, then both", true}, Case{"both, then by any cell", false}}) {
    SCOPED_TRACE(c.name);
    RecordingGridHost host;
    QuelGrid grid(host);
    grid.SetCols(4);
    grid.SetRows(4);
    grid.SetFixedRows(1);
    grid.SetFixedCols(1);
    if (c.byRowColFirst) {
      grid.SetSelectByRowCol(true);
      grid.SetSelectMode(3);
    } else {
      grid.SetSelectMode(3);
      grid.SetSelectByRowCol(true);
    }
    // The two settings stay consistent: by any cell means one kind.
    EXPECT_FALSE(grid.SelectByRowCol() && grid.SelectMode() == 3);
    // Whichever setting gave way above, the press is tested in mode 3, rows and columns together.
    if (grid.SelectByRowCol()) grid.SetSelectMode(3);
    ASSERT_EQ(grid.SelectMode(), 3);
    // Gives the press something to clear; otherwise the zero counts at the end would hold even if
    // it did nothing.
    grid.SetRowSelected(2, true);
    // The fixed column and column 0 take 120 pixels, so x = 150 is in column 1; the fixed row and
    // row 0 take 42, so y = 52 is in row 1.
    grid.MouseMove(0, 0, 60 + 60 + 30, 21 + 21 + 10);  // public cell (1, 1)
    grid.MouseDown(1, 0, 60 + 60 + 30, 21 + 21 + 10);
    grid.MouseUp(1, 0, 60 + 60 + 30, 21 + 21 + 10);
    grid.Click();
    EXPECT_EQ(grid.SelectedRowCount(), 0U);
    EXPECT_EQ(grid.SelectedColCount(), 0U);
  }
}

}  // namespace
}  // namespace quel
