// The PERT styles, custom box and fonts dialogs offscreen on a real view:
// what the selected style rows show and take, the spacing check, the width
// clamp, and what the view takes at the end.
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "model/fields/task_field.h"
#include "model/fields/task_field_ids.h"
#include "model/fields/task_fields.h"
#include "platform/ui/colour_picker.h"
#include "tests/views/pert/pert_test_plan.h"
#include "tests/views/pert/ui/pert_test_app.h"
#include "views/barchart/settings/barchart_settings.h"
#include "views/barchart/styles/default_task_styles.h"
#include "views/barchart/ui/bars_dialog.h"
#include "views/barchart/ui/default_task_tab_font.h"
#include "views/barchart/ui/font_dialog.h"
#include "views/pert/ui/pert_box_borders_dialog.h"
#include "views/pert/ui/pert_box_contents_dialog.h"
#include "views/pert/ui/pert_chart_font_dialog.h"
#include "views/pert/ui/pert_format_runner.h"
#include "views/pert/view_pert.h"

namespace quel {
namespace {

// Tests run either on a loose PertSettings handed straight to a dialog, or on the view through the
// Format functions, which show what the view keeps after OK or cancel.
class PertFormatDialogsTest : public PertTestPlan {
 protected:
  void SetUp() override {
    PertTestApp();
    Add("A");
    view = std::make_unique<CViewPERT>(plan.get());
    // A cleared flag at the start lets a later IsModified() tell of the dialog run alone, not of
    // the task added above.
    plan->SetModifiedFlag(false);
  }
  static void SelectRows(QListWidget* list, std::initializer_list<int> rows) {
    // setSelected() adds to the selection in a list that allows several rows, so rows left from an
    // earlier call would otherwise stay selected.
    list->clearSelection();
    for (const int row : rows) list->item(row)->setSelected(true);
  }
  std::unique_ptr<CViewPERT> view;
};

TEST_F(PertFormatDialogsTest, SelectedStyleRowsShowWhatTheyShareAndAChoiceGoesToAll) {
  PertSettings copy;
  CPertBoxBorders dialog(copy, &plan->GetTaskFields(), &plan->Context());
  // Row 1 (blue, style 1) is selected at start.
  EXPECT_EQ(dialog.SelectedRows(), std::vector<int>{1});
  EXPECT_EQ(dialog.StyleColour()->Colour(), static_cast<int>(MakeRgb(0, 0, 255)));
  EXPECT_EQ(dialog.LineStyle()->currentData().toInt(), 1);

  // Blue and red, both style 1; then style 1 and 3.
  SelectRows(dialog.StyleList(), {1, 2});
  // Blue and red have no colour in common, so the button falls back to white (0xFFFFFF), while the
  // line style both rows share is still shown.
  EXPECT_EQ(dialog.StyleColour()->Colour(), 0xFFFFFF);
  EXPECT_EQ(dialog.LineStyle()->currentData().toInt(), 1);
  SelectRows(dialog.StyleList(), {0, 1});
  // Rows 0 and 1 differ in line style, and index -1 means that the combo box shows no entry.
  EXPECT_EQ(dialog.LineStyle()->currentIndex(), -1);

  // The picker replaces the colour dialog, which would wait for a user. It writes the choice
  // through its reference, and its return value tells whether a colour was picked.
  dialog.SetColourPicker([](ColourRef& colour) {
    colour = MakeRgb(1, 2, 3);
    return true;
  });
  // Rows 0 and 1 are still selected here, so one click recolours both. The new colour is in the
  // settings at once, before any accept().
  QTest::mouseClick(dialog.StyleColour(), Qt::LeftButton);
  EXPECT_EQ(copy.styles[0].colour, MakeRgb(1, 2, 3));
  EXPECT_EQ(copy.styles[1].colour, MakeRgb(1, 2, 3));
  EXPECT_EQ(dialog.StyleColour()->Colour(), static_cast<int>(MakeRgb(1, 2, 3)));
  dialog.LineStyle()->setCurrentIndex(5);
  // Qt emits activated() when a user chooses an entry, not when setCurrentIndex() is called, so
  // the test has to send it itself.
  emit dialog.LineStyle()->activated(5);
  // The entry at index 5 is line style 6. Row 2 is not selected and keeps its style 1.
  EXPECT_EQ(copy.styles[0].lineStyle, 6);
  EXPECT_EQ(copy.styles[1].lineStyle, 6);
  EXPECT_EQ(copy.styles[2].lineStyle, 1);

  // A cancelled pick changes nothing.
  dialog.SetColourPicker([](ColourRef&) { return false; });
  QTest::mouseClick(dialog.StyleColour(), Qt::LeftButton);
  EXPECT_EQ(copy.styles[0].colour, MakeRgb(1, 2, 3));
}

TEST_F(PertFormatDialogsTest, ANegativeSpacingIsRefusedAndOkStays) {
  PertSettings copy;
  CPertBoxBorders dialog(copy, &plan->GetTaskFields(), &plan->Context());
  dialog.show();
  dialog.HorizontalSpacing()->setText(QStringLiteral("-5"));
  dialog.accept();
  // A refused accept() returns with the dialog open and the settings untouched: one prompt is
  // shown and the spacing is still 50.
  EXPECT_FALSE(dialog.result() == QDialog::Accepted);
  EXPECT_TRUE(dialog.isVisible());
  ASSERT_EQ(context.Prompt().Shown().size(), 1U);
  EXPECT_EQ(context.Prompt().Shown().back().text, "Value too small");
  EXPECT_EQ(copy.horizontalSpacing, 50);
  // The vertical one is checked as it is typed.
  dialog.HorizontalSpacing()->setText(QStringLiteral("20"));
  dialog.VerticalSpacing()->setText(QStringLiteral("-1"));
  // No accept() comes between, so the second prompt is raised by setText() itself. The valid 20
  // typed before it added none.
  EXPECT_EQ(context.Prompt().Shown().size(), 2U);
  dialog.VerticalSpacing()->setText(QStringLiteral("30"));
  dialog.accept();
  EXPECT_EQ(dialog.result(), QDialog::Accepted);
  EXPECT_EQ(copy.horizontalSpacing, 20);
  EXPECT_EQ(copy.verticalSpacing, 30);
}

TEST_F(PertFormatDialogsTest, OnOkTheViewTakesEverySettingAndThePlanIsModified) {
  // The callback takes the place of running the dialog: it works the controls and returns whether
  // the dialog ended with OK, which decides if the view takes the settings.
  const bool ok = FormatPertBoxStyles(*view, nullptr, [](CPertBoxBorders& dialog) {
    dialog.Contents()->setCurrentIndex(0);
    dialog.HorizontalSpacing()->setText(QStringLiteral("70"));
    // The custom box dialog opened by the button is replaced too. Its width of 40 goes into the
    // settings being edited and reaches the view with the outer OK.
    dialog.SetCustomBoxRunner([](PertSettings& custom) {
      custom.customWidth = 40;
      return true;
    });
    QTest::mouseClick(dialog.CustomBoxButton(), Qt::LeftButton);
    dialog.accept();
    return dialog.result() == QDialog::Accepted;
  });
  EXPECT_TRUE(ok);
  EXPECT_EQ(view->Settings().contentsKind, kPertBoxIdOnly);
  EXPECT_EQ(view->Settings().horizontalSpacing, 70);
  EXPECT_EQ(view->Settings().customWidth, 40);
  EXPECT_TRUE(plan->IsModified());

  // Cancel leaves the view as it was.
  plan->SetModifiedFlag(false);
  FormatPertBoxStyles(*view, nullptr, [](CPertBoxBorders& dialog) {
    dialog.HorizontalSpacing()->setText(QStringLiteral("90"));
    // The 90 typed above is dropped because the run reports a cancel, so the view keeps the 70
    // from the first run.
    return false;
  });
  EXPECT_EQ(view->Settings().horizontalSpacing, 70);
  EXPECT_FALSE(plan->IsModified());
}

TEST_F(PertFormatDialogsTest, TheCustomBoxOffersBoxFieldsAndClampsTheWidth) {
  const CTaskFields& fields = plan->GetTaskFields();
  struct Case {
    int typed;
    int stored;
  };
  // One value below, one inside and one above the limits: 2 is raised to 5, 40 is kept and 100 is
  // lowered to 64.
  for (const Case c : {Case{2, 5}, Case{40, 40}, Case{100, 64}}) {
    // Set back in each round, so that finding kPertBoxCustom at the end is due to this round and
    // not to the one before.
    view->Settings().contentsKind = kPertBoxIdOnly;
    FormatPertCustomBox(*view, nullptr, [&](CPertBoxContents& dialog) {
      for (int n = 0; n < dialog.CellCombo(1)->count(); ++n)
        EXPECT_TRUE(fields.GetField(dialog.CellCombo(1)->itemData(n).toInt()).OfferBoxContents);
      // Row 3's left cell is the ID.
      EXPECT_EQ(dialog.CellCombo(5)->currentData().toInt(), view->Settings().customCells[5]);
      dialog.Width()->setValue(c.typed);
      dialog.accept();
      return true;
    });
    EXPECT_EQ(view->Settings().customWidth, c.stored) << c.typed;
    EXPECT_EQ(view->Settings().contentsKind, kPertBoxCustom);
  }
}

TEST_F(PertFormatDialogsTest, CancellingTheCustomBoxStillShowsCustomBoxes) {
  view->Settings().contentsKind = kPertBoxIdOnly;
  const int width = view->Settings().customWidth;
  FormatPertCustomBox(*view, nullptr, [](CPertBoxContents& dialog) {
    dialog.Width()->setValue(10);
    dialog.Description()->setChecked(false);
    return false;
  });
  // The switch to custom boxes survives the cancel, but the width of 10 and the unchecked
  // description do not, and the plan isn't marked as modified.
  EXPECT_EQ(view->Settings().contentsKind, kPertBoxCustom);
  EXPECT_EQ(view->Settings().customWidth, width);
  EXPECT_TRUE(view->Settings().ShowDescription());
  EXPECT_FALSE(plan->IsModified());
}

TEST_F(PertFormatDialogsTest, FontsChangeTheStyleByteAndMarkThePlanModified) {
  const auto fontsBefore = view->BoxFonts();
  FormatPertFonts(*view, nullptr, [](CPertChartFont& dialog) {
    dialog.StyleBox(1, CPertChartFont::kItalic)->setChecked(true);
    dialog.accept();
    return true;
  });
  // The mask picks out the italic bit, so other bits in the style byte don't matter to the check.
  EXPECT_EQ(view->Settings().fonts[1].style & kPertFontItalic, kPertFontItalic);
  EXPECT_EQ(view->Settings().fontSize, 8);
  EXPECT_TRUE(plan->IsModified());
  // Italic alone leaves the size at 8, so the font height has to be the same as before.
  EXPECT_EQ(view->BoxFonts()[0].lfHeight, fontsBefore[0].lfHeight);

  FormatPertFonts(*view, nullptr, [](CPertChartFont& dialog) {
    dialog.SetFontDialogRunner([](CFontDlg& font) {
      font.faceName = "Courier";
      font.pointSize = 14;
      return true;
    });
    QTest::mouseClick(dialog.FontButton(), Qt::LeftButton);
    dialog.accept();
    return true;
  });
  EXPECT_EQ(view->Settings().fontSize, 14);
  EXPECT_EQ(view->Settings().faceName, "Courier");
  // The view has to rebuild its box fonts after the change from 8 to 14 points; the new size in
  // the settings alone would leave the old height here.
  EXPECT_NE(view->BoxFonts()[0].lfHeight, fontsBefore[0].lfHeight);
}

// The network chart's fonts dialog and the Gantt chart's Bars dialog show
// one task fonts page: the same rows and boxes, each bound to its own
// values, and a colour left unshown keeps the value's colour.
TEST_F(PertFormatDialogsTest, TheFontsDialogShowsTheBarsDialogsTaskFontsPage) {
  PertFontChoice choice;
  // Seeds one colour and one bold box away from their defaults, so that after accept() it shows
  // which value was written back and which was kept.
  choice.faceName = "Arial";
  choice.colour[3] = MakeRgb(1, 2, 3);
  choice.bold[5] = true;
  CPertChartFont pertFonts(choice, nullptr);
  ASSERT_EQ(pertFonts.findChildren<CDefaultTaskTabFont*>().size(), 1);
  DefaultTaskStyles styles{BarchartSettings{}};
  CDefaultTaskStyles bars(styles, nullptr, nullptr);
  ASSERT_EQ(bars.findChildren<CDefaultTaskTabFont*>().size(), 1);
  // Collects the label texts in the order of the widget tree, so the comparison below fails on a
  // different order as well as on different words.
  const auto labels = [](const QWidget& page) {
    QStringList texts;
    for (const QLabel* label : page.findChildren<QLabel*>()) texts << label->text();
    return texts;
  };
  EXPECT_EQ(labels(*pertFonts.Page()), labels(*bars.FontsPage()));
  EXPECT_TRUE(pertFonts.StyleBox(5, CPertChartFont::kBold)->isChecked());
  pertFonts.StyleBox(5, CPertChartFont::kBold)->setChecked(false);
  // -1 stands for no colour shown. On accept() the cleared bold box is written to the choice,
  // while colour 3 keeps its earlier value.
  pertFonts.ColourOf(3)->SetColour(-1);
  pertFonts.accept();
  EXPECT_FALSE(choice.bold[5]);
  EXPECT_EQ(choice.colour[3], MakeRgb(1, 2, 3));
}

}  // namespace
}  // namespace quel
