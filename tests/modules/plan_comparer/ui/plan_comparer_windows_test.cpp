// The comparer's windows offscreen: the dialog over a headless program's
// plans (its boxes, the plan list, Compare refused without a second plan,
// Cancel), and the report window's layout and File menu.
#include <unistd.h>

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <filesystem>

#include "automation/application/ccom_application.h"
#include "automation/headless/headless_host.h"
#include "companions/quelgrid/ui/quel_grid_widget.h"
#include "core/application_context.h"
#include "modules/common/automation_calls.h"
#include "modules/common/module_host.h"
#include "modules/plan_comparer/ui/frm_compare_plans.h"
#include "modules/plan_comparer/ui/frm_compare_plans_qg.h"
#include "platform/profile/profile.h"
#include "tests/platform/ui/qt_test_app.h"
#include "tests/support/scripted_prompt.h"

namespace quel::comparer {
namespace {

// The dialog case runs over a live application object built on a HeadlessHost, holding one plan
// saved as a.plan, while messages land in a ScriptedPrompt reached through the globally installed
// module host. SetUp builds that chain and TearDown takes it apart. The report window cases need
// none of it: they construct the window directly, and either read its geometry once events have
// been processed or queue a zero-delay timer that acts while exec() is blocking.
class ComparePlansDialogTest : public ::testing::Test {
 protected:
  void SetUp() override {
    TestApp();
    // The process id keeps test processes running side by side out of each other's folder.
    folder_ = std::filesystem::temp_directory_path() / ("quel_comparer_ui_" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder_);
    context_.SetProfile(std::make_shared<Profile>(folder_ / "profile.ini"));
    host_.EventHub().SetStartupComplete(true);
    app_ = Ref<Dispatch>(CCOMApplication::Create(host_));
    const Ref<Dispatch> plan = GetObjectValue(*GetObjectValue(*app_, "Plans"), "Add");
    // Saving gives the plan its file name, which the dialog case expects to find as the text of
    // the only entry in the base plan list.
    CallMethod(*plan, "SaveAs", {Variant::Text((folder_ / "a.plan").string())});
    moduleHost_.prompt = prompt_.get();
    // A raw pointer to a fixture member goes into global state, so TearDown has to clear it before
    // the fixture is destroyed.
    SetModuleHost(&moduleHost_);
  }
  void TearDown() override {
    SetModuleHost(nullptr);
    app_ = Ref<Dispatch>();
    std::error_code error;
    // The error_code overload does not throw on a failed removal, so leftovers on disk cannot fail
    // a test.
    std::filesystem::remove_all(folder_, error);
  }

