#pragma once
// The Qt application shared by the application tests.
#include <QApplication>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/brenmo_app.h"

namespace quel {

inline QApplication& TestQtApplication() {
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
