#pragma once
// The small window with a text line and a bar that long imports show; it
// has no buttons and cannot be closed by the user. A run that wants one
// adds a lower detail bar.
#include <QDialog>

#include "platform/widgets/progress_window.h"

class QLabel;
class QProgressBar;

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
  // Handles waiting events without blocking; never cancels.
  bool PumpProgressMessages() override;
  void SetDetailRange(int lower, int upper) override;
  void SetDetailPosition(int position) override;

  // For a run that goes on with a long step after Close: the window then
  // leaves the screen at once.
  void ClearScreenOnClose() { clearScreenOnClose_ = true; }

  QString Text() const;
  int Position() const;
  QProgressBar* Bar() const { return bar_; }
  QProgressBar* DetailBar() const { return detail_; }

 protected:
  void closeEvent(QCloseEvent* event) override;
  void reject() override {}

 private:
  QLabel* text_ = nullptr;
  QProgressBar* bar_ = nullptr;
  QProgressBar* detail_ = nullptr;
  bool closed_ = false;
  bool clearScreenOnClose_ = false;
};

}  // namespace quel
