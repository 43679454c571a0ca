// The "Cash Flow Settings" dialog under offscreen QTest on a new plan.
#include "document/cashflow/ui/pcf_settings_dialog.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QTableWidget>
#include <QTest>

#include <memory>
#include <string>

#include "document/brenmo_doc.h"
#include "document/cashflow/pcf_settings.h"
#include "document/cashflow/pcf_settings_model.h"
#include "document/plan_settings.h"
#include "model/plan_texts.h"
#include "tests/document/document_test_context.h"
#include "tests/platform/ui/qt_test_app.h"

namespace quel {
namespace {

class PcfSettingsWindow : public ::testing::Test {
 protected:
  // The resource is added first, so the model and the dialog are both made from a plan that
  // already holds LAB.
  PcfSettingsWindow() {
    TestApp();
    EXPECT_TRUE(doc->AddResource("LAB", "Labour", kLoadingNormal, 50.0, -1, false, true, false));
    model = std::make_unique<PcfSettingsModel>(*doc);
    window = std::make_unique<PcfSettingsDialog>(*doc, *model);
    // The click helper needs a laid-out grid, and the tests read isVisible() to tell whether
    // accept() closed the window.
    window->show();
  }
  // Clicks the check box of a grid cell.
  void ClickCheck(QTableWidget* grid, int row, int column) {
    // The item rectangle is in viewport coordinates, so the click goes to the viewport. Ten pixels
    // from the left edge at half height hits the check box and not the text beside it.
    const QRect cell = grid->visualItemRect(grid->item(row, column));
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, QPoint(cell.left() + 10, cell.center().y()));
    QApplication::processEvents();
  }
  std::string Text() { return doc->GetPlanTexts().GetPlanData(kPcfSettingsPlanText); }

  // Destruction runs in reverse order: the dialog goes before the model and the plan it was given
  // by reference.
  DocumentTestContext context;
  std::unique_ptr<CBrenmoDoc> doc = context.MakeNewPlan();
  std::unique_ptr<PcfSettingsModel> model;
  std::unique_ptr<PcfSettingsDialog> window;
};

TEST_F(PcfSettingsWindow, ACheckedResourceAddsARowOfCheckedCells) {
  QTableWidget* combinations = window->CombinationGrid();
  ASSERT_EQ(combinations->rowCount(), 1);
  ASSERT_EQ(combinations->columnCount(), 1);
  EXPECT_EQ(combinations->horizontalHeaderItem(0)->text(), "Entire Plan");
  // The resource's index in the plan serves directly as its row in the resource grid.
  const int lab = doc->FindResourceById("LAB");
  ClickCheck(window->ResourceGrid(), lab, 0);
  ASSERT_EQ(combinations->rowCount(), 2);
  EXPECT_EQ(combinations->verticalHeaderItem(1)->text(), "LAB");
  EXPECT_EQ(combinations->item(1, 0)->checkState(), Qt::Checked);
  ClickCheck(combinations, 1, 0);
  EXPECT_EQ(combinations->item(1, 0)->checkState(), Qt::Unchecked);
  // Unchecked and checked again: the state chosen in between is back.
  ClickCheck(window->ResourceGrid(), lab, 0);
  EXPECT_EQ(combinations->rowCount(), 1);
  ClickCheck(window->ResourceGrid(), lab, 0);
  EXPECT_EQ(combinations->item(1, 0)->checkState(), Qt::Unchecked);
}

TEST_F(PcfSettingsWindow, OkWithAnEmptyDateIsRefusedAndNothingIsWritten) {
  // Both the stored text and a plan setting are captured, since a refused OK followed by Cancel
  // must leave each as it was.
  const std::string before = Text();
  const int period = doc->Settings().risk.m_nPCFCollPeriod;
  window->StartDate()->clear();
  window->accept();
  EXPECT_TRUE(window->isVisible());
  ASSERT_EQ(context.Prompt().Shown().size(), 1u);
  // rfind with position 0 can only match at the start, so this tests the prefix and lets further
  // text follow.
  EXPECT_EQ(context.Prompt().Shown()[0].text.rfind("The entered date is not valid!", 0), 0u);
  window->reject();
  EXPECT_EQ(Text(), before);
  EXPECT_EQ(doc->Settings().risk.m_nPCFCollPeriod, period);
}

TEST_F(PcfSettingsWindow, OkStoresTheCheckedCombinations) {
  ClickCheck(window->ResourceGrid(), doc->FindResourceById("LAB"), 0);
  window->accept();
  EXPECT_FALSE(window->isVisible());
  const std::optional<XmlElement> root = ParseXmlDocument(Text());
  ASSERT_TRUE(root.has_value());
  // Each pair names a row and a column. The row present from the start is stored as _COST, and LAB
  // follows because its new cell starts out checked.
  const std::vector<PcfCombinationName> expected = {{"_COST", "Entire Plan"}, {"LAB", "Entire Plan"}};
  EXPECT_EQ(ReadPcfAnalysisSettings(*root).combinations, expected);
}

}  // namespace
}  // namespace quel
