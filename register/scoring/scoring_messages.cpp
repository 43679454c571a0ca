/*
 * Asks the scoring messages through the prompt interface and removes impact types from a scheme,
 * keeping the first two in place.
 */
#include "register/scoring/scoring_messages.h"

#include "core/resource_strings.h"
#include "platform/grid/grid_cell_model.h"
#include "register/risk_pid.h"
#include "register/string_ids.h"

namespace quel {

PromptResult AskRegisterMessage(IPrompt& prompt, unsigned int text, PromptButtons buttons, PromptIcon icon) {
  PromptRequest request;
  request.text = LoadResString(text);
  request.buttons = buttons;
  request.icon = icon;
  request.defaultResult = buttons == PromptButtons::YesNo ? PromptResult::Yes : PromptResult::Ok;
  return prompt.Ask(request).result;
}

bool DeleteImpactTypeAtRow(CRiskPID& scheme, const GridCellPos& focus, IPrompt& prompt) {
  if (!focus.IsValid() || focus.row <= 2) {
    AskRegisterMessage(prompt, kStrPredefinedImpactTypes, PromptButtons::Ok, PromptIcon::Warning);
    return false;
  }
  const auto position = static_cast<std::size_t>(focus.row - 1);
  // Row 3 is index 2, the first type that may go. A row past the list ends here without a message.
  if (position >= scheme.impactTypes.size()) return false;
  scheme.impactTypes.erase(scheme.impactTypes.begin() + static_cast<std::ptrdiff_t>(position));
  // The erase moves the later types to new positions, so the levels are linked again afterwards.
  scheme.LinkLevels();
  return true;
}

}  // namespace quel
