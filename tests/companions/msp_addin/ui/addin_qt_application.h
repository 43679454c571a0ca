#pragma once
// The one QApplication of the add-in's window tests, made before the first
// window of a fixture and never destroyed (Qt's platform plugin must
// outlive every window).
#include <QApplication>

namespace quel {

inline void EnsureAddinQtApplication() {
  static int argc = 1;
  static char name[] = "msp_addin_ui_tests";
  static char* argv[] = {name, nullptr};
  if (!QApplication::instance())
    new QApplication(argc, argv);
}

// A fixture's first base: the application exists before its members.
struct AddinQtFirst {
  AddinQtFirst() { EnsureAddinQtApplication(); }
};

}  // namespace quel
