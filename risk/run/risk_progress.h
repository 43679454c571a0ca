#pragma once
// CRiskCancel: the progress and cancel window of a long risk calculation (a
// run, the test run, sensitivity, percentile fields), as the calculation
// sees it. The calculation owns one object for its duration and passes it
// down; nothing of it is process-wide, so two plans can each run their own.
//
// The object holds the window's state: one text line, a progress bar (range,
// position, shown or hidden), the Go/Pause caption, whether the step
// buttons are shown and enabled, and the code of the last button pressed
// (kRiskButton...). A host draws that state and delivers the user's presses:
// the Qt window in the application, HeadlessRiskProgressHost (never cancels)
// or ScriptedRiskProgressHost in tests (risk_progress_hosts.h).
//
// The calculation does not wait for the window: between its steps it calls
// Pump, which lets the host dispatch pending events while no button has
// been pressed, and returns the code. A code stays set until the
// calculation has acted on it and calls ResumePumping; a Cancel therefore
// stops every later Pump(kRiskButtonCancel) as well.
#include <string>

namespace quel {

// Button codes; Pump returns one of them (or 0), masked when asked.
inline constexpr int kRiskButtonNone = 0;
inline constexpr int kRiskButtonCancel = 1;
inline constexpr int kRiskButtonGoPause = 2;
inline constexpr int kRiskButtonStep = 4;
inline constexpr int kRiskButtonComplete = 8;

class CRiskCancel;

// The window side of a CRiskCancel. Every call comes from the calculation's
// thread. The host reaches the object it serves through the reference given
// to Open, and calls its On... handlers when the user presses a button.
class IRiskProgressHost {
 public:
  virtual ~IRiskProgressHost() = default;

  // Creates and places the window; with stepButtons it shows Go, Step (the
  // default button) and Complete besides Cancel, otherwise Cancel alone,
  // centred in its row.
  virtual void Open(CRiskCancel& progress, bool stepButtons) = 0;
  // Destroys the window; the object stays and keeps its state.
  virtual void Close() = 0;

  virtual void ShowText(const std::string& text) = 0;
  virtual void ShowRange(int lower, int upper) = 0;
  virtual void ShowPosition(int position) = 0;
  virtual void ShowProgressBar(bool show) = 0;
  virtual void ShowGoCaption(const std::string& caption) = 0;
  virtual void EnableStepButtons(bool enable) = 0;
  // Whether the text fits the text line as it is drawn; a calculation
  // shortens a text that does not.
  virtual bool TextFits(const std::string& /*text*/) const { return true; }
  // The modal "Go or Complete?" information box (with its own "don't tell
  // me again"), shown on the first Go of a window.
  virtual void ShowGoOrCompleteInfo() = 0;

  // Dispatches one pending event (a button handler may run inside it).
  // Returns false when no event was waiting.
  virtual bool DispatchPendingEvent() = 0;
  // Blocks until an event is waiting. Returns false when none can ever come
  // (no window, no user), so that a paused wait does not hang.
  virtual bool WaitForEvent() = 0;
};

class CRiskCancel {
 public:
  // Opens the host's window at once. The host must outlive the object or
  // be detached by DestroyWindow first.
  CRiskCancel(IRiskProgressHost& host, bool stepButtons);
  ~CRiskCancel();
  CRiskCancel(const CRiskCancel&) = delete;
  CRiskCancel& operator=(const CRiskCancel&) = delete;

  // ---- What the calculation shows ------------------------------------------
  void SetText(const std::string& text);
  const std::string& GetText() const { return text_; }
  void SetRange32(int lower, int upper);
  int GetRangeLower() const { return lower_; }
  int GetRangeUpper() const { return upper_; }
  // Kept inside the range.
  void SetPos(int position);
  int GetPos() const { return position_; }
  void ShowProgressBar(bool show);
  bool IsProgressBarShown() const { return barShown_; }
  // False when no window can show the text whole.
  bool TextFits(const std::string& text) const;

  // ---- The calculation's side of the buttons ----------------------------------
  // Lets the host dispatch events while no button has been pressed and events
  // are waiting; returns the button code, ANDed with the mask when the mask
  // is not 0 (kRiskButtonCancel asks only for Cancel). Without a window the
  // code is returned as it is.
  int Pump(int mask = 0);
  // The wait of a step-through run before an iteration: pumps once, and
  // while paused and no button was pressed waits for events and pumps
  // again. When no press can ever come (no window), the wait ends as if
  // Complete had been pressed, so the run finishes instead of hanging.
  int WaitWhilePaused(bool paused);
  // Pumping on, code 0: called after the calculation acted on a code.
  void ResumePumping();
  void DisableStepButtons();
  // Closes the window early; the object keeps its state and Pump no
  // longer dispatches.
  void DestroyWindow();
  bool HasWindow() const { return host_ != nullptr; }

  int GetButtonCode() const { return code_; }
  bool HasStepButtons() const { return stepButtons_; }
  bool AreStepButtonsEnabled() const { return stepButtons_ && stepButtonsEnabled_; }
  const std::string& GetGoCaption() const { return goCaption_; }

  // ---- Button handlers (the host calls them on a press) ------------------------
  void OnCancel();
  void OnStep();
  void OnComplete();
  // Toggles the caption between "&Go" and "&Pause"; the first change to
  // "&Pause" of this window shows the "Go or Complete?" information.
  void OnGo();

 private:
  IRiskProgressHost* host_;
  bool stepButtons_;
  bool stepButtonsEnabled_;
  bool firstGo_ = true;
  bool pumping_ = true;
  int code_ = kRiskButtonNone;
  std::string text_;
  std::string goCaption_;
  int lower_ = 0;
  int upper_ = 100;
  int position_ = 0;
  bool barShown_ = true;
};

}  // namespace quel
