// SupportCapture: records the program with the support recorder while the
// program runs, and offers to save the log when recording ends. One copy
// per user runs at a time.
#include <QApplication>

#include <clocale>
#include <filesystem>

#include "companions/common/companion_ini.h"
#include "companions/common/companion_lock.h"
#include "companions/common/special_folders.h"
#include "companions/support_capture/ui/support_logger_window.h"
#include "platform/ui/qt_prompt.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  std::setlocale(LC_NUMERIC, "C");
  app.setQuitOnLastWindowClosed(false);
  using namespace quel;
  QtPrompt prompt;
  CompanionLock single;
  if (!supportcapture::TakeLoggerLock(single, prompt)) return 0;
  // The command line is the whole argument text.
  std::string commandLine;
  for (int i = 1; i < argc; ++i) commandLine += (i > 1 ? " " : "") + std::string(argv[i]);
  const std::filesystem::path folder = QCoreApplication::applicationDirPath().toStdString();
  const std::string profileKey = GetRegPath(CompanionProgramFolder(folder), prompt);
  supportcapture::SupportLoggerWindow window(profileKey, GetSpecialFolderPath(kFolderProgramFiles, {folder, nullptr}));
  if (!window.Begin(commandLine)) return 0;
  return app.exec();
}
