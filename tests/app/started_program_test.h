#pragma once
// A fixture for tests of the started program: its own profile, program
// folder and runtime folder (so each test's program runs alone, whatever
// else runs beside it), a scratch folder, and the application object,
// started on construction and ended on destruction.
#include <gtest/gtest.h>

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTabWidget>

#include <filesystem>
#include <memory>

#include "app/brenmo_app.h"
#include "app/main_frame.h"
#include "document/brenmo_doc.h"
#include "tests/app/app_test_support.h"
#include "tests/support/temp_config_dir.h"

namespace quel {

class StartedProgramTest : public ::testing::Test {
 protected:
  StartedProgramTest() { app = StartTestApplication(programFolder.path(), started); }
  ~StartedProgramTest() override {
    if (app) app->ExitInstance();
  }

  // A new blank plan saved at `path`.
  void WritePlan(const std::filesystem::path& path) {
    CBrenmoDoc plan(app->Context());
    plan.OnNewDocument();
    ASSERT_TRUE(plan.OnSaveDocument(path));
  }

  // File > New then makes its plans from a blank plan, the only template
  // in a folder of the test's own.
  void UseBlankPlanTemplate() {
    app->Context().options.templatesPath = (folder.path() / "templates").string();
    std::filesystem::create_directories(folder.path() / "templates");
    WritePlan(folder.path() / "templates" / "New Plan.plan");
  }

  QMdiArea& Area() { return *app->MainFrame()->PlanArea(); }
  // After a command that opened the first plan window: that window, made
  // active, and its sheet tabs; null when there is not exactly one window.
  QTabWidget* ActivateOnlyPlanWindow() {
    if (Area().subWindowList().size() != 1) return nullptr;
    QMdiSubWindow* window = Area().subWindowList().front();
    Area().setActiveSubWindow(window);
    return qobject_cast<QTabWidget*>(window->widget());
  }

  ScopedConfigHome home;
  TempDir programFolder;
  TempDir runtimeFolder;
  ScopedEnvironmentVariable runtimeHome{"XDG_RUNTIME_DIR", runtimeFolder.path().c_str()};
  TempDir folder;
  std::unique_ptr<CBrenmoApp> app;
  bool started = false;
};

}  // namespace quel
