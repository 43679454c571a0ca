// The program with the build's program folder and a fresh profile: File >
// New offers the shipped template and makes a plan from it without a word,
// and Open Samples opens the plan dialog on the shipped samples, each of
// which opens without a message.
#include <QApplication>
#include <QFileDialog>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTimer>
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/plans/plan_document_list.h"
#include "app/smart_open_dialog.h"
#include "document/brenmo_doc.h"
#include "platform/commands/command_ids.h"
#include "platform/ui/commands/command_binder.h"
#include "tests/app/started_program_test.h"
#include "tests/document/scripted_choice_prompt.h"
#include "tests/support/program_folder.h"

namespace fs = std::filesystem;

namespace quel {
namespace {

class ProgramFolderTest : public StartedProgramTest {
 protected:
  ProgramFolderTest() {
    // The program's own folders as the build laid them out; the user's
    // templates folder of a fresh profile holds nothing.
    for (const char* sub : {"Templates", "Samples"})
      fs::copy(BuildProgramFolder() / sub, programFolder.path() / sub, fs::copy_options::recursive);
    fs::create_directories(folder.path() / "my templates");
    app->Context().options.templatesPath = (folder.path() / "my templates").string();
    app->Context().SetPrompt(prompt);
  }

  // Runs `answer` on the modal dialog of type T once it shows (the event
  // loop may turn a few times before it does); gives up after about five
  // seconds.
  template <typename T>
  static void WhenShown(std::function<void(T&)> answer) {
    auto* timer = new QTimer;
    auto looks = std::make_shared<int>(0);
    QObject::connect(timer, &QTimer::timeout, [timer, looks, answer] {
      auto* dialog = qobject_cast<T*>(QApplication::activeModalWidget());
      if (dialog == nullptr && ++*looks < 500) return;
      timer->stop();
      timer->deleteLater();
      if (dialog != nullptr) answer(*dialog);
    });
    timer->start(10);
  }
  std::vector<std::string> PlanTitles() {
    std::vector<std::string> titles;
    for (const auto& plan : app->Plans()->Plans()) titles.push_back(plan->GetTitle());
    return titles;
  }

  std::shared_ptr<ScriptedChoicePrompt> prompt = std::make_shared<ScriptedChoicePrompt>();
};

TEST_F(ProgramFolderTest, FileNewOffersTheShippedTemplateAndMakesUntitledPlan1WithoutAPrompt) {
  ASSERT_TRUE(started);
  QStringList offered;
  WhenShown<CSmartOpen>([&offered](CSmartOpen& dialog) {
    for (int row = 0; row < dialog.TemplateList()->count(); ++row) offered << dialog.TemplateList()->item(row)->text();
    dialog.TemplateList()->item(0)->setSelected(true);
    dialog.OpenButton()->click();
  });
  app->Router().Execute(commands::kFileNew);
  EXPECT_EQ(offered, QStringList{"New Plan"});
  EXPECT_EQ(PlanTitles(), std::vector<std::string>{"Untitled Plan 1"});
  EXPECT_TRUE(prompt->Messages().empty());
}

TEST_F(ProgramFolderTest, OpenSamplesOpensEachShippedSampleWithoutAMessage) {
  ASSERT_TRUE(started);
  QAction* samples = app->MainFrame()->Binder().FindAction(commands::kOpenSamples);
  ASSERT_NE(samples, nullptr);
  app->MainFrame()->Binder().UpdateAll();
  ASSERT_TRUE(samples->isEnabled());
  std::string shownFolder;
  WhenShown<QFileDialog>([&shownFolder](QFileDialog& dialog) {
    shownFolder = dialog.directory().absolutePath().toStdString();
    // The names typed as a user would, relative to the folder shown.
    auto* name = dialog.findChild<QLineEdit*>("fileNameEdit");
    if (name != nullptr)
      name->setText(R"("Building Plan.plan" "Building Plan with Risks.plan" "Speed Trial 5000 Tasks.plan")");
    QMetaObject::invokeMethod(&dialog, "accept");
  });
  samples->trigger();
  EXPECT_EQ(shownFolder, (programFolder.path() / "Samples").string());
  EXPECT_EQ(PlanTitles(), (std::vector<std::string>{"Building Plan.plan", "Building Plan with Risks.plan",
                                                     "Speed Trial 5000 Tasks.plan"}));
  EXPECT_TRUE(prompt->Messages().empty());
}

}  // namespace
}  // namespace quel
