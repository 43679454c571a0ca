#pragma once
// The plan service dialogs the program's prompt shows for the requests that
// name them: Baseline and Organize.

namespace quel {

class ApplicationContext;
class QtPrompt;

void RegisterPlanServiceDialogs(QtPrompt& prompt, ApplicationContext& context);

}  // namespace quel
