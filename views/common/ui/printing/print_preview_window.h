#pragma once
// File > Print Preview: the view's printout fitted once to the printer's
// page, shown page by page in a preview widget, with Print and Close.
#include <QDialog>

#include <memory>

#include "views/common/view_print_driver.h"

class QLabel;
class QPrintPreviewWidget;
class QPrinter;

namespace quel {

class IPrompt;
class TextMeasurer;

class PrintPreviewWindow : public QDialog {
 public:
  // `printer` gives the page (it is not printed on). When the view cannot
  // be fitted the message is shown and Started() is false.
  PrintPreviewWindow(IViewPrintContent& content, std::unique_ptr<QPrinter> printer, const TextMeasurer& measurer,
                     IPrompt* prompt, QWidget* parent = nullptr);
  ~PrintPreviewWindow() override;

  bool Started() const { return started_; }
  // The window was closed by its Print button: the caller prints.
  bool PrintRequested() const { return printRequested_; }
  int PageCount() const { return session_.PageCount(); }
  const PrintPreviewSession& Session() const { return session_; }
  QPrintPreviewWidget* Preview() const { return preview_; }
  // Pages count from 1.
  void ShowPage(int page);
  int CurrentPage() const;

 private:
  void PaintPages(QPrinter* printer);
  void UpdatePageLabel();

  std::unique_ptr<QPrinter> printer_;
  const TextMeasurer& measurer_;
  PrintPreviewSession session_;
  QPrintPreviewWidget* preview_ = nullptr;
  QLabel* pageLabel_ = nullptr;
  bool started_ = false;
  bool printRequested_ = false;
};

}  // namespace quel
