#pragma once
// The retrieval's question to the user: the view-options dialog as a
// choice request of the context's prompt, one check box per switch in the
// order of kRetrieveViewSwitches, and the answer taken back.
#include <string>

#include "core/app/choice_prompt.h"
#include "views/common/version7/retrieve_view_options.h"

namespace quel {

class ApplicationContext;

inline constexpr int kRetrieveViewOptionsDialog = 2117;

// "View Name: <name>" above the fifteen switches; no user present: OK with
// them as they stand.
ChoicePromptRequest RetrieveViewOptionsRequest(const std::string& viewName, const RetrieveViewOptions& options);
// The answer's check boxes into `options` (1 ticked, 0 not); false for Cancel.
bool TakeRetrieveViewOptionsAnswer(const ChoicePromptAnswer& answer, RetrieveViewOptions& options);
// The dialog through the context's prompt; empty when the prompt cannot
// ask for choices (no user present).
RetrieveViewOptionsAsk RetrieveViewOptionsPromptAsk(ApplicationContext& context, const std::string& viewName);

}  // namespace quel
