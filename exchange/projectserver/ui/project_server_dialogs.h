#pragma once
// The Project Server dialogs the import's requests name.
namespace quel {

class ApplicationContext;
class QtPrompt;

void RegisterProjectServerDialogs(QtPrompt& prompt, ApplicationContext& context);

}  // namespace quel
