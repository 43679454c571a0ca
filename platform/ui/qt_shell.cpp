/*
 * Hands files, addresses and programs to the desktop or to a new process, and reports to a window
 * of the program. The calls do not wait for what they start, so true means that it was handed
 * over, not that the user saw it.
 */
#include "platform/ui/qt_shell.h"

#include <QDesktopServices>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QUrl>

#include "platform/html_page_opener.h"
#include "platform/outside_program.h"
#include "platform/ui/reports/report_window.h"

namespace quel {

namespace {

QString ToQString(const std::filesystem::path& path) { return QString::fromStdString(path.string()); }

}  // namespace

bool QtShell::OpenDocument(const std::filesystem::path& file) {
  // Building the URL from a local path keeps characters such as # or % in a file name from being
  // read as URL syntax.
  return QDesktopServices::openUrl(QUrl::fromLocalFile(ToQString(file)));
}

bool QtShell::OpenWebPage(const std::filesystem::path& file) {
  // The route is chosen afresh on each call. Without a usable one the answer is false; otherwise
  // the browser gets the file as its single argument and starts in the file's folder.
  const HtmlOpenChoice choice = ChooseHtmlOpener(HtmlOpenerEnvironmentFromProcess());
  if (choice.route == HtmlOpenRoute::Desktop) return OpenDocument(file);
  if (choice.route == HtmlOpenRoute::None) return false;
  std::string error;
  return StartDetachedProgram(choice.browser, {file.string()}, file.parent_path(), error);
}

bool QtShell::StartProgram(const std::filesystem::path& program, const std::string& argument,
                           const std::filesystem::path& workingFolder) {
  QStringList arguments;
  // The text is passed as one argument, spaces included; an empty one passes no argument rather
  // than an empty one.
  if (!argument.empty()) arguments << QString::fromStdString(argument);
  return QProcess::startDetached(ToQString(program), arguments, ToQString(workingFolder));
}

bool QtShell::ShowReport(const std::filesystem::path& report, const std::string& title) {
  return ShowReportWindow(report, title) != nullptr;
}

bool QtShell::OpenAddress(const std::string& address) {
  // Strict parsing makes a malformed address an invalid URL, which is refused with false instead
  // of being repaired.
  return QDesktopServices::openUrl(QUrl(QString::fromStdString(address), QUrl::StrictMode));
}

}  // namespace quel
