// The Gantt Chart dialog and the styles pane offscreen on a real plan: the
// check boxes enable what they govern, the curtain goes back as off or its
// position, a transparency out of range keeps the dialog open, and OK is one
// undo step.
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTest>
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "platform/ui/colour_picker.h"
#include "tests/platform/ui/qt_test_app.h"
#include "tests/views/barchart/commands/view_undo_test_plan.h"
#include "views/barchart/styles/gantt_chart_fields.h"
#include "views/barchart/ui/gantt_chart_dialog.h"
#include "views/barchart/ui/graphical_styles_dialogs.h"
#include "views/barchart/ui/styles_pane.h"

namespace quel {

namespace {

// Drives the Gantt Chart dialog through FormatGanttChart and compares the view's settings, its
// stream and the undo count afterwards. A driver callback works the controls while the dialog is
// open, and its bool tells the command whether to keep the result. A second fixture tests the
// styles pane as a bare widget, where a style goes in with SetStyle, the lists change the pane's
// copy, and GetStyle reads it back.
class GanttChartDialogTest : public ViewUndoPlanTest {
 protected:
  void SetUp() override {
    TestApp();
    ViewUndoPlanTest::SetUp();
  }
  bool RunGanttChart(const std::function<bool(CBarStyles&)>& drive) {
    return FormatGanttChart(View(), nullptr, [&drive](CBarStyles& dialog) {
      dialog.show();
      return drive(dialog);
    });
  }
  // click() toggles, so the resulting state depends on the setting loaded, and a disabled box
  // ignores it. A missing label ends this helper but not the calling test, which goes on.
  static void ClickCheck(CBarStyles& dialog, const char* label) {
    QCheckBox* box = dialog.Check(QString::fromLatin1(label));
    ASSERT_NE(box, nullptr) << label;
    box->click();
  }
};

TEST_F(GanttChartDialogTest, SevenTabsInTheirOrder) {
  // The dialog is built straight on the fields and not run, since just the captions are read.
  GanttChartFields fields = GanttChartFields::FromSettings(View().Settings());
  CBarStyles dialog(fields, {"Standard"}, nullptr);
  EXPECT_EQ(dialog.windowTitle(), "Gantt Chart");
  QStringList names;
  for (int tab = 0; tab < dialog.Tabs()->count(); ++tab) names << dialog.Tabs()->tabText(tab);
  EXPECT_EQ(names.join(QLatin1Char(',')).toStdString(),
            "General,Task Details,Baseline Bars,Downtime,Curtain Downtime,Links,Risk");
}

TEST_F(GanttChartDialogTest, AnUncheckedCurtainStoresOffWhateverRadioIsSet) {
  // Mode 0 means off; the three positions are stored as button id plus one.
  View().Settings().m_curtainMode = 0;
  EXPECT_TRUE(RunGanttChart([](CBarStyles& dialog) {
    EXPECT_EQ(dialog.CurtainPositions()->checkedId(), 0) << "the first position shows while the curtain is off";
    EXPECT_FALSE(dialog.CurtainCalendars()->isEnabled());
    // setChecked() also works on a disabled button. The position set here must still be dropped,
    // because the curtain's check box is off, and mode 0 stays.
    dialog.CurtainPositions()->button(2)->setChecked(true);
    dialog.accept();
    return dialog.result() == QDialog::Accepted;
  }));
  EXPECT_EQ(View().Settings().m_curtainMode, 0);
  // The first run left mode 0, so this click turns the curtain on and enables the calendars and
  // positions. Button 2 is then stored as 2 + 1 = 3.
  EXPECT_TRUE(RunGanttChart([](CBarStyles& dialog) {
    ClickCheck(dialog, "Show this Calendar:-");
    EXPECT_TRUE(dialog.CurtainCalendars()->isEnabled());
    EXPECT_TRUE(dialog.CurtainPositions()->button(1)->isEnabled());
    dialog.CurtainPositions()->button(2)->setChecked(true);
    dialog.accept();
    return dialog.result() == QDialog::Accepted;
  }));
  EXPECT_EQ(View().Settings().m_curtainMode, 3);
}

TEST_F(GanttChartDialogTest, ATransparencyOfHundredAndOneShowsTheRangeMessageAndStays) {
  View().Settings().m_showDistributions = 1;
  const int steps = UndoCount();
  EXPECT_FALSE(RunGanttChart([this](CBarStyles& dialog) {
    dialog.Transparency()->setValue(101);
    // The answer is queued before accept(), because the range message is raised inside that call.
    Prompt().Script(PromptResult::Ok);
    dialog.accept();
    EXPECT_TRUE(dialog.isVisible());
    // A QDialog that has not been closed reports Rejected, so together with isVisible() this shows
    // that accept() did not go through.
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
    // Index 6 is the Risk page, the last of the seven, brought forward to show the field at fault.
    EXPECT_EQ(dialog.Tabs()->currentIndex(), 6);
    // Calling back() on an empty vector is undefined, so an absent message is compared as an empty
    // string and simply fails the test.
    EXPECT_EQ(Prompt().Messages().empty() ? std::string() : Prompt().Messages().back().text,
              "Please enter an integer between 0 and 100.");
    dialog.reject();
    return false;
  }));
  EXPECT_EQ(UndoCount(), steps);
}

TEST_F(GanttChartDialogTest, LinkWidthsShowAsIndexesAndTheLinksBoxGovernsThePage) {
  // The lists count from 0 and the widths from 1: width 3 shows as index 2, width 1 as index 0.
  View().Settings().m_linkWidth = 3;
  View().Settings().m_drivingLinkWidth = 1;
  EXPECT_TRUE(RunGanttChart([](CBarStyles& dialog) {
    EXPECT_EQ(dialog.LinkWidth()->currentIndex(), 2);
    EXPECT_EQ(dialog.DrivingLinkWidth()->currentIndex(), 0);
    EXPECT_EQ(dialog.LinkWidth()->itemText(2), "3");
    // Turns the links off, which must disable the width list and the curved links box on the same
    // page.
    ClickCheck(dialog, "Show links");
    EXPECT_FALSE(dialog.LinkWidth()->isEnabled());
    EXPECT_FALSE(dialog.Check(QStringLiteral("Draw curved links"))->isEnabled());
    // Changed while the list is disabled, and still stored on OK: index 1 becomes width 2 although
    // the links are off.
    dialog.LinkWidth()->setCurrentIndex(1);
    dialog.accept();
    return dialog.result() == QDialog::Accepted;
  }));
  EXPECT_EQ(View().Settings().m_showLinks, 0U);
  EXPECT_EQ(View().Settings().m_linkWidth, 2);
  EXPECT_EQ(UndoText(), "Undo Format Gantt Chart\tCtrl+Z");
}

TEST_F(GanttChartDialogTest, TheDowntimeStyleComesFromThePreviewDialogOnOkOnly) {
  const ShapeStyle before = View().Settings().m_downtimeStyleA;
  // The case of the letter carries the on/off state: with 'F' the style button is disabled, and
  // checking the box turns it into 'f'.
  View().Settings().m_downtimeMode = u'F';
  EXPECT_TRUE(RunGanttChart([](CBarStyles& dialog) {
    EXPECT_FALSE(dialog.DowntimeStyleButton()->isEnabled());
    ClickCheck(dialog, "Show Task Downtime");
    EXPECT_TRUE(dialog.DowntimeStyleButton()->isEnabled());
    // Replaces the way the nested style dialog is run, so the click on the button below is
    // answered by this function instead of a user.
    dialog.SetStyleDialogRunner([](CGraphicalStylesWithPreviewDlg& styles) {
      EXPECT_FALSE(styles.Pane()->List(PaneList::borderSize)->isEnabled());
      EXPECT_FALSE(styles.Pane()->List(PaneList::barStyle)->isEnabled());
      styles.Pane()->List(PaneList::fill)->setCurrentIndex(7);
      // setCurrentIndex() does not emit activated(), the signal Qt sends for a user's choice, so
      // the test sends it itself.
      emit styles.Pane()->List(PaneList::fill)->activated(7);
      // Fill 7 was chosen but the preview dialog is cancelled, so this choice must not reach the
      // downtime style.
      styles.reject();
      return false;
    });
    static_cast<QPushButton*>(dialog.DowntimeStyleButton())->click();
    dialog.SetStyleDialogRunner([](CGraphicalStylesWithPreviewDlg& styles) {
      // The index is the fill number here, so entry 9 stores 9. This run is accepted, and its
      // choice is the one that counts.
      emit styles.Pane()->List(PaneList::fill)->activated(9);
      styles.accept();
      return true;
    });
    static_cast<QPushButton*>(dialog.DowntimeStyleButton())->click();
    dialog.accept();
    return dialog.result() == QDialog::Accepted;
  }));
  // Starts from the old style and changes the fill alone, so the comparison also fails if another
  // part of the style was altered.
  ShapeStyle expected = before;
  expected.Value(ShapeStyle::kFillStyle) = 9;
  EXPECT_EQ(View().Settings().m_downtimeStyleA, expected);
  EXPECT_EQ(View().Settings().m_downtimeMode, u'f') << "shown, behind the bars";
}

TEST_F(GanttChartDialogTest, CancelChangesNothing) {
  // The whole view stream is compared rather than the one setting that was clicked, so a change
  // left behind in any streamed setting shows up.
  const std::string before = ViewStream();
  const int steps = UndoCount();
  EXPECT_FALSE(RunGanttChart([](CBarStyles& dialog) {
    ClickCheck(dialog, "Show Gantt Chart");
    dialog.reject();
    return false;
  }));
  EXPECT_EQ(ViewStream(), before);
  EXPECT_EQ(UndoCount(), steps);
}

// The pane is tested without a plan; it needs just the Qt application.
class StylesPaneWidgetTest : public ::testing::Test {
 protected:
  void SetUp() override { TestApp(); }
};

TEST_F(StylesPaneWidgetTest, DefaultEntriesStoreMinusOneAndTheFillGovernsTheColours) {
  // With true, the lists begin with a default entry, which shifts the others by one: fill 1 shows
  // at index 2, index 3 stores fill 2, and index 0 stores -1.
  CStylesPane pane(true);
  // Holds the last code sent, so each check below reads it straight after the action that should
  // have sent it.
  int notified = -1;
  pane.SetNotify([&notified](int code) { notified = code; });
  ShapeStyle style;
  style.FromString("255|65280|16711680|16777215|0|1|1|1|-1|1|0");
  // The mode is set on the model first, then the style, and UpdateControls() brings the widgets in
  // line with both.
  pane.Model().barMode = true;
  pane.SetStyle(style);
  pane.UpdateControls();
  pane.show();
  QComboBox* fill = pane.List(PaneList::fill);
  EXPECT_EQ(fill->currentIndex(), 2);
  // A fill of 1 leaves the second and third colours disabled; the two-colour gradient chosen below
  // enables the second alone.
  EXPECT_FALSE(pane.ColourOf(ShapeStyle::kColor2)->isEnabled());
  EXPECT_FALSE(pane.ColourOf(ShapeStyle::kColor3)->isEnabled());
  emit fill->activated(3);  // fill 2, a two-colour gradient
  EXPECT_EQ(notified, kPaneFillStyle);
  EXPECT_TRUE(pane.ColourOf(ShapeStyle::kColor2)->isEnabled());
  EXPECT_FALSE(pane.ColourOf(ShapeStyle::kColor3)->isEnabled());
  emit pane.List(PaneList::shadow)->activated(0);
  EXPECT_EQ(notified, kPaneShadow);
  EXPECT_EQ(pane.GetStyle().Value(ShapeStyle::kShadow), -1);
  pane.DefaultButton(kPaneBorderColour)->click();
  EXPECT_EQ(notified, kPaneBorderColour);
  EXPECT_EQ(pane.GetStyle().Value(ShapeStyle::kBorderColor), -1);
  // The colour control itself also goes to -1, so the screen and the stored style agree on
  // "default".
  EXPECT_EQ(pane.ColourOf(ShapeStyle::kBorderColor)->Colour(), -1);
}

TEST_F(StylesPaneWidgetTest, NeitherModeShowsTheBarListDisabledAndUnselected) {
  // With false there are no default entries and no default button, so the list index equals the
  // stored number.
  CStylesPane pane(false);
  ShapeStyle style;
  style.FromString("255|65280|16711680|16777215|0|1|1|1|3|1|0");
  pane.SetStyle(style);
  pane.UpdateControls();
  pane.show();
  QComboBox* bars = pane.List(PaneList::barStyle);
  EXPECT_TRUE(bars->isVisible());
  EXPECT_FALSE(bars->isEnabled());
  // An index of -1 leaves the combo box blank, so no bar style seems chosen while neither mode
  // applies.
  EXPECT_EQ(bars->currentIndex(), -1);
  EXPECT_FALSE(pane.List(PaneList::symbol)->isVisible());
  EXPECT_FALSE(pane.DefaultButton(kPaneInteriorColours)->isVisible());
  // Changing the model does not redraw the pane; UpdateControls() then swaps the bar list for the
  // symbol list, where the 3 in the style string shows as entry 3.
  pane.Model().symbolMode = true;
  pane.UpdateControls();
  EXPECT_TRUE(pane.List(PaneList::symbol)->isVisible());
  EXPECT_EQ(pane.List(PaneList::symbol)->currentIndex(), 3);
  EXPECT_FALSE(bars->isVisible());
}

}  // namespace

}  // namespace quel
