#pragma once
// The imports' own dialogs in the Qt prompt, and the progress window the
// program's imports show.
#include <memory>

class QWidget;

namespace quel {

class ApplicationContext;
class IProgressWindow;
class QtPrompt;

void RegisterExchangeDialogs(QtPrompt& prompt, ApplicationContext& context);

// A shown progress window over `parent`.
std::unique_ptr<IProgressWindow> MakeImportProgressWindow(QWidget* parent);

}  // namespace quel
