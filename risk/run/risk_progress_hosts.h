#pragma once
// Hosts of a CRiskCancel without a real window.
//
// HeadlessRiskProgressHost: automation and command-line runs. No events
// ever come, so a calculation is never cancelled and a step-through run
// completes without waiting.
//
// ScriptedRiskProgressHost: tests. It plays a script of events, one per
// dispatch: a button press or an idle turn (no event waiting at that
// dispatch), and records what the window was told to show.
#include <cstddef>
#include <deque>
#include <string>
#include <vector>

#include "risk/run/risk_progress.h"

namespace quel {

class HeadlessRiskProgressHost final : public IRiskProgressHost {
 public:
  void Open(CRiskCancel& /*progress*/, bool /*stepButtons*/) override {}
  void Close() override {}
  void ShowText(const std::string& /*text*/) override {}
  void ShowRange(int /*lower*/, int /*upper*/) override {}
  void ShowPosition(int /*position*/) override {}
  void ShowProgressBar(bool /*show*/) override {}
  void ShowGoCaption(const std::string& /*caption*/) override {}
  void EnableStepButtons(bool /*enable*/) override {}
  void ShowGoOrCompleteInfo() override {}
  bool DispatchPendingEvent() override { return false; }
  bool WaitForEvent() override { return false; }
};

class ScriptedRiskProgressHost final : public IRiskProgressHost {
 public:
  enum class Event { Idle, Cancel, GoPause, Step, Complete };

  // Appends events to the script.
  ScriptedRiskProgressHost& Then(Event event, int times = 1);
  ScriptedRiskProgressHost& Idle(int turns) { return Then(Event::Idle, turns); }
  // Presses a button (kRiskButton...) at once, as a handler inside a
  // dispatch would; for tests that drive the object directly.
  void Press(int button);
  std::size_t EventsLeft() const { return script_.size(); }

  // ---- IRiskProgressHost ---------------------------------------------------
  void Open(CRiskCancel& progress, bool stepButtons) override;
  void Close() override;
  void ShowText(const std::string& text) override { texts.push_back(text); }
  void ShowRange(int lower, int upper) override {
    rangeLower = lower;
    rangeUpper = upper;
  }
  void ShowPosition(int position) override { positions.push_back(position); }
  void ShowProgressBar(bool show) override { barShown = show; }
  void ShowGoCaption(const std::string& caption) override { goCaptions.push_back(caption); }
  void EnableStepButtons(bool enable) override { stepButtonsEnabled = enable; }
  bool TextFits(const std::string& text) const override { return textWidthLimit < 0 || static_cast<int>(text.size()) <= textWidthLimit; }
  void ShowGoOrCompleteInfo() override { ++goOrCompleteShown; }
  // Plays the next event; an idle turn or the end of the script means no
  // event was waiting.
  bool DispatchPendingEvent() override;
  // Skips idle turns ("time passes"); false when the script has ended.
  bool WaitForEvent() override;

  // ---- What the window was told ------------------------------------------------
  bool open = false;
  bool closed = false;
  bool stepButtons = false;
  bool stepButtonsEnabled = false;
  bool barShown = true;
  int rangeLower = 0;
  int rangeUpper = 0;
  std::vector<std::string> texts;
  std::vector<int> positions;
  std::vector<std::string> goCaptions;
  int goOrCompleteShown = 0;
  int dispatches = 0;  // events played
  int waits = 0;       // WaitForEvent calls
  // Bytes of the widest text the line shows whole; -1 any.
  int textWidthLimit = -1;

 private:
  CRiskCancel* progress_ = nullptr;
  std::deque<Event> script_;
};

}  // namespace quel
