/*
 * Gives the module's commands one interface for messages, files, help pages and windows, with one
 * implementation that answers by itself and one that goes to the program. `ChooseCommand` and
 * `ShowOptions` are shared: they build a form, pass it to the virtual `ShowWindow` and read the
 * outcome from the form afterwards.
 */
#include "modules/risk_factors/module_ui.h"

#include "modules/common/module_host.h"
#include "modules/common/module_message.h"

namespace quel::riskfactors {

namespace {

// A dialog filter "Name (*.ext)" from its name and pattern.
std::string FilterText(const std::string& name, const std::string& pattern) {
  if (name.empty()) return "All Files (*)";
  // A name that already carries its pattern stays as it is: "Risk Factors (*.xml)" is kept, while
  // "Risk Factors" with "*.xml" becomes that same text.
  if (name.find('(') != std::string::npos) return name;
  return name + " (" + pattern + ")";
}

ModuleFileRequest FileRequest(const std::string& title, const std::string& filterName, const std::string& pattern,
                              const std::string& defaultExtension) {
  return {title, FilterText(filterName, pattern), pattern, defaultExtension};
}

}  // namespace

bool RiskFactorsUi::ChooseCommand(std::string& command) {
  CommandChooserForm chooser;
  if (!ShowWindow(chooser)) return false;
  // The word is copied even when the chooser was not closed with OK, so callers must go by the
  // return value.
  command = chooser.command;
  return chooser.ok;
}

bool RiskFactorsUi::ShowOptions(OptionsForm& form, const OptionsActions& actions) {
  // The window refers to the caller's form instead of copying it.
  OptionsWindow window(form, actions);
  return ShowWindow(window) && window.accepted;
}

MessageAnswer HeadlessRiskFactorsUi::Message(const std::string& text, const std::string&, MessageButtons buttons) {
  lastMessage_ = text;
  // OkCancel also gets Ok, so a run without a user agrees to whatever the question proposes.
  return buttons == MessageButtons::YesNo ? MessageAnswer::Yes : MessageAnswer::Ok;
}

MessageAnswer ProgramRiskFactorsUi::Message(const std::string& text, const std::string& title,
                                            MessageButtons buttons) {
  const PromptButtons shown = buttons == MessageButtons::YesNo     ? PromptButtons::YesNo
                              : buttons == MessageButtons::OkCancel ? PromptButtons::OkCancel
                                                                    : PromptButtons::Ok;
  switch (ShowModuleMessage(title, text, shown, PromptIcon::None)) {
    case PromptResult::Cancel:
      return MessageAnswer::Cancel;
    case PromptResult::Yes:
      return MessageAnswer::Yes;
    case PromptResult::No:
      return MessageAnswer::No;
    default:
      // Any other result of a YesNo prompt counts as No, so a question is agreed to only by an
      // explicit Yes.
      return buttons == MessageButtons::YesNo ? MessageAnswer::No : MessageAnswer::Ok;
  }
}

std::string ProgramRiskFactorsUi::OpenFile(const std::string& title, const std::string& folder,
                                           const std::string& filterName, const std::string& pattern) {
  return ChooseModuleFileIn(FileRequest(title, filterName, pattern, {}), folder, false);
}

std::string ProgramRiskFactorsUi::SaveFile(const std::string& title, const std::string& folder,
                                           const std::string& filterName, const std::string& pattern,
                                           const std::string& defaultExtension) {
  return ChooseModuleFileIn(FileRequest(title, filterName, pattern, defaultExtension), folder, true);
}

bool ProgramRiskFactorsUi::OpenHelpPage(const std::string& path) { return OpenModulePage(path); }

bool ProgramRiskFactorsUi::ShowWindow(ModuleWindow& form) {
  ModuleHost* host = CurrentModuleHost();
  // With no host or no window port the window counts as not shown, which callers see as a cancel.
  return host != nullptr && host->windows != nullptr && host->windows->ShowModal(form);
}

}  // namespace quel::riskfactors
