// The register window and its load-options dialog, offscreen: the menus and
// toolbar, the tabs, the keys that leave, the toolbar switch.
#include "register/ui/risk_register_window.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QRadioButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QToolBar>

#include <filesystem>
#include <fstream>
#include <memory>

#include "model/plan_texts.h"
#include "platform/profile/profile.h"
#include "platform/ui/commands/command_binder.h"
#include "platform/ui/widgets/grid_widget.h"
#include "register/register_format.h"
#include "register/ui/register_load_options_dialog.h"
#include "register/window/register_load_options.h"
#include "register/window/register_menu.h"
#include "register/window/risk_register_dlg.h"
#include "tests/document/scripted_choice_prompt.h"
#include "tests/platform/ui/qt_test_app.h"
#include "tests/platform/ui/small_screen_fit.h"
#include "tests/register/register_test_plan.h"
#include "tests/support/temp_config_dir.h"

namespace quel {
namespace {

// The window is not opened by the constructor but by Open(), so a test can first put files into
// the program folder that the window reads.
class RiskRegisterWindowTest : public ::testing::Test {
 protected:
  // The profile entry keeps the load-options dialog away, which would otherwise block Start().
  RiskRegisterWindowTest() {
    TestApp();
    plan_.Context().SetPrompt(prompt_);
    plan_.Context().GetProfile()->WriteProfileInt("RiskRegister", "ShowLoadOptionsDlg", 0);
  }
  // The register comes first because the window refers to it. A failed Start() leaves only this
  // method, so the test goes on. The wait at the end lets the layout settle before positions are
  // read.
  void Open() {
    dlg_ = std::make_unique<CRiskRegisterDlg>(&plan_.Doc(), false);
    window_ = std::make_unique<CRiskRegisterWindow>(*dlg_, plan_.Context().GetProfile());
    window_->show();
    ASSERT_TRUE(window_->Start());
    QTest::qWait(0);
  }
  // Looks through the menus in the bar and one level of submenus below them, and returns null if
  // the id is not there. The tests pass it ids for actions that they expect to exist, and use the
  // result at once.
  QAction* MenuAction(int id) {
    for (QAction* popup : window_->Menus()->actions())
      if (popup->menu() != nullptr)
        for (QAction* action : popup->menu()->actions()) {
          if (CommandBinder::CommandIdOf(*action) == id) return action;
          if (action->menu() != nullptr)
            for (QAction* inner : action->menu()->actions())
              if (CommandBinder::CommandIdOf(*inner) == id) return inner;
        }
    return nullptr;
  }
  // Returns the titles in menu bar order with their ampersands, so a comparison covers order and
  // access keys too.
  QStringList Popups() {
    QStringList texts;
    for (QAction* popup : window_->Menus()->actions()) texts << popup->text();
    return texts;
  }

