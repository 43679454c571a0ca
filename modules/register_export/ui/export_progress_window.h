#pragma once
// The export's progress window "Exporting Risks to Microsoft Excel...": the
// step label and bar over the item label and bar. Shown modally; its first
// showing runs the export, and its close box asks whether to cancel.
#include <QDialog>
#include <functional>

#include "modules/register_export/export_run.h"

class QLabel;
class QProgressBar;

namespace quel::regexport {

class ExportProgressWindow final : public QDialog {
  Q_OBJECT
 public:
  ExportProgressWindow(ExportProgress& progress, std::function<void()> body, QWidget* parent = nullptr);
  void Refresh();

 protected:
  void showEvent(QShowEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void reject() override;

 private:
  ExportProgress& progress_;
  std::function<void()> body_;
  bool started_ = false;
  bool finished_ = false;
  QLabel* stepLabel_;
  QProgressBar* stepBar_;
  QLabel* itemLabel_;
  QProgressBar* itemBar_;
};

// The view the module shows while the program shows its window.
class QtExportProgressView final : public ExportProgressView {
 public:
  void Run(ExportProgress& progress, const std::function<void()>& body) override;
};

}  // namespace quel::regexport
