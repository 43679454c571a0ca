// The Custom Legend dialog driven by its buttons, list and text field.
#include "views/common/ui/custom_legend_dialog.h"

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

#include <string>
#include <vector>

#include "tests/platform/ui/qt_test_app.h"

namespace quel {
namespace {

class CustomLegendDialogTest : public ::testing::Test {
 protected:
  void SetUp() override { TestApp(); }
};

TEST_F(CustomLegendDialogTest, InsertsRenamesAndOkHandsBackTheListOrder) {
  const std::vector<CustomLegendEntry> caller{{ShapeStyle{}, "kept"}};
  int defines = 0;
  // Stands in for the style editor: it counts its calls and writes symbol 3 into the style it is
  // handed, which the last checks look for.
  CLegendCustom dialog(caller, [&defines](ShapeStyle& style, QWidget*) {
    ++defines;
    style.Value(ShapeStyle::kSymbol) = 3;
    return true;
  });
  dialog.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
  EXPECT_EQ(dialog.TextEdit()->text(), QStringLiteral("Add your text here"));
  dialog.InsertButton()->click();
  EXPECT_EQ(dialog.ListWidget()->count(), 2);
  // The inserted row becomes current, so the typing and the Define click below act on row 1.
  EXPECT_EQ(dialog.ListWidget()->currentRow(), 1);
  // Without the selection the typed keys would be added to the default text instead of replacing
  // it.
  dialog.TextEdit()->selectAll();
  QTest::keyClicks(dialog.TextEdit(), "Critical");
  dialog.DefineButton()->click();
  // Moving to the other row must bring up its own name and leave "Critical" with row 1.
  dialog.ListWidget()->setCurrentRow(0);
  EXPECT_EQ(dialog.TextEdit()->text(), QStringLiteral("kept"));
  dialog.accept();
  ASSERT_EQ(dialog.Entries().size(), 2u);
  EXPECT_EQ(dialog.Entries()[1].name, "Critical");
  EXPECT_EQ(dialog.Entries()[1].style.Value(ShapeStyle::kSymbol), 3);
  EXPECT_EQ(defines, 1);
}

TEST_F(CustomLegendDialogTest, HelpRunsWhatTheCallerGave) {
  CLegendCustom dialog({}, nullptr);
  int helps = 0;
  dialog.SetHelp([&helps] { ++helps; });
  dialog.HelpButton()->click();
  EXPECT_EQ(helps, 1);
}

TEST_F(CustomLegendDialogTest, CancelHandsNothingBack) {
  // Two entries make the outcomes distinct: after the deletion the list shows one, yet a cancelled
  // dialog returns none, neither the edited list nor the original.
  CLegendCustom dialog({{ShapeStyle{}, "a"}, {ShapeStyle{}, "b"}}, nullptr);
  dialog.ListWidget()->setCurrentRow(0);
  dialog.DeleteButton()->click();
  EXPECT_EQ(dialog.ListWidget()->count(), 1);
  dialog.reject();
  EXPECT_TRUE(dialog.Entries().empty());
}

}  // namespace
}  // namespace quel
