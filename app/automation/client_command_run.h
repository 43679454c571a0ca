#pragma once
// A main-window command that an automation client asked for and waits on:
// run from the event loop, as a posted command runs, and answered once,
// when the command has returned or as soon as a modal window it opened
// waits for its user (the command is then running; the client need not
// wait for the user as well).
#include <functional>

class QObject;

namespace quel {

// `execute` runs the command and says whether it was taken; `answer` hears
// that once. Nothing runs once `context` is gone.
void RunCommandForClient(QObject* context, int command, std::function<bool(int)> execute,
                         std::function<void(bool ran)> answer);

}  // namespace quel
