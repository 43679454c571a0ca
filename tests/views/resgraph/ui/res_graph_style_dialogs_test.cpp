// The resource graph's dialogs under Qt: they open on the view's settings,
// take input and change the graph only on OK; a double click in the graph
// body opens the styles dialog.
#include "views/resgraph/ui/res_graph_style_dialogs.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QToolButton>

#include <functional>

#include "tests/platform/ui/qt_test_app.h"
#include "tests/views/resgraph/res_graph_test_plan.h"
#include "views/resgraph/ui/res_graph_widget.h"

namespace quel {
namespace {

// Looks a widget up by its object name. ASSERT_NE can't be used in a function that returns a
// value, so a missing widget is reported with its name by an EXPECT.
template <typename Widget>
Widget* Find(QDialog& dialog, const char* name) {
  auto* widget = dialog.findChild<Widget*>(QString::fromLatin1(name));
  EXPECT_NE(widget, nullptr) << name;
  return widget;
}

// Setting the index from code does not send activated, which Qt keeps for the user's choice, so it
// is sent by hand to make the dialog react.
void Choose(QComboBox* combo, int index) {
  combo->setCurrentIndex(index);
  emit combo->activated(index);
}

// Likewise setText does not send editingFinished, and it is this signal that makes the dialog tidy
// the number.
void Type(QLineEdit* edit, const char* text) {
  edit->setText(QString::fromLatin1(text));
  emit edit->editingFinished();
}

class ResGraphDialogsTest : public ResGraphTestPlan {
 protected:
  ResGraphDialogsTest() { TestApp(); }

  // Runs each dialog through `script` instead of a modal loop.
  void Script(ResGraphWidget& widget, std::function<int(QDialog&)> script) {
    // The script is captured by value because the runner is kept in the widget after this method
    // has returned. Its return value takes the place of what the modal loop would give.
    widget.Dialogs().SetRunner([this, script](QDialog& dialog) {
      // Counts nested dialogs too, as they go through the same runner.
      ++opened;
      dialog.show();
      return script(dialog);
    });
  }

