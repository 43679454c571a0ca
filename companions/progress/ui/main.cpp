// Progress: shows the "please wait" window that a companion asked for in
// the application settings and ends when the window closes.
#include <QApplication>

#include <clocale>

#include "companions/common/application_settings.h"
#include "companions/progress/ui/frm_progress_window.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  std::setlocale(LC_NUMERIC, "C");
  quel::ApplicationSettings store;
  quel::frmProgressWindow window(store);
  window.Start();
  return app.exec();
}
