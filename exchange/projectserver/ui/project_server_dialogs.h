#pragma once
// The Project Server dialogs the import's requests name.
namespace quel {

class QtPrompt;

void RegisterProjectServerDialogs(QtPrompt& prompt);

}  // namespace quel
