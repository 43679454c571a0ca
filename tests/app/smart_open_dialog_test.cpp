#include "app/smart_open_dialog.h"

#include <QApplication>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <fstream>
#include <memory>

#include "app/brenmo_app.h"
#include "app/plans/plan_document_list.h"
#include "core/app/application_events.h"
#include "document/brenmo_doc.h"
#include "platform/commands/command_ids.h"
#include "tests/app/app_test_support.h"
#include "tests/app/started_program_test.h"
#include "tests/document/document_shell_fake.h"
#include "tests/document/document_test_context.h"
#include "tests/support/temp_config_dir.h"

namespace fs = std::filesystem;

namespace quel {
namespace {

class SmartOpenDialogTest : public ::testing::Test {
 protected:
  SmartOpenDialogTest() {
    TestQtApplication();
    test.Context().options.templatesPath = (folder.path() / "user").string();
    test.Context().options.globalTemplatesPath = (folder.path() / "shared").string();
    fs::create_directories(folder.path() / "user");
    fs::create_directories(folder.path() / "shared");
    std::ofstream(folder.path() / "shared" / "New Plan.plan") << "x";
    std::ofstream(folder.path() / "user" / "New Plan.plan") << "x";
  }

  DocumentTestContext test;
  FakeDocumentShell dialogs;
  TempDir folder;
};

TEST_F(SmartOpenDialogTest, OpenIsEnabledExactlyWhileATemplateIsSelected) {
  CSmartOpen dialog(test.Context(), dialogs);
  EXPECT_EQ(dialog.windowTitle(), "New Plan");
  ASSERT_EQ(dialog.TemplateList()->count(), 2);
  // The first template comes chosen, so Enter can open it.
  ASSERT_EQ(dialog.TemplateList()->selectedItems().size(), 1);
  EXPECT_EQ(dialog.TemplateList()->row(dialog.TemplateList()->selectedItems().front()), 0);
  EXPECT_TRUE(dialog.OpenButton()->isEnabled());
  EXPECT_TRUE(dialog.OpenButton()->isDefault());

  dialog.TemplateList()->clearSelection();
  EXPECT_FALSE(dialog.OpenButton()->isEnabled());
  EXPECT_FALSE(dialog.OpenSelected());
  dialog.TemplateList()->item(1)->setSelected(true);
  EXPECT_TRUE(dialog.OpenButton()->isEnabled());
}

TEST_F(SmartOpenDialogTest, EnterOpensTheTemplateChosenOnOpening) {
  CSmartOpen dialog(test.Context(), dialogs);
  QTimer::singleShot(0, &dialog, [&dialog] { QTest::keyClick(dialog.TemplateList(), Qt::Key_Return); });
  const SmartOpenChoice choice = dialog.Run();
  EXPECT_EQ(choice.mode, SmartOpenMode::NewPlan);
  EXPECT_EQ(choice.path, folder.path() / "shared" / "New Plan.plan");
}

TEST_F(SmartOpenDialogTest, TheSelectedTemplateIsTheChoiceFromItsOwnFolder) {
  for (int row : {0, 1}) {
    CSmartOpen dialog(test.Context(), dialogs);
    QTimer::singleShot(0, &dialog, [&dialog, row] {
      dialog.TemplateList()->item(row)->setSelected(true);
      dialog.OpenButton()->click();
    });
    const SmartOpenChoice choice = dialog.Run();
    EXPECT_EQ(choice.mode, SmartOpenMode::NewPlan);
    EXPECT_EQ(choice.path, folder.path() / (row == 0 ? "shared" : "user") / "New Plan.plan");
    EXPECT_EQ(dialog.GetFileName(), "New Plan.plan");
    EXPECT_FALSE(dialog.isVisible());
  }
  EXPECT_EQ(test.GetProfile().GetProfileInt("dont_tell_me", "ShowSmartOpen", -1), 1);
}

TEST_F(SmartOpenDialogTest, WithoutTemplatesTheDialogOffersTheProgramsNewPlan) {
  fs::remove(folder.path() / "shared" / "New Plan.plan");
  fs::remove(folder.path() / "user" / "New Plan.plan");
  CSmartOpen dialog(test.Context(), dialogs);
  ASSERT_EQ(dialog.TemplateList()->count(), 1);
  EXPECT_EQ(dialog.TemplateList()->item(0)->text(), "New Plan");
  dialog.TemplateList()->item(0)->setSelected(true);
  ASSERT_TRUE(dialog.OpenSelected());
  EXPECT_EQ(dialog.GetMode(), SmartOpenMode::NewPlan);
  EXPECT_TRUE(dialog.GetPath().empty());
}

TEST_F(SmartOpenDialogTest, BrowseTakesAnyPlanFileOrCancelsTheDialog) {
  test.Context().options.currentPlanFolder = folder.path().string();
  dialogs.ScriptDialog("");
  dialogs.ScriptDialog((folder.path() / "Bridge.xer").string());
  {
    CSmartOpen dialog(test.Context(), dialogs);
    QTimer::singleShot(0, &dialog, [&dialog] { dialog.Browse(); });
    EXPECT_EQ(dialog.Run().mode, SmartOpenMode::Cancelled);
  }
  ASSERT_EQ(dialogs.requests.size(), 1u);
  EXPECT_EQ(dialogs.requests[0].initialFolder, folder.path().string());
  EXPECT_FALSE(dialogs.requests[0].multipleSelection);
  EXPECT_EQ(dialogs.requests[0].filter.rfind("Plans (*.plan;*.pln;*.xer;", 0), 0u);

  CSmartOpen dialog(test.Context(), dialogs);
  QTimer::singleShot(0, &dialog, [&dialog] { dialog.Browse(); });
  const SmartOpenChoice choice = dialog.Run();
  EXPECT_EQ(choice.mode, SmartOpenMode::NewPlan);
  EXPECT_EQ(choice.path, folder.path() / "Bridge.xer");
}

// The program's File > New and its open gate.
class NewPlanCommandTest : public StartedProgramTest {
 protected:
  NewPlanCommandTest() {
    app->Context().options.templatesPath = (folder.path() / "templates").string();
    app->Context().options.globalTemplatesPath = (folder.path() / "shared").string();
    fs::create_directories(folder.path() / "templates");
    WritePlan(folder.path() / "templates" / "Bridge.plan");
  }
  // Answers the next modal smart-open dialog: Open on the first template,
  // or Cancel.
  // Answers the dialog once it is shown: the first turns of the event loop
  // may come before it (a loaded machine), so the timer looks again until
  // it has answered, for at most about five seconds.
  static void AnswerSmartOpen(bool open) {
    auto* timer = new QTimer;
    auto looks = std::make_shared<int>(0);
    QObject::connect(timer, &QTimer::timeout, [timer, looks, open] {
      auto* dialog = qobject_cast<CSmartOpen*>(QApplication::activeModalWidget());
      if (dialog == nullptr && ++*looks < 500) return;
      timer->stop();
      timer->deleteLater();
      if (dialog == nullptr) return;
      if (!open) {
        dialog->reject();
        return;
      }
      dialog->TemplateList()->item(0)->setSelected(true);
      dialog->OpenButton()->click();
    });
    timer->start(10);
  }

};

TEST_F(NewPlanCommandTest, FileNewMakesAnUntitledPlanFromTheChosenTemplate) {
  ASSERT_TRUE(started);
  app->m_timeLastAutoSave = {};
  const auto clock = app->m_timeLastAutoSave;
  AnswerSmartOpen(false);
  app->Router().Execute(commands::kFileNew);
  EXPECT_TRUE(app->Plans()->Plans().empty());
  EXPECT_EQ(app->m_timeLastAutoSave, clock);

  AnswerSmartOpen(true);
  app->Router().Execute(commands::kFileNew);
  ASSERT_EQ(app->Plans()->Plans().size(), 1u);
  const CBrenmoDoc& plan = *app->Plans()->Plans().front();
  EXPECT_EQ(plan.GetTitle(), "Untitled Plan 1");
  EXPECT_TRUE(plan.GetPathName().empty());
  EXPECT_NE(app->m_timeLastAutoSave, clock);
}

// An automation client joined to the program's events sees every open and
// may refuse one.
class RefusingClient final : public IApplicationEvents {
 public:
  void PlanBeforeOpen(bool& cancel) override {
    ++beforeOpen;
    cancel = refuse;
  }
  void PlanAfterOpen(CBrenmoDoc* plan) override { afterOpen.push_back(plan); }
  bool refuse = true;
  int beforeOpen = 0;
  std::vector<CBrenmoDoc*> afterOpen;
};

TEST_F(NewPlanCommandTest, AClientsCancelInPlanBeforeOpenStopsTheProgramsOpen) {
  ASSERT_TRUE(started);
  const fs::path file = folder.path() / "a.plan";
  WritePlan(file);
  RefusingClient client;
  app->Context().events.Join(client);
  EXPECT_EQ(app->OpenDocumentFile(file), nullptr);
  EXPECT_EQ(client.beforeOpen, 1);
  EXPECT_TRUE(app->Plans()->Plans().empty());
  EXPECT_TRUE(app->GetProfile().ListKeys("Recent File List").empty());

  client.refuse = false;
  CBrenmoDoc* plan = app->OpenDocumentFile(file);
  ASSERT_NE(plan, nullptr);
  EXPECT_EQ(client.afterOpen, std::vector<CBrenmoDoc*>{plan});
  app->Context().events.Leave(client);
}

}  // namespace
}  // namespace quel
