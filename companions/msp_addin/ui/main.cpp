// MspRiskAddin: the Microsoft Project host window with the risk add-in.
// "MspRiskAddin --register" only enters the add-in in the host's list;
// "MspRiskAddin <file.xml>" opens that project.
#include <QApplication>

#include <clocale>
#include <filesystem>
#include <iostream>

#include "companions/common/companion_lock.h"
#include "companions/msp_addin/addin_settings.h"
#include "companions/msp_addin/ui/msp_host_window.h"

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  std::setlocale(LC_NUMERIC, "C");
  const QStringList arguments = QApplication::arguments();
  if (arguments.contains(QStringLiteral("--register"))) {
    if (quel::RegisterAddin())
      return 0;
    std::cerr << "MspRiskAddin: the add-in list could not be written.\n";
    return 1;
  }
  // A first start enters the add-in as its installation would.
  if (!quel::AddinListed())
    quel::RegisterAddin();
  // While the host runs, the template updater leaves its global template alone.
  quel::CompanionLock running;
  running.TryTake("MspRiskAddin");
  const std::filesystem::path folder = QApplication::applicationDirPath().toStdString();
  quel::MspHostWindow window(folder);
  if (quel::AddinLoadsAtStart()) {
    window.Addin().AddinInstance_OnConnection(window.Bars());
    window.ShowCommandBars();
  }
  window.show();
  if (arguments.size() > 1 && !arguments.at(1).startsWith(QStringLiteral("-")))
    window.OpenProject(arguments.at(1).toStdString());
  return application.exec();
}
