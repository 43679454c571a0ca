// quelgrid_sample: a window of grid pages, to see how the control's cells
// are edited in place, what it paints, how it scrolls, sorts, searches and
// pages through a million records, and its property pages. `--grab FILE`
// writes the window as a picture and quits.
#include <QApplication>

#include <cstring>

#include "companions/quelgrid/ui/sample/sample_window.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QApplication::setApplicationDisplayName("QuelGrid sample");
  quel::SampleWindow window;
  window.resize(1100, 800);
  window.show();
  for (int i = 1; i + 1 < argc; ++i) {
    if (std::strcmp(argv[i], "--grab") == 0) {
      QApplication::processEvents();
      return window.grab().save(QString::fromLocal8Bit(argv[i + 1])) ? 0 : 1;
    }
  }
  return QApplication::exec();
}