  // window_ refers to *dlg_, and dlg_ to the plan's document, so they are declared in that order
  // and destroyed in reverse.
  RegisterTestPlan plan_;
  std::shared_ptr<ScriptedChoicePrompt> prompt_ = std::make_shared<ScriptedChoicePrompt>();
  std::unique_ptr<CRiskRegisterDlg> dlg_;
  std::unique_ptr<CRiskRegisterWindow> window_;
};

TEST_F(RiskRegisterWindowTest, FitsASmallScreenAndResizes) {
  Open();
  EXPECT_TRUE(FitsTheSmallScreenAndResizes(*window_));
}

TEST_F(RiskRegisterWindowTest, OpensWithItsMenusTabsAndStatusLine) {
  Open();
  EXPECT_EQ(window_->windowTitle(), "Risk Register");
  EXPECT_EQ(Popups(), (QStringList{"&File", "&Edit", "&View", "&Tools", "&Reports", "Custom", "&Help"}));
  ASSERT_EQ(window_->Tabs()->count(), 2);
  EXPECT_EQ(window_->Tabs()->tabText(0), "Qualitative");
  EXPECT_EQ(window_->Tabs()->tabText(1), "Quantitative");
  EXPECT_FALSE(window_->Toolbar()->isVisible());
  EXPECT_TRUE(window_->StatusLine()->isVisible());
  // The menus show their states as they open.
  for (QAction* popup : window_->Menus()->actions()) emit popup->menu()->aboutToShow();
  ASSERT_NE(MenuAction(register_cmd::kReturnToPlan), nullptr);
  EXPECT_TRUE(MenuAction(register_cmd::kReturnToPlan)->isEnabled());
  EXPECT_TRUE(MenuAction(register_cmd::kSaveRegisterAndPlan)->isEnabled());
  for (const int id : {register_cmd::kImportRegister, register_cmd::kExportRegister, register_cmd::kColumnsAll, 33609, 33581})
    ASSERT_NE(MenuAction(id), nullptr) << id;
  EXPECT_TRUE(MenuAction(register_cmd::kImportRegister)->isEnabled());
  EXPECT_EQ(window_->Toolbar()->actions().size(), 7);
  const QRect tabs = window_->Tabs()->geometry();
  EXPECT_EQ(tabs.left(), 4);
  EXPECT_EQ(tabs.top(), 4);
  // The tabs keep 4 pixels free on either side, so they are 8 narrower than the client area.
  EXPECT_EQ(tabs.width(), window_->Client()->width() - 8);
}

// With the toolbar shown, the tabs start at 30 and not at 4, so 26 pixels are set aside for it.
// The second switch must give them back, or a gap would remain.
TEST_F(RiskRegisterWindowTest, TheToolbarSwitchMovesTheTabsBelowOrAboveIt) {
  Open();
  MenuAction(register_cmd::kToolbarSwitch)->trigger();
  EXPECT_TRUE(window_->Toolbar()->isVisible());
  EXPECT_EQ(window_->Tabs()->geometry().top(), 30);
  MenuAction(register_cmd::kToolbarSwitch)->trigger();
  EXPECT_FALSE(window_->Toolbar()->isVisible());
  EXPECT_EQ(window_->Tabs()->geometry().top(), 4);
}

TEST_F(RiskRegisterWindowTest, ClickingTheQuantitativeTabShowsItsPage) {
  Open();
  QTabBar* bar = window_->Tabs()->tabBar();
  // Clicks the tab itself instead of setting the index, so the way from the tab bar to the
  // register is tested. Register and widget must then agree on the page.
  QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(1).center());
  EXPECT_EQ(dlg_->GetSelectedTab(), kRegisterQuantitativePage);
  EXPECT_EQ(window_->Tabs()->currentIndex(), 1);
}

// The results page, which has no tab, holds its one grid; the register
// gives it no rows.
TEST_F(RiskRegisterWindowTest, TheResultsPageShowsItsGrid) {
  Open();
  // The page can't be reached by a click, having no tab, so the register is asked to show it.
  // Going back to the qualitative page must hide it again.
  dlg_->ShowTab(kRegisterResultsPage);
  ASSERT_NE(window_->ResultsGrid(), nullptr);
  EXPECT_TRUE(window_->ResultsPage()->isVisible());
  EXPECT_TRUE(window_->ResultsGrid()->isVisible());
  EXPECT_EQ(window_->ResultsGrid()->model()->rowCount(), 0);
  EXPECT_EQ(window_->ResultsGrid()->geometry(), QRect(14, 16, 573, 488));
  dlg_->ShowTab(kRegisterQualitativePage);
  EXPECT_FALSE(window_->ResultsPage()->isVisible());
}

// Escape and Return both go through the question about saving. Cancel must keep the window open,
// and Yes must write the risk to the plan before the window closes.
TEST_F(RiskRegisterWindowTest, EscapeOnAChangedRegisterAsksFirstAndCancelKeepsTheWindow) {
  Open();
  dlg_->AddRisk("A");
  dlg_->SetModified();
  // The answer has to be in place before the key is sent, because the question is asked while the
  // key is handled.
  prompt_->Script(PromptResult::Cancel);
  QTest::keyClick(window_.get(), Qt::Key_Escape);
  ASSERT_EQ(prompt_->Messages().size(), 1u);
  EXPECT_EQ(prompt_->Messages()[0].text, "Do you wish to save changes made to the Risk Register?");
  EXPECT_TRUE(window_->isVisible());
  EXPECT_FALSE(window_->Ended());
  prompt_->Script(PromptResult::Yes);
  QTest::keyClick(window_.get(), Qt::Key_Return);
  EXPECT_TRUE(window_->Ended());
  EXPECT_FALSE(window_->isVisible());
  // The risk added above has to be found in the plan's text, which shows that Yes saved it and did
  // not just close the window.
  EXPECT_NE(plan_.Doc().GetPlanTexts().GetPlanData(kRiskRegisterPlanData).find("ID=\"A\""), std::string::npos);
}

// Nothing was changed, so no question is asked, yet the register is still written to the plan on
// the way out.
TEST_F(RiskRegisterWindowTest, ReturnToPlanStoresAndCloses) {
  Open();
  MenuAction(register_cmd::kReturnToPlan)->trigger();
  EXPECT_TRUE(window_->Ended());
  EXPECT_FALSE(plan_.Doc().GetPlanTexts().GetPlanData(kRiskRegisterPlanData).empty());
  EXPECT_TRUE(prompt_->Messages().empty());
}

// The keys the menu shows work in the window: Ctrl+S stores the register in
// the plan and leaves the window open.
TEST_F(RiskRegisterWindowTest, CtrlSSavesTheRegisterAndKeepsTheWindow) {
  Open();
  dlg_->AddRisk("K");
  EXPECT_TRUE(MenuAction(register_cmd::kSaveRegisterAndPlan)->text().endsWith("Ctrl+S"));
  // The key goes to the window and not to a menu, so this fails if the shortcut is only shown in
  // the menu text and not bound.
  QTest::keyClick(window_.get(), Qt::Key_S, Qt::ControlModifier);
  EXPECT_FALSE(window_->Ended());
  EXPECT_NE(plan_.Doc().GetPlanTexts().GetPlanData(kRiskRegisterPlanData).find("ID=\"K\""), std::string::npos);
}

TEST_F(RiskRegisterWindowTest, TheModulesFileCanRemoveTheCustomMenu) {
  TempDir folder;
  std::filesystem::create_directories(folder.path() / "RiskRegister");
  // The file has to be there before Open(). The temporary stream closes it at the end of the
  // statement.
  std::ofstream(folder.path() / "RiskRegister" / "CustomMods.xml") << "<Mods><ShowMenu>False</ShowMenu></Mods>";
  plan_.Context().m_strProgramFolder = folder.path();
  Open();
  // Only the custom menu is gone. The others keep their order, with Help directly after Reports.
  EXPECT_EQ(Popups(), (QStringList{"&File", "&Edit", "&View", "&Tools", "&Reports", "&Help"}));
}

// The reports and modules come from two files in the program folder. The test checks how their
// entries become menu actions, and that opening a menu again brings the list up to date without
// doubling it.
TEST_F(RiskRegisterWindowTest, OpeningAMenuListsTheInstallationsReportsAndModules) {
  TempDir program;
  plan_.Context().m_strProgramFolder = program.path();
  std::filesystem::create_directories(program.path() / "RiskRegister");
  // The report entry below points to this file, so it has to exist, though it may be empty.
  std::ofstream(program.path() / "r.xsl") << "";
  std::ofstream(program.path() / "RiskRegister/CustomReports.xml")
      << "<R><RRReport><MenuName>Top Risks.xrb</MenuName><FileLocation>\\r.xsl</FileLocation></RRReport></R>";
  std::ofstream(program.path() / "RiskRegister/CustomMods.xml")
      << "<M><MenuName>Extras</MenuName><CustomMod><MenuName>Tidy</MenuName><ModuleName>T</ModuleName></CustomMod></M>";
  // Opened only now, with the files written, since the title of the custom menu, "Extras", is
  // taken from one of them.
  Open();
  QMenu* reports = nullptr;
  QMenu* custom = nullptr;
  for (QAction* popup : window_->Menus()->actions()) {
    if (popup->text() == "&Reports") reports = popup->menu();
    if (popup->text() == "Extras") custom = popup->menu();
  }
  ASSERT_NE(reports, nullptr);
  ASSERT_NE(custom, nullptr);
  // Each opening fills the list again. The second round must also count five, four fixed actions
  // and one report, or the entries of the first were not removed.
  for (int round = 0; round < 2; ++round) {
    emit reports->aboutToShow();
    ASSERT_EQ(reports->actions().size(), 5) << round;
    // The menu shows the name from the file without its ending: "Top Risks.xrb" becomes "Top
    // Risks".
    EXPECT_EQ(reports->actions()[4]->text(), "Top Risks");
    // The first report gets id 35700 and the first module 35890, so a command id tells which entry
    // was chosen.
    EXPECT_EQ(CommandBinder::CommandIdOf(*reports->actions()[4]), 35700);
    EXPECT_TRUE(reports->actions()[4]->isEnabled());
  }
  ASSERT_EQ(custom->actions().size(), 1);
  EXPECT_EQ(custom->actions()[0]->text(), "Tidy");
  EXPECT_EQ(CommandBinder::CommandIdOf(*custom->actions()[0]), 35890);
  // A file edited while the window is open shows at the next opening.
  std::ofstream(program.path() / "RiskRegister/CustomReports.xml") << "<R/>";
  // The signal comes from the custom menu, but it is the reports menu that has lost its entry:
  // opening one menu refreshes the others too.
  emit custom->aboutToShow();
  EXPECT_EQ(reports->actions().size(), 4);
}

// Needs no plan or register, only a request and the dialog. The first option is already chosen, so
// accepting without a choice gives selection 0.
TEST(RiskRegisterLoadOptionsTest, OffersTheStandardRegisterAndTakesTheTick) {
  TestApp();
  CRiskRegisterLoadOptions dialog(MakeRegisterLoadOptionsRequest());
  EXPECT_EQ(dialog.windowTitle(), "Risk Register");
  EXPECT_TRUE(dialog.Option(0)->isChecked());
  EXPECT_TRUE(dialog.Option(0)->isEnabled());
  EXPECT_TRUE(dialog.Option(1)->isEnabled());
  EXPECT_TRUE(dialog.Option(2)->isEnabled());
  EXPECT_EQ(dialog.Option(2)->text(), "Launch risk register wizard");
  EXPECT_EQ(dialog.Option(1)->text(), "Import existing risk register");
  EXPECT_FALSE(dialog.DontShowAgain()->isChecked());
  dialog.show();
  // The click is aimed at the indicator near the left edge, at half the height of the box.
  QTest::mouseClick(dialog.DontShowAgain(), Qt::LeftButton, {}, QPoint(4, dialog.DontShowAgain()->height() / 2));
  dialog.accept();
  // Read after accept(): the result, the index of the chosen option and one entry for the single
  // check box, true because it was ticked.
  const ChoicePromptAnswer answer = dialog.Answer();
  EXPECT_EQ(answer.result, kChoicePromptOk);
  EXPECT_EQ(answer.selections, (std::vector<int>{0}));
  EXPECT_EQ(answer.checks, (std::vector<bool>{true}));
}

}  // namespace
}  // namespace quel
