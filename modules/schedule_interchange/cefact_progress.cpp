/*
 * Drives a conversion's progress window through a shared state: values are stored there, and the
 * callbacks the window puts beside them repaint or close it. The first message also opens the
 * window, after its values are stored.
 */
#include "modules/common/module_host.h"
#include "modules/schedule_interchange/cefact_windows.h"

namespace quel::cefact {

ConversionProgress::ConversionProgress() : state_(std::make_shared<ProgressState>()) {}

ConversionProgress::~ConversionProgress() { Close(); }

void ConversionProgress::Show() {
  if (shown_) return;
  // Set before the host is looked up, so without one the window is tried only once.
  shown_ = true;
  ModuleHost* host = CurrentModuleHost();
  if (host != nullptr && host->windows != nullptr) host->windows->ShowModeless(std::make_unique<ProgressForm>(state_));
}

void ConversionProgress::SetMessage(const std::string& text, int position) {
  state_->message = text;
  state_->position = position;
  Show();
  if (state_->refresh) state_->refresh();
  ProcessModuleMessages();
}

void ConversionProgress::SetProgressRange(int range, const std::string& text) {
  state_->range = range;
  SetMessage(text, state_->position);
}

void ConversionProgress::Close() {
  // The copy keeps the running function alive if the stored one is cleared during the call.
  if (state_->close) {
    // The window forgets the state as it goes.
    const std::function<void()> close = state_->close;
    close();
  }
  state_->refresh = nullptr;
  state_->close = nullptr;
}

}  // namespace quel::cefact
