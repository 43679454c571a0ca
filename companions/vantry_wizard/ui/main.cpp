// VantryConnectionWizard: sets up how the program reaches the enterprise
// database, in the profile of the working key named by the installed
// "Quellarion.ini" beside this program.
#include <QApplication>
#include <QMessageBox>
#include <unistd.h>

#include <clocale>
#include <filesystem>
#include <memory>

#include "companions/vantry_wizard/connection_settings.h"
#include "companions/vantry_wizard/ui/frm_wizard.h"
#include "companions/vantry_wizard/wizard_steps.h"
#include "platform/profile/initialisation_file.h"
#include "platform/profile/profile.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  std::setlocale(LC_NUMERIC, "C");
  using namespace quel;
  const std::filesystem::path folder = std::filesystem::path(QCoreApplication::applicationDirPath().toStdString());
  std::string workingKey = vantrywizard::GetWorkingKey(folder);
  if (workingKey.empty()) {
    // Both the key path and the key are looked up, and each says so.
    for (int i = 0; i < 2; ++i)
      QMessageBox::warning(nullptr, QStringLiteral("Varendel Connection Wizard"),
                           QStringLiteral("No working key in 'Quellarion.ini' file."));
    // The main program's own profile name, so both still meet.
    workingKey = std::string(kDefaultProfileName);
  }
  Profile profile(std::string(kDefaultProfileCompany), workingKey);
  std::error_code error;
  if (std::filesystem::exists(profile.File(), error) && ::access(profile.File().c_str(), R_OK) != 0) {
    QMessageBox::information(nullptr, QStringLiteral("Varendel Connection Wizard"), QStringLiteral("Can't read in registry."));
    return 1;
  }
  std::filesystem::path programFolder = profile.GetProfileString("Network", "Exe_Path", "");
  if (programFolder.empty()) programFolder = folder;
  vantrywizard::clsRegistry record(profile);
  vantrywizard::WizardFlow flow(record, programFolder);
  vantrywizard::frmWizard wizard(flow, InitialisationFile::ForProgramFolder(programFolder).UserCopy());
  wizard.show();
  return app.exec() == 0 && wizard.result() == QDialog::Accepted ? 0 : 1;
}
