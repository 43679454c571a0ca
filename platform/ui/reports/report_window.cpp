/*
 * Shows an HTML report file in a text browser and prints it on request. ShowReportWindow picks a
 * parent, creates the window, loads the file and shows the window only if the load succeeded. Load
 * fills the browser first and then takes the window title from what is there.
 */
#include "platform/ui/reports/report_window.h"

#include <QApplication>
#include <QDesktopServices>
#include <QDialogButtonBox>
#include <QFile>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>

namespace quel {

ReportWindow::ReportWindow(QWidget* parent) : QDialog(parent) {
  setObjectName("ReportWindow");
  setWindowFlag(Qt::WindowMaximizeButtonHint, true);
  resize(900, 700);
  auto* layout = new QVBoxLayout(this);
  browser_ = new QTextBrowser(this);
  browser_->setObjectName("ReportBrowser");
  // With the browser's own link opening off, the handler below alone decides where a clicked link
  // goes.
  browser_->setOpenLinks(false);
  connect(browser_, &QTextBrowser::anchorClicked, this, [this](const QUrl& url) {
    if (url.isRelative() || url.isLocalFile())
      browser_->setSource(url);
    else
      QDesktopServices::openUrl(url);
  });
  layout->addWidget(browser_);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
  QPushButton* print = buttons->addButton("&Print...", QDialogButtonBox::ActionRole);
  connect(print, &QPushButton::clicked, this, [this] {
    QPrinter printer;
    QPrintDialog dialog(&printer, this);
    if (dialog.exec() == QDialog::Accepted) browser_->print(&printer);
  });
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::close);
  layout->addWidget(buttons);
}

bool ReportWindow::Load(const std::filesystem::path& report, const std::string& title) {
  const QString file = QString::fromStdString(report.string());
  // Tested before anything changes, so a missing file leaves the earlier report, page and title in
  // place.
  if (!QFile::exists(file)) return false;
  report_ = report;
  browser_->setSource(QUrl::fromLocalFile(file));
  // The document title exists only once setSource has loaded the page. With no given title and
  // none in the page, "reports/plan.html" is titled "plan.html".
  const QString shown = title.empty() ? browser_->documentTitle() : QString::fromStdString(title);
  setWindowTitle(shown.isEmpty() ? QString::fromStdString(report.filename().string()) : shown);
  return true;
}

ReportWindow* ShowReportWindow(const std::filesystem::path& report, const std::string& title, QWidget* parent) {
  // Under a modal window the report must sit on it, or the modal window
  // would block it.
  if (parent == nullptr) parent = QApplication::activeModalWidget();
  if (parent == nullptr) parent = QApplication::activeWindow();
  auto* window = new ReportWindow(parent);
  window->setAttribute(Qt::WA_DeleteOnClose);
  // A window that was never shown gets no close, so WA_DeleteOnClose would not free it; it is
  // deleted here.
  if (!window->Load(report, title)) {
    delete window;
    return nullptr;
  }
  window->show();
  window->raise();
  return window;
}

}  // namespace quel
