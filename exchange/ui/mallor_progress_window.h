#pragma once
// The older planner's progress window (CMallorImport): the latest line, a
// bar, a details box that collects every line and can be shown or hidden,
// and Cancel, which owners may relabel "Close". The window shows a
// MallorProgressLog that its owner also holds: once the user closes the
// window the owner's reports return -1 and touch nothing.
#include <QDialog>
#include <memory>
#include <string>

class QLabel;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;

namespace quel {

class MallorProgressLog;

class CMallorImport final : public QDialog {
 public:
  // Made hidden with the details collapsed; the owner sets the caption and
  // shows it. Closing destroys the window.
  explicit CMallorImport(std::shared_ptr<MallorProgressLog> log, QWidget* parent = nullptr);
  ~CMallorImport() override;

  QLabel& StatusLine() { return *status_; }
  QProgressBar& Bar() { return *bar_; }
  QPlainTextEdit& Details() { return *details_; }
  QPushButton& CancelButton() { return *cancel_; }
  QPushButton& DetailsButton() { return *toggle_; }
  // The height with the details shown, as at creation.
  int FullHeight() const { return fullHeight_; }

  void OnShowDetails();
  // Cancel, Escape and the close box: the log is told, the window goes.
  void reject() override;

 private:
  void ShowLog();
  void CollapsedHeight();

  std::shared_ptr<MallorProgressLog> log_;
  QLabel* status_ = nullptr;
  QProgressBar* bar_ = nullptr;
  QPlainTextEdit* details_ = nullptr;
  QPushButton* cancel_ = nullptr;
  QPushButton* toggle_ = nullptr;
  int fullHeight_ = 0;
};

// "Mallor Update Warnings": a window of its own, without bar, whose details
// are the update's warnings under their heading; it stays until the user
// closes it.
CMallorImport* ShowMallorUpdateWarnings(const std::string& warnings, QWidget* parent);

}  // namespace quel
