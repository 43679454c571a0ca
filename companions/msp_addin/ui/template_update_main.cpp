// MspTemplateUpdate: copies the add-in's risk views, tables and custom field
// definitions into Microsoft Project's global template. No window of its
// own: it reports by message boxes. "MspTemplateUpdate [folder]" takes the
// organiser file from that folder instead of the program folder.
#include <QApplication>

#include <clocale>
#include <filesystem>
#include <string>

#include "companions/common/companion_ini.h"
#include "companions/common/companion_lock.h"
#include "companions/msp_addin/global_template/msp_template_application.h"
#include "companions/msp_addin/template_update/template_updater.h"
#include "exchange/msproject/facade/msp_application.h"
#include "platform/automation/class_registry.h"
#include "platform/ui/qt_prompt.h"

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  std::setlocale(LC_NUMERIC, "C");
  // The whole command line names the folder, spaces and all.
  std::string commandLine;
  for (int i = 1; i < argc; ++i) {
    if (i > 1)
      commandLine += ' ';
    commandLine += argv[i];
  }
  const std::filesystem::path programFolder = QApplication::applicationDirPath().toStdString();
  quel::ClassRegistry registry;
  quel::RegisterMSProjectTemplateClass(registry, [] { return quel::Ref<quel::Dispatch>(new quel::MspApplication()); });
  quel::QtPrompt prompt;
  quel::TemplateUpdatePorts ports{prompt, registry, [] { return quel::IsCompanionRunning("MspRiskAddin"); },
                                  quel::ReadIni("MSProject", "TemplateFAQ", programFolder / "quellarion.ini",
                                                "https://support.quellarion.com/faq/msp-views")};
  quel::RunTemplateUpdate(commandLine, programFolder, ports);
  return 0;
}
