#pragma once
// The program's windows of the UN/CEFACT exchange's forms.
#include <memory>

class QWidget;

namespace quel {
class ModuleWindow;
}

namespace quel::cefact {

struct OptionsForm;

// "UN/CEFACT Options", modal.
void ShowCefactOptions(ModuleWindow& form, QWidget* parent);
// "UN/CEFACT Conversion" beside the program until the module closes it.
void ShowCefactProgress(std::unique_ptr<ModuleWindow> form, QWidget* parent);

}  // namespace quel::cefact
