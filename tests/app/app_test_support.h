#pragma once
// The Qt application shared by the application tests.
#include <QApplication>
#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "app/brenmo_app.h"
#include "tests/support/temp_config_dir.h"

namespace quel {

// The home folder of the programs these tests start: a start makes the
// user's folders below it, so a test process that runs with the account's
// own home gets a temporary one instead; a home a test chose stays.
inline void UseTestUserHome() {
  static const TempDir home;
  static const bool chosen = [] {
    const char* current = std::getenv("HOME");
    const passwd* account = ::getpwuid(::getuid());
    if (current != nullptr && (account == nullptr || std::string_view(current) != account->pw_dir)) return false;
    return ::setenv("HOME", home.path().c_str(), 1) == 0;
  }();
  static_cast<void>(chosen);
}

inline QApplication& TestQtApplication() {
  UseTestUserHome();
  static int argc = 1;
  static char name[] = "app_tests";
  static char* argv[] = {name, nullptr};
  // Never destroyed: Qt's input devices must not be torn down by static
  // destructors after the platform plugin has gone.
  static QApplication* application = new QApplication(argc, argv);
  return *application;
}

// An application object without arguments, started (InitInstance) in the
// program folder; `started` tells whether its start-up went through.
inline std::unique_ptr<CBrenmoApp> StartTestApplication(const std::filesystem::path& programFolder, bool& started) {
  TestQtApplication();
  auto app = std::make_unique<CBrenmoApp>(std::vector<std::string>{}, programFolder);
  int argc = 1;
  char name[] = "app_tests";
  char* argv[] = {name, nullptr};
  started = app->InitInstance(argc, argv);
  return app;
}

}  // namespace quel
