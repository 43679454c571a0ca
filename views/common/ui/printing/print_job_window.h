#pragma once
// The "Printing" window of a print job on the program's CAbort window: the
// frame that holds the printing view is disabled while the job runs and
// enabled again when it ends or the user cancels.
#include <QPointer>
#include <QWidget>

#include <memory>
#include <string>

#include "views/common/view_print_driver.h"

namespace quel {

class CAbort;

class PrintJobWindow final : public IPrintJobWindow {
 public:
  explicit PrintJobWindow(QWidget* frame);
  ~PrintJobWindow() override;
  PrintJobWindow(const PrintJobWindow&) = delete;
  PrintJobWindow& operator=(const PrintJobWindow&) = delete;

  void SetStatus(const std::string& text) override;
  bool ContinuePrinting() override;
  CAbort& Window() { return *abort_; }

 private:
  QPointer<QWidget> frame_;
  std::unique_ptr<CAbort> abort_;
};

}  // namespace quel