  std::filesystem::path folder_;
  // Must stay above host_, which is constructed with a reference to it and is destroyed first.
  ApplicationContext context_;
  HeadlessHost host_{context_};
  Ref<Dispatch> app_;
  std::shared_ptr<ScriptedPrompt> prompt_ = std::make_shared<ScriptedPrompt>();
  ModuleHost moduleHost_;
};

TEST_F(ComparePlansDialogTest, TheDialogShowsThePlansAndBoxesAndRefusesCompareWithoutASecondPlan) {
  ComparisonRequest request;
  ComparePlansDialog rules(*app_, request);
  frmComparePlans dialog(rules);
  EXPECT_EQ(dialog.windowTitle(), "Compare Plans");
  EXPECT_EQ(dialog.size(), QSize(590, 350));
  ASSERT_EQ(dialog.BasePlan().count(), 1);
  EXPECT_EQ(dialog.BasePlan().currentText().toStdString(), (folder_ / "a.plan").string());
  EXPECT_TRUE(dialog.OpenButton().isEnabled());
  EXPECT_EQ(dialog.Box(IndexOf(CompareCategory::TimeNow)).text(), "Data Date");
  EXPECT_EQ(dialog.Box(IndexOf(CompareCategory::RiskProbLinks)).text(), "Risk Probabilistic Links");
  for (std::size_t i = 0; i < kCategoryCount; ++i) EXPECT_FALSE(dialog.Box(i).isChecked());

  dialog.show();
  // The click aims near the left edge, where the indicator sits. The default target is the
  // widget's centre, which on a wide box can lie outside the area that toggles it.
  QTest::mouseClick(&dialog.Box(IndexOf(CompareCategory::Logic)), Qt::LeftButton, {}, QPoint(6, 8));
  EXPECT_TRUE(rules.Checked(IndexOf(CompareCategory::Logic)));
  QTest::mouseClick(&dialog.CompareButton(), Qt::LeftButton);
  ASSERT_EQ(prompt_->Shown().size(), 1u);
  EXPECT_EQ(prompt_->Shown().front().text, "Please open a plan to compare the base plan with");
  EXPECT_TRUE(dialog.isVisible()) << "the dialog stays open";
  QTest::mouseClick(&dialog.CancelButton(), Qt::LeftButton);
  EXPECT_FALSE(dialog.isVisible());
  EXPECT_TRUE(request.dialogCancelled);
}

TEST(FrmComparePlansQGTest, TheGridFillsTheWindowAndTheExcelCommandWaits) {
  TestApp();
  frmComparePlansQG window;
  EXPECT_EQ(window.windowTitle(), "Compare Plans Report");
  EXPECT_EQ(window.Heading().text(), "Comparison Report");
  EXPECT_EQ(window.ExcelButton().text(), "  View in Excel");
  EXPECT_FALSE(window.ExcelButton().isEnabled());
  EXPECT_FALSE(window.ExcelItem().isEnabled());
  EXPECT_EQ(window.Grid().Grid().Cols(), 4);
  window.show();
  QApplication::processEvents();
  // The menu's height depends on the style, so it is measured and added to the resize below. That
  // leaves exactly 800 by 600 for the area holding the controls, whatever the platform.
  const int menuHeight = window.height() - window.Grid().parentWidget()->height();
  window.resize(800, 600 + menuHeight);
  QApplication::processEvents();
  EXPECT_EQ(window.Grid().geometry(), QRect(8, 64, 785, 530));
  // QRect::right() is x + width - 1, so the added 1 gives the edge just past the button.
  EXPECT_EQ(window.ExcelButton().geometry().right() + 1, 792);
  EXPECT_EQ(window.Grid().Grid().ColWidth(0), 194);
  window.resize(15, 600);
  QApplication::processEvents();
  EXPECT_EQ(window.Grid().geometry(), QRect(8, 64, 785, 530)) << "too narrow: nothing moves";
}

TEST(FrmComparePlansQGTest, TheExcelCommandsExportAndCloseTheWindow) {
  TestApp();
  int exports = 0;
  // The callback reports failure on its first call (1 == 2) and success on its second, so a single
  // window shows both outcomes.
  frmComparePlansQG window(nullptr, [&](QuelGrid&) { return ++exports == 2; });
  EXPECT_TRUE(window.ExcelButton().isEnabled());
  EXPECT_TRUE(window.ExcelItem().isEnabled());
  window.show();
  // Queued before exec(), because exec() blocks until the window closes; the lambda runs inside
  // its event loop.
  QTimer::singleShot(0, [&] {
    // A failed export keeps the window; the next one closes it.
    QTest::mouseClick(&window.ExcelButton(), Qt::LeftButton);
    EXPECT_TRUE(window.isVisible());
    window.ExcelItem().trigger();
  });
  EXPECT_EQ(window.exec(), QDialog::Accepted);
  EXPECT_EQ(exports, 2);
}

TEST(FrmComparePlansQGTest, CloseInTheFileMenuEndsTheWindow) {
  TestApp();
  frmComparePlansQG window;
  window.show();
  QTimer::singleShot(0, [&] { window.CloseItem().trigger(); });
  EXPECT_EQ(window.exec(), QDialog::Accepted);
}

}  // namespace
}  // namespace quel::comparer
