// CRiskCancel: the state of a risk calculation's progress window and the
// pump that lets its buttons through.
#include "risk/run/risk_progress.h"

#include <algorithm>

#include "core/resource_strings.h"
#include "risk/string_ids.h"

namespace quel {

// The calculation and the window meet here through stored state. Each setter stores its value and
// then passes it to the host, so queries still answer once the window is gone. Presses arrive
// through the On... handlers, which clear pumping_ and leave a code; Pump dispatches nothing more
// until ResumePumping resets both. A null host_ means there is no window, so every use after
// construction tests it first.
CRiskCancel::CRiskCancel(IRiskProgressHost& host, bool stepButtons)
    : host_(&host), stepButtons_(stepButtons), stepButtonsEnabled_(stepButtons), goCaption_(LoadResString(kStrGo)) {
  host_->Open(*this, stepButtons_);
  host_->ShowGoCaption(goCaption_);
}

CRiskCancel::~CRiskCancel() { DestroyWindow(); }

void CRiskCancel::SetText(const std::string& text) {
  text_ = text;
  if (host_ != nullptr) host_->ShowText(text_);
}

void CRiskCancel::SetRange32(int lower, int upper) {
  lower_ = lower;
  // An upper bound below the lower one collapses the range, so (10, 5) becomes 10..10. std::clamp
  // needs lower <= upper, here and in SetPos.
  upper_ = std::max(lower, upper);
  position_ = std::clamp(position_, lower_, upper_);
  if (host_ != nullptr) host_->ShowRange(lower_, upper_);
}

void CRiskCancel::SetPos(int position) {
  position_ = std::clamp(position, lower_, upper_);
  if (host_ != nullptr) host_->ShowPosition(position_);
}

void CRiskCancel::ShowProgressBar(bool show) {
  barShown_ = show;
  if (host_ != nullptr) host_->ShowProgressBar(show);
}

bool CRiskCancel::TextFits(const std::string& text) const { return host_ == nullptr || host_->TextFits(text); }

int CRiskCancel::Pump(int mask) {
  // host_ is tested again on each turn because a handler run inside a dispatch may call
  // DestroyWindow.
  if (host_ != nullptr) {
    // A press clears pumping, so the loop ends on the event that pressed it.
    while (pumping_ && host_ != nullptr && host_->DispatchPendingEvent()) {
    }
  }
  // The mask hides a code but does not consume it: with Step (4) pending, Pump(1) returns 0 and
  // pumping stays off until ResumePumping.
  return mask != 0 ? (code_ & mask) : code_;
}

int CRiskCancel::WaitWhilePaused(bool paused) {
  int code = Pump();
  while (paused && code == kRiskButtonNone) {
    // WaitForEvent does not play the event; the Pump below dispatches it.
    if (host_ == nullptr || !host_->WaitForEvent()) {
      OnComplete();
      return code_;
    }
    code = Pump();
  }
  return code;
}

void CRiskCancel::ResumePumping() {
  pumping_ = true;
  code_ = kRiskButtonNone;
}

void CRiskCancel::DisableStepButtons() {
  stepButtonsEnabled_ = false;
  if (host_ != nullptr && stepButtons_) host_->EnableStepButtons(false);
}

void CRiskCancel::DestroyWindow() {
  if (host_ == nullptr) return;
  IRiskProgressHost* host = host_;
  // Cleared before Close, so a call back into this object during the close finds no window and a
  // second DestroyWindow does nothing.
  host_ = nullptr;
  host->Close();
}

void CRiskCancel::OnCancel() {
  pumping_ = false;
  code_ = kRiskButtonCancel;
}

void CRiskCancel::OnStep() {
  pumping_ = false;
  code_ = kRiskButtonStep;
}

void CRiskCancel::OnComplete() {
  DisableStepButtons();
  pumping_ = false;
  code_ = kRiskButtonComplete;
}

void CRiskCancel::OnGo() {
  // The caption itself is the toggle's state, so the Go and Pause strings must differ.
  if (goCaption_ == LoadResString(kStrGo)) {
    goCaption_ = LoadResString(kStrPause);
    if (host_ != nullptr) host_->ShowGoCaption(goCaption_);
    if (firstGo_ && host_ != nullptr) host_->ShowGoOrCompleteInfo();
    firstGo_ = false;
  } else {
    goCaption_ = LoadResString(kStrGo);
    if (host_ != nullptr) host_->ShowGoCaption(goCaption_);
  }
  pumping_ = false;
  code_ = kRiskButtonGoPause;
}

}  // namespace quel