  int opened = 0;
};

TEST_F(ResGraphDialogsTest, TheStylesDialogTakesInputAndOkChangesTheGraph) {
  MakeThreeTasks(true);
  CViewResGraph& graph = MakeView();
  ResGraphWidget widget(graph, nullptr);
  Script(widget, [](QDialog& dialog) {
    auto* list = Find<QListWidget>(dialog, "styleList");
    EXPECT_EQ(list->currentRow(), kSeriesDowntime);
    // Downtime is drawn as a rectangle whatever its type, so no type can be chosen for it.
    EXPECT_FALSE(Find<QComboBox>(dialog, "typeCombo")->isEnabled());
    EXPECT_FALSE(Find<QLineEdit>(dialog, "scaleMinimum")->isEnabled());
    list->setCurrentRow(kSeriesOverDemand);
    EXPECT_TRUE(Find<QComboBox>(dialog, "typeCombo")->isEnabled());
    // Remaining and over-demand share their type and fill. The type is set on one and seen on the
    // other here; the fill goes the opposite way, set on remaining and checked on over-demand
    // after OK.
    Choose(Find<QComboBox>(dialog, "typeCombo"), 2);
    list->setCurrentRow(kSeriesRemaining);
    EXPECT_EQ(Find<QComboBox>(dialog, "typeCombo")->currentIndex(), 2);
    Choose(Find<QComboBox>(dialog, "fillCombo"), 0);
    // The limits can be edited only with this choice, so it has to come before typing the maximum
    // and minimum.
    Find<QRadioButton>(dialog, "valuesBetween")->click();
    EXPECT_TRUE(Find<QLineEdit>(dialog, "scaleMinimum")->isEnabled());
    Type(Find<QLineEdit>(dialog, "scaleMaximum"), "12.50");
    EXPECT_EQ(Find<QLineEdit>(dialog, "scaleMaximum")->text(), "12.5");
    // Below the smallest allowed unit, so the edit goes back to 1.
    Type(Find<QLineEdit>(dialog, "minimumScaleUnit"), "0");
    EXPECT_EQ(Find<QLineEdit>(dialog, "minimumScaleUnit")->text(), "1");
    Find<QCheckBox>(dialog, "showDowntime")->click();  // hides it
    EXPECT_FALSE(Find<QRadioButton>(dialog, "inFront")->isEnabled());
    // The arrows step whole numbers from 1 to 32767.
    Find<QToolButton>(dialog, "ruleLinesEveryUp")->click();
    // One step up from 5.
    EXPECT_EQ(Find<QLineEdit>(dialog, "ruleLinesEvery")->text(), "6");
    // Already at the lower end, so the arrow leaves it at 1.
    Find<QToolButton>(dialog, "minimumScaleUnitDown")->click();
    EXPECT_EQ(Find<QLineEdit>(dialog, "minimumScaleUnit")->text(), "1");
    Find<QCheckBox>(dialog, "ruleLines")->setChecked(false);
    // Typed and confirmed with OK while the edit still has the focus.
    auto* minimum = Find<QLineEdit>(dialog, "scaleMinimum");
    minimum->selectAll();
    // Key clicks without Enter or a change of focus send no editingFinished. The 2.5 is thus still
    // pending when the dialog is accepted, and OK itself has to read it.
    QTest::keyClicks(minimum, QStringLiteral("2.5"));
    dialog.accept();
    return dialog.result();
  });
  // The script runs inside this call, so the dialog is closed and the settings are written when it
  // returns.
  graph.OnResourceGraphStyles();
  EXPECT_EQ(opened, 1);
  const ResGraphSettings& settings = graph.Settings();
  EXPECT_EQ(settings.styles[kSeriesRemaining].type, 2);
  EXPECT_EQ(settings.styles[kSeriesOverDemand].type, 2);
  EXPECT_EQ(settings.styles[kSeriesRemaining].fill, 0);
  EXPECT_EQ(settings.styles[kSeriesOverDemand].fill, 0);
  EXPECT_EQ(settings.scaleMode, u'v');
  EXPECT_DOUBLE_EQ(settings.scaleMaximum, 12.5);
  EXPECT_DOUBLE_EQ(settings.scaleMinimum, 2.5);
  EXPECT_EQ(settings.downtimeCode, u'B');
  EXPECT_EQ(settings.ruleLines, 0u);
  // The step of 6 is kept even though the rule lines are switched off.
  EXPECT_EQ(settings.ruleLinesEvery, 6);
  EXPECT_TRUE(document->IsModified());
}

TEST_F(ResGraphDialogsTest, CancelChangesNothingEvenAfterTheAttributesWereConfirmed) {
  MakeThreeTasks(true);
  CViewResGraph& graph = MakeView();
  // Building the plan may have marked the document as modified; cleared here so that the last
  // check sees only what the dialogs did.
  document->SetModifiedFlag(false);
  const ResGraphSettings before = graph.Settings();
  ResGraphWidget widget(graph, nullptr);
  Script(widget, [](QDialog& dialog) {
    // One script serves both dialogs and tells them apart by a check box that only the attributes
    // dialog has.
    if (dialog.findChild<QCheckBox*>(QStringLiteral("accumulate")) != nullptr) {
      // The attributes dialog, opened from the styles dialog.
      auto* accumulate = Find<QCheckBox>(dialog, "accumulate");
      EXPECT_FALSE(Find<QRadioButton>(dialog, "planStart")->isEnabled());
      accumulate->click();
      EXPECT_TRUE(Find<QRadioButton>(dialog, "planStart")->isEnabled());
      Find<QCheckBox>(dialog, "showActual")->setChecked(true);
      dialog.accept();
      return dialog.result();
    }
    Find<QComboBox>(dialog, "fillCombo")->setCurrentIndex(3);
    emit Find<QComboBox>(dialog, "fillCombo")->activated(3);
    // Runs the attributes dialog to its end, through the branch above, before the styles dialog is
    // rejected.
    Find<QPushButton>(dialog, "attributes")->click();
    dialog.reject();
    return dialog.result();
  });
  graph.OnResourceGraphStyles();
  EXPECT_EQ(opened, 2);
  // The accepted attributes went to the styles dialog's working copy, so rejecting that drops them
  // together with the new fill.
  EXPECT_EQ(graph.Settings(), before);
  EXPECT_FALSE(document->IsModified());
}

TEST_F(ResGraphDialogsTest, TheAttributesDialogShowsTheSettingsAndOkWritesThem) {
  MakeThreeTasks(true);
  CViewResGraph& graph = MakeView();
  // Mode 5 has no button of its own. Choosing Average afterwards must replace it with 2.
  graph.Settings().calculateMode = 5;  // shown as Peak
  ResGraphWidget widget(graph, nullptr);
  Script(widget, [](QDialog& dialog) {
    EXPECT_TRUE(Find<QRadioButton>(dialog, "peak")->isChecked());
    EXPECT_TRUE(Find<QRadioButton>(dialog, "dataDate")->isChecked());
    EXPECT_TRUE(Find<QCheckBox>(dialog, "showSupply")->isChecked());
    Find<QRadioButton>(dialog, "average")->click();
    Find<QRadioButton>(dialog, "costs")->click();
    Find<QCheckBox>(dialog, "showSupply")->setChecked(false);
    dialog.accept();
    return dialog.result();
  });
  ASSERT_TRUE(graph.RunCommand(kResGraphAttributesCommand));
  EXPECT_EQ(graph.Settings().calculateMode, 2);
  EXPECT_EQ(graph.Settings().valueKind, u'c');
  EXPECT_EQ(graph.Settings().showSupply, 0u);
}

TEST_F(ResGraphDialogsTest, ADoubleClickInTheGraphBodyOpensTheStylesDialog) {
  MakeThreeTasks(true);
  // Built without MakeView, so the view gets its size from the widget, as in a real window.
  view = std::make_unique<CViewResGraph>(document.get());
  ResGraphWidget widget(*view, nullptr);
  widget.resize(kClientWidth, 400);
  widget.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&widget));
  // The double click is sorted by header height and left pane, and the height is known only after
  // a first rendering.
  widget.Render(kClientWidth, 400);  // header metrics
  std::vector<QString> titles;
  Script(widget, [&titles](QDialog& dialog) {
    titles.push_back(dialog.windowTitle());
    dialog.reject();
    return dialog.result();
  });
  QTest::mouseDClick(&widget, Qt::LeftButton, Qt::NoModifier, QPoint(600, 300));
  ASSERT_EQ(titles.size(), 1u);
  EXPECT_EQ(titles[0], "Resource Graph Styles");
  QTest::mouseDClick(&widget, Qt::LeftButton, Qt::NoModifier, QPoint(100, 300));  // left pane
  // Still one title: the click at x = 100 fell in the left pane, which does not open the styles.
  EXPECT_EQ(titles.size(), 1u);
}

}  // namespace
}  // namespace quel
