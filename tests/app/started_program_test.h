#pragma once
// A fixture for tests of the started program: its own profile, program
// folder and runtime folder (so each test's program runs alone, whatever
// else runs beside it), a scratch folder, and the application object,
// started on construction and ended on destruction.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "app/brenmo_app.h"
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

  ScopedConfigHome home;
  TempDir programFolder;
  TempDir runtimeFolder;
  ScopedEnvironmentVariable runtimeHome{"XDG_RUNTIME_DIR", runtimeFolder.path().c_str()};
  TempDir folder;
  std::unique_ptr<CBrenmoApp> app;
  bool started = false;
};

}  // namespace quel
