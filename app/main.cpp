#include <QApplication>
#include <clocale>

#include "app/main_frame.h"

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  // Qt takes the process locale from the environment; the engine writes and
  // reads numbers with the point whatever the user's locale.
  std::setlocale(LC_NUMERIC, "C");
  CMainFrame frame;
  frame.show();
  return QApplication::exec();
}
