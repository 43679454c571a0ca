#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "companions/quelgrid/automation/grid_picture_object.h"
#include "companions/quelgrid/automation/quel_grid_control.h"
#include "companions/quelgrid/quel_grid.h"
#include "platform/automation/result_codes.h"
#include "platform/drawing/chart_canvas.h"
#include "platform/drawing/text_measurer.h"
#include "tests/companions/quelgrid/recording_grid_host.h"
#include "tests/platform/ui/sample_page.h"

namespace quel {
namespace {

// Keeps what reaches the device: fills and texts in device pixels with the
// clip in force, and the dotted (every other pixel) rectangles.
class DeviceListCanvas final : public ChartCanvas {
 public:
  enum DrawnKind { fill, text, dottedRect, image, other };
  struct Drawn {
    DrawnKind kind;
    CanvasRect device;
    std::optional<CanvasRect> clip;
    ColourRef colour = 0;
    std::string text;
    std::uint8_t alpha = 255;
  };
  using ChartCanvas::ChartCanvas;

  void Polyline(std::span<const CanvasPoint>) override {}
  void Polygon(std::span<const CanvasPoint>) override {}
  void Rectangle(const CanvasRect& rect) override {
    Add(Pen().style == PenStyle::alternate ? dottedRect : other, rect, Pen().colour, {});
  }
  void RoundRect(const CanvasRect&, int, int) override {}
  void Ellipse(const CanvasRect&) override {}
  void Arc(const CanvasRect&, double, double) override {}
  void Pie(const CanvasRect&, double, double) override {}
  void FillRect(const CanvasRect& rect, const CanvasBrush& brush) override {
    Add(fill, rect, brush.colour, {});
    drawn.back().alpha = brush.alpha;
  }
  void DrawText(const CanvasRect& rect, std::string_view shown, unsigned) override {
    Add(text, rect, TextColour(), std::string(shown));
  }
  bool DrawImage(const CanvasRect& destination, const CanvasRect&, const CDIB&) override {
    Add(image, destination, 0, {});
    return true;
  }
  bool DrawImageBlended(const CanvasRect& destination, const CanvasRect& source, const CDIB& picture,
                        std::uint8_t alpha) override {
    DrawImage(destination, source, picture);
    drawn.back().alpha = alpha;
    return true;
  }

  std::vector<Drawn> drawn;

 protected:
  void StateChanged(unsigned) override {}
  void ClipChanged(const CanvasRect*) override {}
  void DrawLine(CanvasPoint, CanvasPoint) override {}

