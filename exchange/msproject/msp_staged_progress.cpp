#include "exchange/msproject/msp_staged_progress.h"

#include <algorithm>
#include <string>

#include "platform/widgets/progress_window.h"

namespace quel {
namespace {

constexpr int kMspShownStepsPerStage = 200;

}  // namespace

MspStagedProgress::MspStagedProgress() = default;

MspStagedProgress::~MspStagedProgress() { Close(); }

void MspStagedProgress::ShowIn(std::unique_ptr<IProgressWindow> window) {
  Close();
  window_ = std::move(window);
  if (window_ != nullptr) Show();
}

void MspStagedProgress::Close() {
  if (window_ == nullptr) return;
  window_->Close();
  window_.reset();
}

void MspStagedProgress::LoadStages(const CXmlNodeWrapper& root) {
  stages_.LoadStages(root);
  Show();
}

bool MspStagedProgress::StepStage(std::string_view name, std::string_view caption) {
  if (!stages_.StepStage(name, caption)) return false;
  itemShown_ = false;
  Show();
  return true;
}

bool MspStagedProgress::StepItem(std::string_view name, std::string_view caption) {
  if (!stages_.StepItem(name, caption)) return false;
  itemShown_ = true;
  // A long stage repaints the window at every two-hundredth of its items and
  // at its last, not at each of tens of thousands of tasks.
  const ImportProgressStages::Bar& item = stages_.GetItemBar();
  const int every = std::max(1, item.upper / kMspShownStepsPerStage);
  if (item.position % every == 0 || item.position >= item.upper) Show();
  return true;
}

bool MspStagedProgress::SetStageCount(std::string_view name, int count) { return stages_.SetStageCount(name, count); }

void MspStagedProgress::SkipItem(std::string_view name) { stages_.SkipItem(name); }

void MspStagedProgress::Show() {
  if (window_ == nullptr || window_->IsClosed()) return;
  window_->SetTitle(stages_.GetTitle());
  const ImportProgressStages::Bar& stage = stages_.GetStageBar();
  window_->SetRange(0, stage.upper > 0 ? stage.upper : stages_.GetStageCount());
  std::string text = stages_.GetStageText();
  if (itemShown_) text += (text.empty() ? "" : "\n") + stages_.GetItemText();
  // The texts hold names from the project: shown as they stand, never as a format.
  window_->SetProgress(stage.position, text.empty() ? "" : "%s", text);
  const ImportProgressStages::Bar& item = stages_.GetItemBar();
  if (item.upper > 0) window_->SetDetailRange(0, item.upper);
  // A new stage's items start from nothing.
  window_->SetDetailPosition(itemShown_ ? item.position : 0);
  window_->PumpProgressMessages();
}

}  // namespace quel
