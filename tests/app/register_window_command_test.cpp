// Risk > Register... and Build Impacted Risk Plan... of a plan window open
// the register window over that plan; Return to plan stores its register.
#include <QAction>
#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QTimer>
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "app/brenmo_app.h"
#include "app/plan_windows.h"
#include "app/plans/plan_document_list.h"
#include "document/brenmo_doc.h"
#include "model/plan_texts.h"
#include "platform/commands/command_ids.h"
#include "platform/commands/command_router.h"
#include "platform/ui/commands/command_binder.h"
#include "register/register_format.h"
#include "register/ui/risk_register_window.h"
#include "register/window/register_menu.h"
#include "tests/app/started_program_test.h"
#include "tests/document/scripted_choice_prompt.h"

namespace quel {
namespace {

class RegisterWindowCommandTest : public StartedProgramTest {
 protected:
  RegisterWindowCommandTest() {
    app->Context().options.templatesPath = (folder.path() / "templates").string();
    std::filesystem::create_directories(folder.path() / "templates");
    WritePlan(folder.path() / "templates" / "New Plan.plan");
    app->Context().SetPrompt(scripted);
  }

  CBrenmoDoc& OpenNewPlan() {
    app->Router().Execute(commands::kFileNewFromTemplate);
    CBrenmoDoc& plan = *app->Plans()->Plans().back();
    Area().setActiveSubWindow(app->GetPlanWindows()->WindowOf(plan));
    return plan;
  }
  // Once the register window is up: what it shows, then Return to plan.
  void ReturnToPlanWhenShown() {
    QTimer::singleShot(0, [this] {
      auto* window = qobject_cast<CRiskRegisterWindow*>(QApplication::activeModalWidget());
      if (window == nullptr) return;
      title = window->windowTitle();
      for (QAction* popup : window->Menus()->actions())
        if (popup->menu() != nullptr)
          for (QAction* action : popup->menu()->actions())
            if (CommandBinder::CommandIdOf(*action) == register_cmd::kReturnToPlan) action->trigger();
    });
  }

  std::shared_ptr<ScriptedChoicePrompt> scripted = std::make_shared<ScriptedChoicePrompt>();
  QString title;
};

TEST_F(RegisterWindowCommandTest, RegisterOpensTheWindowOverTheActivePlanAndReturnStoresItsRegister) {
  ASSERT_TRUE(started);
  CBrenmoDoc& other = OpenNewPlan();
  CBrenmoDoc& plan = OpenNewPlan();
  ASSERT_NE(&other, &plan);
  ReturnToPlanWhenShown();
  ASSERT_TRUE(app->Router().Execute(33573));
  EXPECT_EQ(title, "Risk Register");
  // The load options were asked, the standard register taken.
  ASSERT_EQ(scripted->Choices().size(), 1u);
  EXPECT_EQ(scripted->Choices()[0].dialogId, 3021);
  EXPECT_FALSE(plan.GetPlanTexts().GetPlanData(kRiskRegisterPlanData).empty());
  EXPECT_TRUE(other.GetPlanTexts().GetPlanData(kRiskRegisterPlanData).empty());
  EXPECT_TRUE(plan.IsModified());
}

TEST_F(RegisterWindowCommandTest, BuildImpactedRiskPlanOpensTheWindowForARegisterWithoutRisks) {
  ASSERT_TRUE(started);
  CBrenmoDoc& plan = OpenNewPlan();
  plan.SetModifiedFlag(false);
  ReturnToPlanWhenShown();
  ASSERT_TRUE(app->Router().Execute(35804));
  EXPECT_EQ(title, "Risk Register");
  // Build mode leaves the plan's modified mark as it found it.
  EXPECT_FALSE(plan.IsModified());
}

}  // namespace
}  // namespace quel
