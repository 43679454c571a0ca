/*
 * Checks a grid cell's check box in two steps: which look its state and focus select, and what
 * DrawGridCheckBox puts on a canvas for that look. Drawing goes to a RecordingCanvas, so the tests
 * count and inspect commands instead of pixels. The frame's colour is compared between looks, not
 * with a fixed value.
 */
#include "platform/grid/grid_check_box.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "platform/drawing/recording_canvas.h"
#include "platform/drawing/text_measurer.h"
#include "platform/grid/grid_cell.h"

namespace quel {
namespace {

struct LookCase {
  const char* name;
  bool checked;
  bool withText;
  bool focusCell;
  CheckBoxLook look;
};

class CheckBoxLookTest : public ::testing::TestWithParam<LookCase> {};

// Focus changes the look only when the cell has no text: the FocusWithText case is checked and
// focused, yet expects the plain checked look.
TEST_P(CheckBoxLookTest, FollowsTheStateAndTheFocusOfACellWithoutText) {
  GridCell cell;
  cell.type = GridCellType::checkBox;
  cell.checked = GetParam().checked;
  cell.withText = GetParam().withText;
  EXPECT_EQ(CheckBoxLookOf(cell, GetParam().focusCell), GetParam().look);
}

INSTANTIATE_TEST_SUITE_P(Cases, CheckBoxLookTest,
                         ::testing::Values(LookCase{"Unchecked", false, false, false, CheckBoxLook::unchecked},
                                           LookCase{"Checked", true, false, false, CheckBoxLook::checked},
                                           LookCase{"FocusUnchecked", false, false, true,
                                                    CheckBoxLook::focusUnchecked},
                                           LookCase{"FocusChecked", true, false, true, CheckBoxLook::focusChecked},
                                           LookCase{"FocusWithText", true, true, true, CheckBoxLook::checked}),
                         [](const auto& param) { return std::string(param.param.name); });

// What one look leaves on the canvas.
struct Drawn {
  RecordingCanvas canvas;
  explicit Drawn(const TextMeasurer& measurer, CheckBoxLook look) : canvas(measurer) {
    // Draws away from the origin, so a picture that ignored its position would fall outside the
    // square the tests check.
    DrawGridCheckBox(canvas, {40, 20}, look);
  }
  int Count(CanvasCommandKind kind) const {
    return static_cast<int>(std::count_if(canvas.Commands().begin(), canvas.Commands().end(),
                                          [kind](const CanvasCommand& c) { return c.kind == kind; }));
  }
  const CanvasCommand& Frame() const {
    // Needs at least one rectangle among the commands, since the iterator is dereferenced without
    // a test for the end.
    return *std::find_if(canvas.Commands().begin(), canvas.Commands().end(),
                         [](const CanvasCommand& c) { return c.kind == CanvasCommandKind::rectangle; });
  }
};

TEST(GridCheckBoxTest, TheFourPicturesStayInTheirSquareAndLeaveWhiteTransparent) {
  FixedTextMeasurer measurer;
  // The picture is 16 pixels a side: 40 + 16 = 56 and 20 + 16 = 36.
  const CanvasRect square{40, 20, 56, 36};
  for (CheckBoxLook look : {CheckBoxLook::unchecked, CheckBoxLook::checked, CheckBoxLook::focusUnchecked,
                            CheckBoxLook::focusChecked}) {
    Drawn drawn(measurer, look);
    const bool checked = look == CheckBoxLook::checked || look == CheckBoxLook::focusChecked;
    EXPECT_EQ(drawn.Count(CanvasCommandKind::rectangle), 1);
    // The tick is the only polyline, so one must appear in the two checked looks and none in the
    // others.
    EXPECT_EQ(drawn.Count(CanvasCommandKind::polyline) > 0, checked);
    for (const CanvasCommand& command : drawn.canvas.Commands()) {
      if (command.kind == CanvasCommandKind::fillRect) {
        // A white fill would cover the cell's own background colour.
        EXPECT_NE(drawn.canvas.BrushOf(command).colour, kWhiteCell);
        // A rectangle that comes back unchanged from the intersection lies wholly inside the
        // square.
        EXPECT_EQ(command.rect.Intersected(square), command.rect);
      }
      for (const CanvasPoint& point : command.points) {
        // Right and bottom are exclusive for points: x 55 is the last one allowed, 56 is already
        // outside.
        EXPECT_TRUE(point.x >= square.left && point.x < square.right && point.y >= square.top &&
                    point.y < square.bottom)
            << point.x << "," << point.y;
      }
    }
    EXPECT_EQ(drawn.Frame().rect.Intersected(square), drawn.Frame().rect);
    // The frame leaves the cell's background inside it.
    EXPECT_EQ(drawn.canvas.BrushOf(drawn.Frame()).kind, BrushKind::null);
  }
}

TEST(GridCheckBoxTest, TheFocusPicturesDifferFromThePlainOnes) {
  FixedTextMeasurer measurer;
  Drawn plain(measurer, CheckBoxLook::unchecked);
  Drawn focus(measurer, CheckBoxLook::focusUnchecked);
  EXPECT_NE(plain.canvas.PenOf(plain.Frame()).colour, focus.canvas.PenOf(focus.Frame()).colour);
  // The plain unchecked look paints no area at all; focus adds exactly one fill besides the other
  // frame colour.
  EXPECT_EQ(plain.Count(CanvasCommandKind::fillRect), 0);
  EXPECT_EQ(focus.Count(CanvasCommandKind::fillRect), 1);
}

}  // namespace
}  // namespace quel
