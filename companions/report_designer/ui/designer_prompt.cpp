/*
 * Passes prompts on to the Qt message boxes it owns, filling in a caption where the request has
 * none.
 */
#include "companions/report_designer/ui/designer_prompt.h"

#include "platform/ui/qt_prompt.h"

namespace quel {

DesignerPrompt::DesignerPrompt() : boxes_(std::make_unique<QtPrompt>()) {}
// Defaulted here because unique_ptr needs the complete QtPrompt to delete it.
DesignerPrompt::~DesignerPrompt() = default;

void DesignerPrompt::SetParentWindow(QWidget* parent) { boxes_->SetParentWindow(parent); }

PromptAnswer DesignerPrompt::Ask(const PromptRequest& request) {
  PromptRequest titled = request;
  if (titled.caption.empty()) titled.caption = "RegisterReportDesigner";
  return boxes_->Ask(titled);
}

}  // namespace quel
