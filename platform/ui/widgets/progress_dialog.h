#pragma once
// The small window with a text line and a bar that long imports show; it
// has no buttons and cannot be closed by the user. A run that wants them
// adds a lower detail bar and a Cancel button.
#include <QDialog>

#include "platform/widgets/progress_window.h"

class QLabel;
class QProgressBar;
class QPushButton;

namespace quel {

class CProgressDlg final : public QDialog, public IProgressWindow {
 public:
  // Made hidden; callers show it.
  explicit CProgressDlg(QWidget* parent = nullptr);

  void SetTitle(std::string_view title) override;
  void SetRange(int lower, int upper) override;
  int SetProgress(int position, std::string_view format, std::string_view argument) override;
  // Closes the window; SetProgress then refuses.
  void Close() override;
  bool IsClosed() const override { return closed_; }
  // Handles waiting events without blocking; true once Cancel was pressed.
  bool PumpProgressMessages() override;
  void SetDetailRange(int lower, int upper) override;
  void SetDetailPosition(int position) override;
  void OfferCancel() override;

  QString Text() const;
  int Position() const;
  QProgressBar* Bar() const { return bar_; }
  QProgressBar* DetailBar() const { return detail_; }
  QPushButton* CancelButton() const { return cancel_; }

 protected:
  void closeEvent(QCloseEvent* event) override;
  // Escape cancels when Cancel is offered.
  void reject() override;

 private:
  void Cancel();

  QLabel* text_ = nullptr;
  QProgressBar* bar_ = nullptr;
  QProgressBar* detail_ = nullptr;
  QPushButton* cancel_ = nullptr;
  bool closed_ = false;
  bool cancelled_ = false;
  // When the program's events were last dispatched for a Cancel press.
  qint64 lastDispatch_ = 0;
};

}  // namespace quel