 private:
  void Add(DrawnKind kind, const CanvasRect& rect, ColourRef colour, std::string shown) {
    drawn.push_back({kind, Mapping().ToDevice(rect), DeviceClip(), colour, std::move(shown)});
  }
};

class SizedGridHost : public RecordingGridHost {
 public:
  void ClientSize(std::int32_t& w, std::int32_t& h) const override {
    w = width;
    h = height;
  }
  void Scrolled() override { ++scrolls; }
  void ScrollTrackCol(std::int16_t col) override { tracked.push_back(col); }
  void DrawCell(std::int16_t row, std::int16_t col, ChartCanvas& canvas, bool& cancel) override {
    if (onDraw) onDraw(row, col, canvas, cancel);
  }
  // Only the test's bitmap is a picture this host draws.
  const CDIB* PictureBitmap(const void* picture) const override {
    return picture == bitmap.get() ? bitmap.get() : nullptr;
  }
  std::shared_ptr<CDIB> bitmap = std::make_shared<CDIB>(SampleBitmap());  // 4 x 2
  std::int32_t width = 640;
  std::int32_t height = 480;
  int scrolls = 0;
  std::vector<std::int16_t> tracked;
  std::function<void(std::int16_t, std::int16_t, ChartCanvas&, bool&)> onDraw;
};

class QuelGridPaint : public ::testing::Test {
 protected:
  void Paint() {
    canvas.drawn.clear();
    grid.PaintGrid(canvas);
  }
  std::vector<DeviceListCanvas::Drawn> Texts(const std::string& shown) const {
    std::vector<DeviceListCanvas::Drawn> found;
    for (const auto& d : canvas.drawn) {
      if (d.kind == DeviceListCanvas::text && d.text == shown) found.push_back(d);
    }
    return found;
  }
  SizedGridHost host;
  QuelGrid grid{host};
  FixedTextMeasurer measurer;
  DeviceListCanvas canvas{measurer};
};

TEST_F(QuelGridPaint, PublicPositionsFollowTheBarsAndClampTo16Bits) {
  grid.SetCols(20);
  grid.SetFixedCols(1);
  grid.SetRows(3000);  // 63,000 pixels of rows: more than 16 bits hold
  EXPECT_TRUE(grid.IsVisibleScrollH());
  EXPECT_TRUE(grid.IsVisibleScrollV());
  grid.HBarAction(GridBarAction::LineForward);
  EXPECT_EQ(grid.FirstCol(), 1);
  EXPECT_EQ(host.scrolls, 1);
  grid.SetFirstCol(500);  // past the columns: the last one, then the bar's range
  EXPECT_EQ(grid.FirstCol(), grid.Layout().HBar().Max - 1);
  grid.SetLastRow(2999);
  EXPECT_EQ(grid.LastRow(), 2999);
  EXPECT_EQ(grid.FirstRow(), 2999 - (480 - 17) / 21 + 1);
  std::int16_t row = 0;
  std::int16_t col = 0;
  ASSERT_TRUE(grid.CellFromPoint(70, 5, row, col));
  EXPECT_EQ(row, grid.FirstRow());
  EXPECT_EQ(col, grid.FirstCol());
  grid.SetFirstRow(-1);  // ignored
  EXPECT_EQ(grid.FirstRow(), 2999 - (480 - 17) / 21 + 1);
}

TEST_F(QuelGridPaint, ThumbDragInNormalModeTracksThenMovesOnce) {
  grid.SetCols(30);
  grid.HThumbTrack(4);
  grid.HThumbTrack(7);
  EXPECT_EQ(grid.FirstCol(), 0);
  EXPECT_EQ(host.tracked, (std::vector<std::int16_t>{4, 7}));
  grid.HThumbRelease();
  EXPECT_EQ(grid.FirstCol(), 7);
  EXPECT_EQ(host.scrolls, 1);
}

TEST_F(QuelGridPaint, TheColumnCrossingTheRightEdgeIsPaintedButNotCountedAsShown) {
  host.width = 120;
  host.height = 100;
  grid.SetCols(3);
  grid.SetRows(2);
  grid.SetScrollHBar(0);  // no bar: the whole 120 pixels are the grid area
  for (std::int16_t c = 0; c < 3; ++c) grid.SetColWidth(c, 50);
  grid.SetText(0, 2, "cut");
  Paint();
  EXPECT_EQ(grid.Layout().LastCol(), 1);
  EXPECT_EQ(grid.Layout().PaintLastCol(), 2);
  EXPECT_TRUE(std::any_of(canvas.drawn.begin(), canvas.drawn.end(),
                          [](const auto& d) { return d.kind == DeviceListCanvas::text && d.text == "cut"; }));
}

TEST_F(QuelGridPaint, ColumnsShortOfTheEdgeLeaveTheBackgroundOrTheFiller) {
  host.width = 120;
  host.height = 100;
  grid.SetCols(3);
  grid.SetRows(2);
  for (std::int16_t c = 0; c < 3; ++c) grid.SetColWidth(c, 30);
  grid.SetBackColor(0x123456);
  Paint();
  const auto background = std::find_if(canvas.drawn.begin(), canvas.drawn.end(), [](const auto& d) {
    return d.kind == DeviceListCanvas::fill && d.device == CanvasRect{90, 0, 120, 100};
  });
  ASSERT_NE(background, canvas.drawn.end());
  EXPECT_EQ(background->colour, 0x123456U);

  grid.SetAdjustLast(2);  // the filler column
  ASSERT_TRUE(grid.FillerColActive());
  Paint();
  EXPECT_EQ(grid.ColWidth(3), 30);
  EXPECT_TRUE(std::none_of(canvas.drawn.begin(), canvas.drawn.end(), [](const auto& d) {
    return d.kind == DeviceListCanvas::fill && d.device == CanvasRect{90, 0, 120, 100};
  }));
}

TEST_F(QuelGridPaint, CellsSitWhereTheScrollPositionPutsThem) {
  grid.SetCols(30);
  grid.SetRows(3);
  grid.SetFixedCols(1);
  grid.SetText(0, 0, "first");
  grid.SetText(0, 3, "third");
  grid.SetText(0, -1, "heading");
  grid.SetFirstCol(2);
  Paint();
  EXPECT_TRUE(Texts("first").empty());
  ASSERT_EQ(Texts("third").size(), 1U);
  // Fixed column 60 wide, then column 2 at 60 and column 3 at 120.
  EXPECT_EQ(Texts("third")[0].clip->left, 120);
  EXPECT_EQ(Texts("heading")[0].clip->left, 0);
}

TEST_F(QuelGridPaint, ASpanScrolledAboveIsPaintedOnceShowingItsLowerPart) {
  grid.SetRows(60);
  grid.SetCols(3);
  grid.SetFixedRows(1);
  grid.SetText(2, 1, "master");
  grid.SetRowSpan(2, 1, 4);
  grid.SetFirstRow(4);  // rows 2 and 3 scrolled away above
  Paint();
  const auto shown = Texts("master");
  ASSERT_EQ(shown.size(), 1U);
  // Its cell reaches two rows above the first shown row (at y 21) and is cut there.
  EXPECT_EQ(shown[0].clip->top, 21);
  EXPECT_EQ(shown[0].clip->bottom, 21 + 42);
  EXPECT_LT(shown[0].device.top, 21);
}

TEST_F(QuelGridPaint, TheCaptionSpansTheControlWhateverCellOfItsRow) {
  grid.SetCols(3);
  grid.SetRows(3);
  grid.SetFixedRows(1);
  grid.SetCaptionEnabled(true);
  grid.SetCaption("Caption");
  Paint();
  const auto shown = Texts("Caption");
  ASSERT_EQ(shown.size(), 1U);
  EXPECT_EQ(*shown[0].clip, (CanvasRect{0, 0, 640, 21}));
}

TEST_F(QuelGridPaint, ADrawerThatChangesTheGridGetsOneRepaintAfterThePaint) {
  grid.SetCols(3);
  grid.SetRows(3);
  grid.SetCellStyle(1, 1, 16);
  grid.SetCellStyle(2, 2, 16);
  grid.SetText(0, 0, "plain");
  int calls = 0;
  host.onDraw = [&](std::int16_t row, std::int16_t col, ChartCanvas&, bool&) {
    ++calls;
    if (row == 1 && col == 1) {
      grid.SetText(0, 0, "changed");
      grid.SetCellBackColor(0, 1, 0xFF);
      return;
    }
    throw std::runtime_error("host failed");
  };
  host.Forget();
  Paint();
  EXPECT_EQ(calls, 2);
  EXPECT_TRUE(host.cellRepaints.empty());
  EXPECT_EQ(host.gridRepaints, 1);
  // The failing drawer at (2, 2) lost only its own layer: the cells after it painted.
  EXPECT_EQ(Texts("plain").size(), 1U);
}

TEST_F(QuelGridPaint, ADrawerThatReshapesTheGridEndsThePaintAndLaysOutAfter) {
  grid.SetCols(4);
  grid.SetRows(30);
  grid.SetCellStyle(1, 1, 16);
  grid.SetCellBackColor(1, 1, 0x00FF00);  // a look of its own, replaced while drawn
  grid.SetText(1, 1, "own text");
  grid.SetText(2, 2, "later");
  host.onDraw = [&](std::int16_t, std::int16_t, ChartCanvas&, bool&) {
    grid.SetCellBackColor(1, 1, 0x0000FF);
    grid.SetText(1, 1, "changed while drawn, and longer than any short text");
    grid.SetRows(2);
  };
  host.Forget();
  Paint();
  EXPECT_EQ(Texts("own text").size(), 1U);
  EXPECT_TRUE(Texts("later").empty());
  EXPECT_EQ(host.gridRepaints, 1);
  host.onDraw = nullptr;
  Paint();
  EXPECT_EQ(Texts("changed while drawn, and longer than any short text").size(), 1U);
}

TEST_F(QuelGridPaint, TheFocusMarkFollowsFocusRect) {
  grid.SetCols(3);
  grid.SetRows(3);
  grid.SetText(1, 1, "focus");
  grid.SetCurrentCell(1, 1);
  const auto dotted = [this] {
    return std::count_if(canvas.drawn.begin(), canvas.drawn.end(),
                         [](const auto& d) { return d.kind == DeviceListCanvas::dottedRect; });
  };
  Paint();
  EXPECT_EQ(dotted(), 0);  // no focus
  grid.SetHasFocus(true);
  Paint();
  EXPECT_EQ(dotted(), 1);
  grid.SetFocusRect(2);
  Paint();
  EXPECT_EQ(dotted(), 3);
  grid.SetFocusRect(3);
  grid.SetForeColorSel(0x00FF00);
  Paint();
  EXPECT_EQ(dotted(), 0);
  EXPECT_EQ(Texts("focus").back().colour, 0x00FF00U);
}

TEST_F(QuelGridPaint, AFocusCellWhoseSpanReachesIntoViewFromAboveGetsTheMark) {
  grid.SetCols(3);
  grid.SetRows(40);
  grid.SetRowSpan(1, 1, 4);
  grid.SetCurrentCell(1, 1);
  grid.SetHasFocus(true);
  const auto marks = [this] {
    Paint();
    return std::count_if(canvas.drawn.begin(), canvas.drawn.end(),
                         [](const auto& d) { return d.kind == DeviceListCanvas::dottedRect; });
  };
  grid.SetFirstRow(3);  // the master's row and the next scrolled above
  EXPECT_EQ(marks(), 1);
  grid.SetFirstRow(6);  // the span wholly above
  EXPECT_EQ(marks(), 0);
}

// The mark stays with a current cell in a frozen split column when the
// scrolled columns move: the whole-grid paint keeps it as it keeps any other.
TEST_F(QuelGridPaint, AFocusCellInASplitColumnKeepsItsMarkWhenTheGridIsRepainted) {
  grid.SetCols(30);
  grid.SetRows(3);
  grid.SetShowSplit(true);
  grid.SetSplitCols(1);
  grid.SetCurrentCell(1, 0);
  grid.SetHasFocus(true);
  grid.SetFirstCol(6);
  ASSERT_EQ(grid.SplitColumns(), 1);
  ASSERT_GT(grid.FirstCol(), 1);  // the scrolled columns moved on past the split
  Paint();
  const auto marks = std::count_if(canvas.drawn.begin(), canvas.drawn.end(),
                                   [](const auto& d) { return d.kind == DeviceListCanvas::dottedRect; });
  EXPECT_EQ(marks, 1);
}

TEST_F(QuelGridPaint, AColumnsFormatShapesTheShownTextOnly) {
  grid.SetCols(2);
  grid.SetRows(2);
  grid.SetColFormat(1, "#,##0.00");
  grid.SetText(0, 1, "1234.5");
  grid.SetText(0, 0, "1234.5");
  Paint();
  EXPECT_EQ(Texts("1,234.50").size(), 1U);
  EXPECT_EQ(Texts("1234.5").size(), 1U);  // the column without a format
  EXPECT_EQ(grid.Text(0, 1), "1234.5");
}

TEST_F(QuelGridPaint, ASplitMayNotCutAColumnSpan) {
  grid.SetCols(8);
  grid.SetRows(4);
  grid.SetFixedCols(1);
  grid.SetColSpan(2, 1, 3);  // internal columns 2 to 4
  grid.SetRowSpan(0, 5, 3);  // a row span cuts no split
  struct Case {
    int col;
    bool allowed;
  };
  for (const Case& c : {Case{1, false}, Case{2, true}, Case{3, false}, Case{4, false}, Case{5, true},
                        Case{6, true}, Case{9, false}}) {
    EXPECT_EQ(grid.CanSplitAt(c.col), c.allowed) << c.col;
  }
}

class QuelGridPictures : public QuelGridPaint {
 protected:
  QuelGridPictures() {
    grid.SetCols(3);
    grid.SetRows(3);
    grid.SetCellBackColor(1, 1, 0x00FF00);  // not the normal colour
  }
  // What was drawn inside the cell whose visible part starts at (x, y).
  std::vector<DeviceListCanvas::Drawn> In(int x, int y, DeviceListCanvas::DrawnKind kind) const {
    std::vector<DeviceListCanvas::Drawn> found;
    for (const auto& d : canvas.drawn) {
      // A cell's clip; the fills of the area the cells leave are clipped to the client area only.
      if (d.kind == kind && d.clip && d.clip->left == x && d.clip->top == y && d.clip->right - x <= 60) {
        found.push_back(d);
      }
    }
    return found;
  }
};

TEST_F(QuelGridPictures, NormalCellsShowThePictureOthersOnlyBlended) {
  grid.SetPicture(host.bitmap);
  grid.SetOpacity(50);
  Paint();
  EXPECT_FALSE(In(0, 0, DeviceListCanvas::image).empty());  // the normal colour: the picture as it is
  EXPECT_TRUE(In(0, 0, DeviceListCanvas::fill).size() == 1U);  // only the ground under it
  ASSERT_FALSE(In(60, 21, DeviceListCanvas::image).empty());
  const auto veil = In(60, 21, DeviceListCanvas::fill);
  ASSERT_EQ(veil.size(), 2U);  // ground, then the ground again over the picture
  EXPECT_EQ(veil[1].alpha, 255 - 127);
  EXPECT_EQ(veil[1].colour, 0x00FF00U);

  grid.SetOpacity(100);
  Paint();
  EXPECT_FALSE(In(0, 0, DeviceListCanvas::image).empty());
  EXPECT_TRUE(In(60, 21, DeviceListCanvas::image).empty());
}

TEST_F(QuelGridPictures, BrightnessBlendsEachTileOverWhite) {
  grid.SetPicture(host.bitmap);
  struct Case {
    std::int16_t brightness;
    int tileAlpha;  // -1: no tile, the cell white
  };
  for (const Case& c : {Case{0, 255}, Case{50, 127}, Case{100, -1}}) {
    grid.SetPictureBrightness(c.brightness);
    Paint();
    const auto tiles = In(0, 0, DeviceListCanvas::image);
    const auto fills = In(0, 0, DeviceListCanvas::fill);
    ASSERT_FALSE(fills.empty()) << c.brightness;
    if (c.tileAlpha < 0) {
      EXPECT_TRUE(tiles.empty()) << c.brightness;
    } else {
      ASSERT_FALSE(tiles.empty()) << c.brightness;
      for (const auto& tile : tiles) EXPECT_EQ(tile.alpha, c.tileAlpha) << c.brightness;
    }
    // After the ground, white lies under a lightened picture and stands for a white one; a picture at
    // brightness 0 needs none.
    ASSERT_EQ(fills.size(), c.brightness > 0 ? 2U : 1U) << c.brightness;
    if (c.brightness > 0) {
      EXPECT_EQ(fills[1].colour, 0xFFFFFFU);
      EXPECT_EQ(fills[1].alpha, 255);
    }
  }
}

TEST_F(QuelGridPictures, ThePictureModeSetsWhereTheTilesStart) {
  grid.SetPicture(host.bitmap);
  grid.SetFixedCols(1);
  grid.SetColWidth(-1, 61);  // the grid area starts at x 61
  grid.SetColWidth(0, 59);   // and column 1 at x 120
  grid.SetCellBackColor(1, 1, grid.DefaultBkColor());
  struct Case {
    std::int32_t mode;
    int firstTileLeft;  // of the cell at x 120, y 21, under tiles of 4 x 2
    int firstTileTop;
  };
  for (const Case& c : {Case{0, 117, 20}, Case{1, 117, 21}, Case{2, 120, 20}, Case{3, 120, 21}}) {
    grid.SetPictureMode(c.mode);
    Paint();
    const auto tiles = In(120, 21, DeviceListCanvas::image);
    ASSERT_FALSE(tiles.empty()) << c.mode;
    EXPECT_EQ(tiles[0].device.left, c.firstTileLeft) << c.mode;
    EXPECT_EQ(tiles[0].device.top, c.firstTileTop) << c.mode;
    EXPECT_EQ(tiles[0].device.right - tiles[0].device.left, 4);
  }
  // A cell of the fixed column is not the normal colour: no picture at opacity 100.
  EXPECT_TRUE(In(0, 21, DeviceListCanvas::image).empty());
}

TEST_F(QuelGridPictures, APictureTheHostCannotDrawShowsNothing) {
  grid.SetPicture(std::make_shared<int>(7));
  grid.SetCellPicture(0, 0, std::make_shared<int>(8));
  Paint();
  EXPECT_TRUE(std::none_of(canvas.drawn.begin(), canvas.drawn.end(),
                           [](const auto& d) { return d.kind == DeviceListCanvas::image; }));
}

TEST_F(QuelGridPictures, ACellsPictureSitsWhereItsAlignmentSays) {
  grid.SetCellPicture(0, 1, host.bitmap);
  struct Case {
    std::int32_t alignment;
    CanvasRect at;  // the cell starts at (60, 0) and is 60 x 21
  };
  for (const Case& c : {Case{0, {62, 2, 66, 4}}, Case{1, {88, 2, 92, 4}}, Case{2 | 8, {111, 14, 115, 16}},
                        Case{4, {62, 9, 66, 11}}, Case{16, {60, 0, 120, 21}}}) {
    grid.SetCellPictureAlignment(0, 1, c.alignment);
    Paint();
    const auto shown = In(60, 0, DeviceListCanvas::image);
    ASSERT_EQ(shown.size(), 1U) << c.alignment;
    EXPECT_EQ(shown[0].device, c.at) << c.alignment;
  }
}

TEST_F(QuelGridPaint, ARangePaintsFromTheCornerWithItsSpansAndCaption) {
  grid.SetCols(6);
  grid.SetRows(6);
  grid.SetFixedRows(1);
  grid.SetCaptionEnabled(true);
  grid.SetCaption("Title");
  grid.SetText(1, 1, "master");
  grid.SetColSpan(1, 1, 3);  // columns 1 to 3
  grid.SetText(2, 4, "plain");
  canvas.drawn.clear();
  const GridPoint size = grid.PaintCellRange(canvas, 2, 4, -1, 2);  // from the caption row down to row 2
  EXPECT_EQ(size.x, 180);
  EXPECT_EQ(size.y, 4 * 21);
  ASSERT_EQ(Texts("Title").size(), 1U);
  EXPECT_EQ(*Texts("Title")[0].clip, (CanvasRect{0, 0, 180, 21}));
  // The span's master lies left of the range: painted once, its first column cut away.
  const auto master = Texts("master");
  ASSERT_EQ(master.size(), 1U);
  EXPECT_EQ(*master[0].clip, (CanvasRect{0, 42, 120, 63}));
  EXPECT_LT(master[0].device.left, 0);
  ASSERT_EQ(Texts("plain").size(), 1U);
  EXPECT_EQ(Texts("plain")[0].clip->left, 120);
  EXPECT_EQ(Texts("plain")[0].clip->top, 63);
}

TEST_F(QuelGridPictures, AMaskLeavesTheKeyColourOutAndSelectionThinsThePicture) {
  grid.SetCellPicture(0, 1, host.bitmap);  // at (62, 2): red, green, blue, black over white, yellow, cyan, magenta
  const auto pixelAt = [this](int x, int y) -> std::optional<ColourRef> {
    std::optional<ColourRef> found;
    for (const auto& d : canvas.drawn) {
      if (d.kind == DeviceListCanvas::fill && d.device.left <= x && x < d.device.right && d.device.top <= y &&
          y < d.device.bottom && d.device.bottom - d.device.top == 1) {
        found = d.colour;
      }
    }
    return found;
  };
  grid.SetUseMask(2);  // the top-left colour
  Paint();
  EXPECT_FALSE(pixelAt(62, 2));
  EXPECT_EQ(pixelAt(63, 2), 0x00FF00U);
  EXPECT_EQ(pixelAt(65, 2), 0x000000U);
  EXPECT_EQ(pixelAt(62, 3), 0xFFFFFFU);
  grid.SetUseMask(1);
  grid.SetMaskColor(0x00FF00);
  Paint();
  EXPECT_EQ(pixelAt(62, 2), 0x0000FFU);
  EXPECT_FALSE(pixelAt(63, 2));
  grid.SetUseMask(2);
  grid.SetRowSelected(0, true);
  Paint();
  EXPECT_EQ(pixelAt(63, 2), 0x000000U);  // on a black square
  EXPECT_EQ(pixelAt(64, 2), 0xFF0000U);  // kept
  EXPECT_EQ(pixelAt(62, 3), 0x000000U);
  EXPECT_EQ(pixelAt(63, 3), 0x00FFFFU);
}

// Any object a script may pass that is no picture of the grid's kind.
class NotAGridPictureObject final : public Dispatch {
 public:
  const InterfaceInfo& Interface() const override {
    static const InterfaceInfo info{"Other", "{6A1F0C52-3B7E-4D21-9C55-0F4E2B9A7D13}", false, {}, "", 0, 0, nullptr};
    return info;
  }
  InvokeResult Invoke(DispId, InvokeKind, CallArguments&) override { return {DISP_E_MEMBERNOTFOUND, {}, {}, -1}; }
};

TEST(QuelGridPictureObjects, PicturesFromScriptsDrawWhenTheyAreTheGridsOwnKind) {
  SizedGridHost host;
  const Ref<QuelGridControl> control(new QuelGridControl(host));
  QuelGrid& grid = control->Grid();
  grid.SetCols(3);
  grid.SetRows(3);
  const FixedTextMeasurer measurer;
  DeviceListCanvas canvas(measurer);
  const auto images = [&] {
    canvas.drawn.clear();
    grid.PaintGrid(canvas);
    std::vector<CanvasRect> at;
    for (const auto& d : canvas.drawn)
      if (d.kind == DeviceListCanvas::image) at.push_back(d.device);
    return at;
  };
  const auto put = [&](const char* name, std::vector<Variant> args) {
    CallArguments call;
    call.positional = std::move(args);
    return control->InvokeByName(name, InvokeKind::PropertyPutRef, call).hr;
  };
  const Ref<Dispatch> picture(new GridPictureObject(SampleBitmap()));  // 4 x 2
  const Ref<Dispatch> other(new NotAGridPictureObject);

  // Objects of another kind are kept and read back, and draw nothing.
  ASSERT_EQ(put("Picture", {Variant::Object(other)}), S_OK);
  ASSERT_EQ(put("CellPicture", {Variant::I2(1), Variant::I2(1), Variant::Object(other)}), S_OK);
  EXPECT_TRUE(images().empty());
  CallArguments at;
  at.positional = {Variant::I2(1), Variant::I2(1)};
  EXPECT_EQ(control->InvokeByName("CellPicture", InvokeKind::PropertyGet, at).value.ObjectValue(), other.Get());

  // The grid's own pictures draw: the cell's at its top-left corner inside the margins.
  ASSERT_EQ(put("CellPicture", {Variant::I2(1), Variant::I2(1), Variant::Object(picture)}), S_OK);
  const CanvasRect cellPicture{60 + 2, 21 + 2, 60 + 6, 21 + 4};
  EXPECT_EQ(images(), std::vector<CanvasRect>{cellPicture});
  EXPECT_EQ(control->InvokeByName("CellPicture", InvokeKind::PropertyGet, at).value.ObjectValue(), picture.Get());
  ASSERT_EQ(put("Picture", {Variant::Object(picture)}), S_OK);
  EXPECT_GT(images().size(), 1u);  // the background's tiles as well

  // A picture the host gave the grid is still the host's to draw, and no script's object.
  grid.SetPicture(nullptr);
  grid.SetCellPicture(1, 1, host.bitmap);
  EXPECT_EQ(images(), std::vector<CanvasRect>{cellPicture});
  EXPECT_EQ(control->InvokeByName("CellPicture", InvokeKind::PropertyGet, at).value.ObjectValue(), nullptr);
}

TEST(QuelGridPictureObjects, APictureObjectTellsItsTypeAndSizeInHimetric) {
  const Ref<Dispatch> picture(new GridPictureObject(SampleBitmap()));  // 4 x 2 pixels
  const Ref<Dispatch> empty(new GridPictureObject(CDIB{}));
  const auto get = [](const Ref<Dispatch>& object, const char* name) {
    return CallMember(*object, name, InvokeKind::PropertyGet).value.IntValue();
  };
  EXPECT_EQ(get(picture, "Type"), 1);
  EXPECT_EQ(get(picture, "Width"), 106);  // 4 / 96 inch
  EXPECT_EQ(get(picture, "Height"), 53);
  EXPECT_EQ(get(empty, "Type"), 0);
  EXPECT_EQ(get(empty, "Width"), 0);
  EXPECT_EQ(GridPictureBitmap(empty.Get()), nullptr);
  CallArguments none;
  EXPECT_NE(picture->InvokeByName("Width", InvokeKind::PropertyPut, none).hr, S_OK);
}

TEST(QuelGridPositionsAutomation, CellsAtPointsPositionsAndSizes) {
  SizedGridHost host;
  const Ref<QuelGridControl> control(new QuelGridControl(host));
  QuelGrid& grid = control->Grid();
  grid.SetCols(30);
  grid.SetRows(10);
  grid.SetFixedCols(1);
  grid.SetColSpan(2, 3, 2);
  grid.SetFirstCol(2);
  std::int16_t row = 0;
  std::int16_t col = 0;
  std::int16_t hit = 0;
  ASSERT_EQ(control->GetCellAtPos(130, 50, &row, &col, &hit), S_OK);
  EXPECT_EQ(hit, -1);
  EXPECT_EQ(row, 2);
  EXPECT_EQ(col, 3);  // fixed 0..60, column 2 from 60, column 3 from 120
  row = col = 7;
  ASSERT_EQ(control->GetCellAtPos(100, 300, &row, &col, &hit), S_OK);  // below the last row
  EXPECT_EQ(hit, 0);
  EXPECT_EQ(row, 7);  // left as they were
  std::int16_t x = 0;
  std::int16_t y = 0;
  ASSERT_EQ(control->GetPositionCell(2, 3, &x, &y), S_OK);
  EXPECT_EQ(x, 120 * 15);
  EXPECT_EQ(y, 42 * 15);
  grid.SetBorderStyle(1);
  ASSERT_EQ(control->GetPositionCell(2, 3, &x, &y), S_OK);
  EXPECT_EQ(x, 120 * 15 + 30);
  std::int16_t w = 0;
  std::int16_t h = 0;
  ASSERT_EQ(control->GetSizeCell(2, 3, &w, &h), S_OK);
  EXPECT_EQ(w, 120);  // with the cell its span covers
  EXPECT_EQ(h, 21);
  std::int32_t wide = 0;
  std::int32_t high = 0;
  ASSERT_EQ(control->GetSizeCells(4, 5, 2, 3, &wide, &high), S_OK);
  EXPECT_EQ(wide, 180);
  EXPECT_EQ(high, 63);
  EXPECT_NE(control->GetSizeCells(0, 0, 500, 0, &wide, &high), S_OK);
}

TEST_F(QuelGridPaint, AnEmptyClientAreaLaysOutNothingAndPaintsNothing) {
  host.width = 0;
  host.height = -5;
  grid.SetCols(40);
  grid.SetRows(40);
  EXPECT_FALSE(grid.IsVisibleScrollH());
  EXPECT_FALSE(grid.IsVisibleScrollV());
  Paint();
  EXPECT_TRUE(canvas.drawn.empty());
}

}  // namespace
}  // namespace quel
