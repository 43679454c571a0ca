/*
 * Pins down how the grid engine treats its appearance settings: default colours and alignment,
 * fonts, caption, fillers, split bar, opacity and brightness. The host passed to the grid both
 * records notifications and says whether the grid is in the designer. That flag decides how far a
 * setting goes: at run time a new default waits for later cells, while in the designer it can
 * rewrite existing ones. Tests therefore set the flag before the setter under test, and clear the
 * recording before asking what was notified. The last test repeats part of this through the
 * automation control and a small font object.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>

#include "companions/quelgrid/automation/quel_grid_control.h"
#include "companions/quelgrid/looks/shade_color.h"
#include "companions/quelgrid/quel_grid.h"
#include "core/colours/ole_colour.h"
#include "platform/automation/dispatch.h"
#include "tests/companions/quelgrid/recording_grid_host.h"

namespace quel {
namespace {

// Colours are in OLE order, 0x00BBGGRR, so red sits in the low byte and blue in the third.
constexpr std::int32_t kAppearanceRed = 0x0000FF;
constexpr std::int32_t kAppearanceBlue = 0xFF0000;

class QuelGridAppearance : public ::testing::Test {
 protected:
  void SetUp() override {
    grid.SetFixedRows(1);
    grid.SetFixedCols(1);
    grid.SetRows(3);
    grid.SetCols(3);
    // Drops what the sizing calls recorded, so that Marked and host.changed speak only of calls
    // made in the test body.
    host.Forget();
  }
  // The recorded names are strings, so the search compares text, not the pointer passed in.
  bool Marked(const char* name) const {
    return std::find(host.changed.begin(), host.changed.end(), name) != host.changed.end();
  }
  // The host must stay declared before the grid. Members are built in this order and destroyed in
  // reverse, so the reference the grid is given outlives it.
  RecordingGridHost host;
  QuelGrid grid{host};
};

TEST_F(QuelGridAppearance, AtRunTimeADefaultReachesOnlyLaterCells) {
  const std::int32_t before = grid.CellBackColor(1, 1);
  grid.SetDefaultBkColor(kAppearanceRed);
  EXPECT_TRUE(Marked("DefaultBkColor"));
  EXPECT_EQ(grid.CellBackColor(1, 1), before);
  // With three rows and three columns the last real index is 2. Index 3 on either axis is the
  // filler, which keeps its old colour too.
  EXPECT_EQ(grid.CellBackColor(3, 3), before);
  grid.SetRows(4);
  EXPECT_EQ(grid.CellBackColor(3, 1), before);  // a new row continues the last one
  // Column 3 is created after the default changed, so its header cell takes the new colour, with a
  // border darkened from it.
  grid.SetCols(4);
  EXPECT_EQ(grid.CellBackColor(0, 3), kAppearanceRed);
  EXPECT_EQ(grid.CellLook(0, 3).BorderColor, static_cast<std::int32_t>(ColorAdjustLuma(kAppearanceRed, -300, true)));
  host.Forget();
  // Setting the value already held is not a change, so nothing is notified.
  grid.SetDefaultBkColor(kAppearanceRed);
  EXPECT_TRUE(host.changed.empty());
}

TEST_F(QuelGridAppearance, InTheDesignerDefaultsRewriteTheExistingCells) {
  // The setters ask the host for this flag, so it must be set before them for existing cells to be
  // rewritten.
  host.designTime = true;
  const std::int32_t fixedAlignment = grid.CellLook(-1, 0).TextAlignment;
  const std::int32_t otherBack = grid.CellBackColor(0, 0);
  grid.SetDefaultBkColorFixed(kAppearanceBlue);
  grid.SetDefaultTextAlignFixed(2);
  // These are the corner, a header cell, the header's filler column, the fixed column and its
  // filler row. Together they show that the fixed default reaches both fixed areas up to their
  // fillers.
  for (const auto& [row, col] : {std::pair{-1, -1}, std::pair{-1, 2}, std::pair{-1, 3}, std::pair{2, -1}, std::pair{3, -1}}) {
    const GridCellLook& look = grid.CellLook(static_cast<std::int16_t>(row), static_cast<std::int16_t>(col));
    EXPECT_EQ(look.BackColor, kAppearanceBlue) << row << "," << col;
    // In the designer the light and border colours become 0, whereas the cell created at run time
    // in the previous test had a border derived from the back colour.
    EXPECT_EQ(look.LightColor, 0);
    EXPECT_EQ(look.BorderColor, 0);
  }
  EXPECT_EQ(grid.CellBackColor(0, 0), otherBack);
  // The fixed alignment goes into the record for later cells but leaves the existing header alone,
  // even in the designer. The record holds 2 | 2048 = 2050.
  EXPECT_EQ(grid.CellLook(-1, 0).TextAlignment, fixedAlignment);
  EXPECT_EQ(grid.FixedLookRecord().TextAlignment, 2050);

  grid.SetDefaultTextAlign(1);
  // The scrolling default behaves differently from the fixed one: 1 | 2048 = 2049 reaches the
  // record and the existing scrolling cells, and the header keeps its alignment.
  EXPECT_EQ(grid.NormalLookRecord().TextAlignment, 2049);
  EXPECT_EQ(grid.CellLook(2, 2).TextAlignment, 2049);
  EXPECT_EQ(grid.CellLook(-1, 2).TextAlignment, fixedAlignment);
  grid.SetDefaultWidth(75);
  // The default width applies to scrolling columns; the fixed column stays at 60.
  EXPECT_EQ(grid.ColWidth(2), 75);
  EXPECT_EQ(grid.ColWidth(-1), 60);
  const std::int32_t headerLine = grid.RowLineColor(-1);
  grid.SetDefaultLineColor(kAppearanceRed);
  EXPECT_EQ(grid.RowLineColor(0), kAppearanceRed);
  EXPECT_EQ(grid.RowLineColor(-1), headerLine);
}

TEST_F(QuelGridAppearance, FontSizesRoundHalvesToEven) {
  GridFont font;
  font.Name = "Serif";
  // Together 9.5 and 10.5 tell the rounding rules apart: half to even gives 10 both times, where
  // rounding halves up would give 10 and 11.
  font.Size = 9.5;
  font.Bold = true;
  grid.SetFont(font);
  EXPECT_EQ(grid.NormalLookRecord().FontSize, 10);
  EXPECT_TRUE(grid.NormalLookRecord().FontBold);
  EXPECT_EQ(grid.CellFontName(0, 0), "Sans Serif");  // run time: existing cells keep theirs
  font.Size = 10.5;
  grid.SetFontFixed(font);
  EXPECT_EQ(grid.FixedLookRecord().FontSize, 10);
  EXPECT_TRUE(Marked("Font"));
  EXPECT_TRUE(Marked("FontFixed"));
}

TEST(QuelGridAppearanceCaption, NeedsAFixedRowAndTheDesignerGivesItOne) {
  RecordingGridHost host;
  QuelGrid grid(host);
  // There is no fixed row to hold the caption and the host is not in the designer, so the call is
  // dropped without a notification.
  grid.SetCaptionEnabled(true);
  EXPECT_FALSE(grid.CaptionEnabled());
  EXPECT_TRUE(host.changed.empty());
  host.designTime = true;
  // In the designer a caption text adds the fixed row it needs, switches the caption on and
  // becomes the text of the first header cell.
  grid.SetCaption("Title");
  EXPECT_EQ(grid.FixedRows(), 1);
  EXPECT_TRUE(grid.CaptionEnabled());
  EXPECT_EQ(grid.Text(-1, 0), "Title");
  // An empty caption undoes both steps: the fixed row goes and the caption is off again.
  grid.SetCaption("");
  EXPECT_EQ(grid.FixedRows(), 0);
  EXPECT_FALSE(grid.CaptionEnabled());
}

TEST_F(QuelGridAppearance, FillersAndTheSplitBar) {
  // The last value decides. After 1 the row filler is active and the column filler is not; 7 then
  // reads back whole and keeps the row filler active.
  grid.SetAdjustLast(3);
  grid.SetAdjustLast(1);
  EXPECT_FALSE(grid.FillerColActive());
  EXPECT_TRUE(grid.FillerRowActive());
  grid.SetAdjustLast(7);
  EXPECT_EQ(grid.AdjustLast(), 7);
  EXPECT_TRUE(grid.FillerRowActive());

  grid.SetCols(5);  // one fixed column: the last index is 5
  // Painting paused: a layout pass would end the split of columns that fit.
  grid.SetRedraw(false);
  // Ignored, because the split bar is not shown yet. ShowSplit has to come first.
  grid.SetSplitCols(2);
  EXPECT_EQ(grid.SplitColumns(), 0);
  grid.SetShowSplit(true);
  // Of five scrolling columns at least one must stay outside the split, so 5 is ignored and 4 is
  // the largest value taken.
  grid.SetSplitCols(5);
  EXPECT_EQ(grid.SplitColumns(), 0);
  grid.SetSplitCols(4);
  EXPECT_EQ(grid.SplitColumns(), 4);
  grid.SetSplitCols(2);
  // This index counts the fixed columns: one fixed plus two split columns fill 0 to 2, so
  // scrolling starts at 3.
  EXPECT_EQ(grid.FirstVisibleColumn(), 3);
  // Hiding the bar also ends the split, and the first visible column falls back to 1, just after
  // the fixed one.
  grid.SetShowSplit(false);
  EXPECT_EQ(grid.SplitColumns(), 0);
  EXPECT_EQ(grid.FirstVisibleColumn(), 1);
}

TEST(QuelGridOpacityToBlend, APercentageBecomesTheConstantAlphaOfTheRest) {
  struct Case {
    std::int16_t percent;
    std::int32_t blend;
  };
  // The blend is (100 - percent) * 255 / 100, cut to a whole number and shifted into the third
  // byte. For 1 percent that is 99 * 255 / 100 = 252.45, so 252; for 50 it is 127.5, so 127; 100
  // gives 0.
  for (const Case c : {Case{1, 252 << 16}, Case{50, 127 << 16}, Case{99, 2 << 16}, Case{100, 0}}) {
    EXPECT_EQ(OpacityToBlend(c.percent), c.blend) << c.percent;
  }
}

TEST_F(QuelGridAppearance, ValuesOutsideTheirRangesAreIgnored) {
  // The accepted range is 1 to 100. Both neighbours are dropped, not clamped, so the opacity stays
  // at 100 and its blend at 0.
  grid.SetOpacity(0);
  grid.SetOpacity(101);
  EXPECT_EQ(grid.Opacity(), 100);
  EXPECT_EQ(grid.OpacityBlend(), 0);
  grid.SetOpacity(50);
  EXPECT_EQ(grid.OpacityBlend(), 127 << 16);
  grid.SetPictureBrightness(101);
  EXPECT_EQ(grid.PictureBrightness(), 0);
  grid.SetScrollVBar(3);
  EXPECT_EQ(grid.ScrollVBar(), 1);
  grid.SetGridLineWidth(0);
  EXPECT_EQ(grid.GridLineWidth(), 1);
  grid.SetScrollBarSize(0);
  EXPECT_EQ(grid.ScrollBarSize(), 17);
  std::int32_t drag = 2;
  grid.SetOLEDragMode(drag);
  EXPECT_EQ(grid.OLEDragMode(), 0);
  // The setter writes back through its argument, so a named variable is needed. Passing 2 returns
  // 1 to the caller and gives the surface 1, while the property itself still reads 2.
  std::int32_t drop = 2;
  grid.SetOLEDropMode(drop);
  EXPECT_EQ(drop, 1);
  EXPECT_EQ(grid.OLEDropMode(), 2);
  EXPECT_EQ(grid.OLEDropModeOfSurface(), 1);
  host.Forget();
  grid.SetScrollBarStyle(1);
  EXPECT_TRUE(host.changed.empty());
}

TEST(QuelGridColorBrightness, MovesEachComponentOrGivesZeroOutsideTheRange) {
  // A positive percentage moves each component that share of its way to 255, cut to a whole
  // number: 100 + 155 * 0.5 = 177, 50 + 205 * 0.5 = 152, 0 + 127.5 = 127.
  EXPECT_EQ(QuelGrid::ColorBrightness(static_cast<std::int32_t>(MakeRgb(100, 50, 0)), 50),
            static_cast<std::int32_t>(MakeRgb(177, 152, 127)));
  // A negative percentage scales each component towards 0, so -50 halves them.
  EXPECT_EQ(QuelGrid::ColorBrightness(static_cast<std::int32_t>(MakeRgb(100, 50, 0)), -50),
            static_cast<std::int32_t>(MakeRgb(50, 25, 0)));
  EXPECT_EQ(QuelGrid::ColorBrightness(0x123456, 0), 0x123456);
  EXPECT_EQ(QuelGrid::ColorBrightness(0x123456, 150), 0);
}

const InterfaceInfo& AppearanceFontInfo() {
  // Built once, on first use, and kept until the program ends, so the returned reference stays
  // valid for every font object.
  static const InterfaceInfo info = [] {
    InterfaceInfo made{"Font", "{0E0E0E0E-0000-0000-0000-000000000196}", false, {}, "", 0, 0, nullptr};
    // Ids are handed out in this order, starting at 1. AppearanceFontObject::Invoke answers by
    // those numbers, so reordering the list means changing it as well.
    const std::pair<const char*, VarType> properties[] = {{"Name", VT_BSTR}, {"Size", VT_CY}, {"Italic", VT_BOOL}};
    DispId id = 1;
    for (const auto& [name, type] : properties) {
      MemberInfo member;
      member.id = id++;
      member.name = name;
      member.kind = InvokeKind::PropertyGet;
      member.resultType = type;
      made.members.push_back(member);
    }
    return made;
  }();
  return info;
}

// A font object as a host hands it over: name, currency size, one flag.
class AppearanceFontObject final : public Dispatch {
 public:
  const InterfaceInfo& Interface() const override { return AppearanceFontInfo(); }
  InvokeResult Invoke(DispId id, InvokeKind, CallArguments&) override {
    InvokeResult result;
    if (id == 1) result.value = Variant::Text("Mono");
    // A currency value is a whole number scaled by 10,000.
    if (id == 2) result.value = Variant::Currency(125000);  // 12.5 points
    if (id == 3) result.value = Variant::Bool(true);
    return result;
  }
};

TEST(QuelGridAppearanceAutomation, DefaultsAndFontsAnswerByName) {
  RecordingGridHost host;
  const Ref<QuelGridControl> control(new QuelGridControl(host));
  CallArguments put;
  put.positional = {Variant::I4(kAppearanceRed)};
  EXPECT_EQ(control->InvokeByName("DefaultBkColor", InvokeKind::PropertyPut, put).hr, S_OK);
  EXPECT_EQ(control->Grid().DefaultBkColor(), kAppearanceRed);
  const Ref<Dispatch> font(new AppearanceFontObject);
  CallArguments putFont;
  putFont.positional = {Variant::Object(font)};
  EXPECT_EQ(control->InvokeByName("Font", InvokeKind::PropertyPutRef, putFont).hr, S_OK);
  EXPECT_EQ(control->Grid().NormalLookRecord().FontName, "Mono");
  // 12.5 lies halfway and goes to the even 12, the same rule as for a font set directly on the
  // engine.
  EXPECT_EQ(control->Grid().NormalLookRecord().FontSize, 12);
  EXPECT_TRUE(control->Grid().NormalLookRecord().FontItalic);
  CallArguments none;
  // Reading the property gives back the very object that was put, not a new one built from the
  // stored look.
  EXPECT_EQ(control->InvokeByName("Font", InvokeKind::PropertyGet, none).value.ObjectValue(), font.Get());
  CallArguments brightness;
  brightness.positional = {Variant::I4(0x0032C8), Variant::I2(0)};
  EXPECT_EQ(control->InvokeByName("ColorBrightness", InvokeKind::Method, brightness).value.IntValue(), 0x0032C8);
  CallArguments drop;
  drop.positional = {Variant::I4(2)};
  EXPECT_EQ(control->InvokeByName("OLEDropMode", InvokeKind::PropertyPut, drop).hr, S_OK);
  EXPECT_EQ(control->InvokeByName("OLEDropMode", InvokeKind::PropertyGet, none).value.IntValue(), 2);
}

}  // namespace
}  // namespace quel
