// ReportOrganizer: manages the folder of risk register report definitions,
// the reports' colours, fonts and logo and the program's Risk Register
// Reports menu. One runs per user; a second start ends at once.
#include <QApplication>

#include <clocale>
#include <filesystem>

#include "companions/report_organizer/report_organizer.h"
#include "companions/report_organizer/ui/frm_manager.h"
#include "platform/ui/qt_prompt.h"

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  std::setlocale(LC_NUMERIC, "C");
  QApplication::setApplicationDisplayName(QStringLiteral("Report Organizer"));
  quel::QtPrompt prompt;
  quel::ReportOrganizer organizer(prompt, QCoreApplication::applicationDirPath().toStdString());
  if (!organizer.Start()) return 0;
  quel::frmManager window(organizer);
  prompt.SetParentWindow(&window);
  window.show();
  return application.exec();
}
