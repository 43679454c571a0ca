#pragma once
// The progress window of a risk calculation: a text line, a bar, Cancel,
// and in a step-through run Go, Step and Complete. It serves a CRiskCancel
// as its host: the calculation's pumps dispatch the Qt events waiting, no
// more often than the screen can show them, and a paused run waits in the
// Qt event loop. It opens where it was last left when that place lies
// inside the main window, else centred, and remembers its place.
#include <QDialog>
#include <QString>
#include <chrono>

#include "risk/run/risk_progress.h"

class QLabel;
class QProgressBar;
class QPushButton;

namespace quel {

class ApplicationContext;

class CRiskCancelDlg final : public QDialog, public IRiskProgressHost {
 public:
  // The main window gives the place; null: centred on the screen.
  CRiskCancelDlg(ApplicationContext& context, QWidget* mainWindow);
  ~CRiskCancelDlg() override;

  // The least time between two dispatches of waiting events (16 ms, one
  // frame); tests make it 0 so that every pump dispatches.
  void SetDispatchInterval(int milliseconds) { dispatchInterval_ = milliseconds; }

  // ---- IRiskProgressHost --------------------------------------------------
  void Open(CRiskCancel& progress, bool stepButtons) override;
  void Close() override;
  void ShowText(const std::string& text) override;
  void ShowRange(int lower, int upper) override;
  void ShowPosition(int position) override;
  void ShowProgressBar(bool show) override;
  void ShowGoCaption(const std::string& caption) override;
  void EnableStepButtons(bool enable) override;
  bool TextFits(const std::string& text) const override;
  void ShowGoOrCompleteInfo() override;
  bool DispatchPendingEvent() override;
  bool WaitForEvent() override;

  QLabel* TextLine() const { return text_; }
  QProgressBar* Bar() const { return bar_; }
  QPushButton* CancelButton() const { return cancel_; }
  QPushButton* GoButton() const { return go_; }
  QPushButton* StepButton() const { return step_; }
  QPushButton* CompleteButton() const { return complete_; }

 protected:
  // The close box and Escape press Cancel.
  void reject() override;

 private:
  void Place();
  // Puts what the calculation showed since the last frame into the text
  // line and the bar.
  void ShowPending();

  ApplicationContext& context_;
  QWidget* mainWindow_;
  CRiskCancel* progress_ = nullptr;
  QLabel* text_ = nullptr;
  QProgressBar* bar_ = nullptr;
  QPushButton* cancel_ = nullptr;
  QPushButton* go_ = nullptr;
  QPushButton* step_ = nullptr;
  QPushButton* complete_ = nullptr;
  int dispatchInterval_ = 16;
  // The text and bar position waiting for the next frame.
  QString pendingText_;
  int pendingPosition_ = 0;
  bool textPending_ = false;
  bool positionPending_ = false;
  std::chrono::steady_clock::time_point lastDispatch_{};
};

}  // namespace quel
