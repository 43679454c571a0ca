#pragma once
// The one QApplication of the designer's window tests, made before the
// first window of a fixture and never destroyed (Qt's platform plugin must
// outlive every window).
#include <QApplication>

namespace quel {

struct DesignerQtFirst {
  DesignerQtFirst() {
    static int argc = 1;
    static char name[] = "report_designer_ui_tests";
    static char* argv[] = {name, nullptr};
    if (!QApplication::instance()) new QApplication(argc, argv);
  }
};

}  // namespace quel
