/*
 * Passes every progress-window call on to a shared RecordingProgressWindow and holds no state of
 * its own. Make gives the run a window it owns alone, while the test keeps its own pointer to the
 * record; destroying the window drops one reference and leaves the record readable.
 */
#pragma once
// A progress window whose record outlives it: the run owns and ends the
// window, the test reads afterwards what it was shown.
#include <memory>
#include <string_view>

#include "platform/widgets/progress_window.h"

namespace quel {

class KeptProgressWindow final : public IProgressWindow {
 public:
  explicit KeptProgressWindow(std::shared_ptr<RecordingProgressWindow> record) : record_(std::move(record)) {}
  static std::unique_ptr<IProgressWindow> Make(const std::shared_ptr<RecordingProgressWindow>& record) {
    return std::make_unique<KeptProgressWindow>(record);
  }

  void SetTitle(std::string_view title) override { record_->SetTitle(title); }
  void SetRange(int lower, int upper) override { record_->SetRange(lower, upper); }
  int SetProgress(int position, std::string_view format, std::string_view argument) override {
    // The record's answer goes back to the caller, as with IsClosed and PumpProgressMessages, so
    // the record decides what the run sees.
    return record_->SetProgress(position, format, argument);
  }
  void Close() override { record_->Close(); }
  bool IsClosed() const override { return record_->IsClosed(); }
  bool PumpProgressMessages() override { return record_->PumpProgressMessages(); }
  void SetDetailRange(int lower, int upper) override { record_->SetDetailRange(lower, upper); }
  void SetDetailPosition(int position) override { record_->SetDetailPosition(position); }

 private:
  std::shared_ptr<RecordingProgressWindow> record_;
};

}  // namespace quel
