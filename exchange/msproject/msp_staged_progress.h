#pragma once
// The staged progress of a Microsoft Project import or export: the stages
// and their items as ImportProgressStages counts them, shown in the run's
// progress window when it has one (the stage bar above the item bar, the
// stage's text over the item's) and pumped after every step so the window
// keeps up while Microsoft Project answers.
#include <memory>
#include <string_view>

#include "exchange/framework/import_progress_stages.h"

namespace quel {

class CXmlNodeWrapper;
class IProgressWindow;

class MspStagedProgress {
 public:
  MspStagedProgress();
  ~MspStagedProgress();
  MspStagedProgress(const MspStagedProgress&) = delete;
  MspStagedProgress& operator=(const MspStagedProgress&) = delete;

  // The window the stages are shown in from now on (null: none); the run
  // owns it while it lasts and Close ends it.
  void ShowIn(std::unique_ptr<IProgressWindow> window);
  void Close();
  IProgressWindow* Window() const { return window_.get(); }

  void LoadStages(const CXmlNodeWrapper& root);
  bool StepStage(std::string_view name, std::string_view caption);
  bool StepItem(std::string_view name, std::string_view caption);
  bool SetStageCount(std::string_view name, int count);
  void SkipItem(std::string_view name);

  const ImportProgressStages& Stages() const { return stages_; }

 private:
  void Show();

  ImportProgressStages stages_;
  std::unique_ptr<IProgressWindow> window_;
  // Whether the current stage has stepped an item yet.
  bool itemShown_ = false;
};

}  // namespace quel
