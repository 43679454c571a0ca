#pragma once
// The progress window of a levelling run, as the run sees it: a caption, a
// progress bar with a text, and the buttons Cancel, Go/Pause, Step and
// Complete (the last three only when stepping through). The window keeps
// one button result, the last button pressed, until the run re-arms it.
// A Qt window implements this; HeadlessLevellingProgress runs to the end.
#include <string>

namespace quel {

// Button results.
inline constexpr int kLevellingButtonNone = 0;
inline constexpr int kLevellingButtonCancel = 1;
inline constexpr int kLevellingButtonGoPause = 2;
inline constexpr int kLevellingButtonStep = 4;
inline constexpr int kLevellingButtonComplete = 8;

class ILevellingProgress {
 public:
  virtual ~ILevellingProgress() = default;
  // Creates, centres and shows the window; with stepButtons it has Go, Step
  // (the default button) and Complete besides Cancel.
  virtual void Open(const std::string& caption, bool stepButtons) = 0;
  virtual void SetRange(int lower, int upper) = 0;
  virtual void SetPosition(int position, const std::string& text) = 0;
  // Tells the Go/Pause button which of the two it is (paused: "Go").
  virtual void ShowPaused(bool /*paused*/) {}
  // Processes pending events once and returns the button result.
  virtual int PumpMessages() = 0;
  // Clears the button result for the next cycle.
  virtual void ResetButtonResult() = 0;
  virtual void Close() = 0;
};

// No window: never cancels, and completes a step-through run at once.
class HeadlessLevellingProgress final : public ILevellingProgress {
 public:
  void Open(const std::string& /*caption*/, bool /*stepButtons*/) override {}
  void SetRange(int /*lower*/, int /*upper*/) override {}
  void SetPosition(int /*position*/, const std::string& /*text*/) override {}
  int PumpMessages() override { return kLevellingButtonComplete; }
  void ResetButtonResult() override {}
  void Close() override {}
};

}  // namespace quel
