#pragma once
// The report window: an HTML report in a text browser, with Print and Close.
// Links to other pages open in the desktop's browser.
#include <QDialog>
#include <filesystem>
#include <string>

class QTextBrowser;

namespace quel {

class ReportWindow final : public QDialog {
 public:
  explicit ReportWindow(QWidget* parent = nullptr);

  // Loads the file; false when it cannot be read.
  bool Load(const std::filesystem::path& report, const std::string& title);
  QTextBrowser* Browser() const { return browser_; }
  const std::filesystem::path& Report() const { return report_; }

 private:
  QTextBrowser* browser_ = nullptr;
  std::filesystem::path report_;
};

// Shows the report in a new window that goes when closed; the window, or
// null when the report could not be read.
ReportWindow* ShowReportWindow(const std::filesystem::path& report, const std::string& title, QWidget* parent = nullptr);

}  // namespace quel
