#pragma once
// The Existence Risk page of the task details box: the chance that the task
// exists in an iteration, and whether its links stay (as a zero duration)
// or go with it when it does not. Every keystroke of the probability is one
// undo step; notes are kept without one.
#include <functional>
#include <string>
#include <string_view>

#include "document/task_edit/risk/probability_page_rows.h"
#include "document/task_edit/task_sub_page.h"

namespace quel {

class CTaskBoxRiskTaskExists final : public CTaskSubPage {
 public:
  // The spin button's range; a typed value is kept as it is.
  static constexpr int kSpinMaximum = 100;

  int GetPageId() const override;
  void UpdatePage() override;

  CRisk* GetRisk() const { return risk_; }
  const ExistenceControls& Controls() const { return controls_; }

  // "On": switches the risk, or gives the task one at 100%; refused (with
  // the message) while a risk analysis runs.
  bool ToggleOn();
  // The probability edit: gains the focus, changes its text (each keystroke
  // or spin step), loses the focus.
  void ProbabilityFocused();
  void ProbabilityChanged(std::string_view text);
  void ProbabilityLeft();
  // Whether the text reads as the probability the risk holds (the edit then
  // keeps what the user typed).
  bool IsShownProbability(std::string_view text) const;
  // One of the links options was clicked; refused (with the message) while
  // a risk analysis runs.
  bool SetRemoveLinks(bool remove);
  void SetNotes(const std::string& notes);

  // The page's controls are to show the state again.
  std::function<void()> onRefresh;

 private:
  CRisk* risk_ = nullptr;
  std::string before_;
  ExistenceControls controls_;
};

}  // namespace quel
