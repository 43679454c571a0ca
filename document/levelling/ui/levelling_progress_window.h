#pragma once
// The "Resource Levelling..." progress window of a levelling run: the risk
// progress window (text, bar, Cancel, and Go/Pause, Step and Complete when
// stepping) serving the run's progress interface. A paused wait blocks in
// the Qt event loop until a button is pressed.
#include <memory>

#include "scheduling/levelling/levelling_progress.h"

class QWidget;

namespace quel {

class ApplicationContext;
class CRiskCancel;
class CRiskCancelDlg;

class LevellingProgressWindow final : public ILevellingProgress {
 public:
  LevellingProgressWindow(ApplicationContext& context, QWidget* mainWindow);
  ~LevellingProgressWindow() override;

  void Open(const std::string& caption, bool stepButtons) override;
  void SetRange(int lower, int upper) override;
  void SetPosition(int position, const std::string& text) override;
  void ShowPaused(bool paused) override { paused_ = paused; }
  int PumpMessages() override;
  void ResetButtonResult() override;
  void Close() override;

  // The window while a run shows it; null otherwise.
  CRiskCancelDlg* Window() const { return window_.get(); }
  // Tests dispatch every pump.
  void SetDispatchInterval(int milliseconds) { dispatchInterval_ = milliseconds; }

 private:
  ApplicationContext& context_;
  QWidget* mainWindow_;
  std::unique_ptr<CRiskCancelDlg> window_;
  std::unique_ptr<CRiskCancel> progress_;
  bool paused_ = false;
  int dispatchInterval_ = 16;
};

}  // namespace quel
