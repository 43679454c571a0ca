#pragma once
// The one QApplication of the PERT chart's Qt tests, made on first use and
// never destroyed.
#include <QApplication>

namespace quel {

inline QApplication& PertTestApp() {
  static int argc = 1;
  static char name[] = "views_pert_ui_tests";
  static char* argv[] = {name, nullptr};
  static QApplication* application = new QApplication(argc, argv);
  return *application;
}

}  // namespace quel
