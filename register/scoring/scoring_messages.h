#pragma once
// The messages of the scoring dialogs and the wizard, and the deletion of
// an impact type that both offer for the grid row in focus.
#include "core/prompt.h"

namespace quel {

class CRiskPID;
struct GridCellPos;

// The string-table text with the buttons; Yes is the default of a Yes/No
// question, OK of the others.
PromptResult AskRegisterMessage(IPrompt& prompt, unsigned int text, PromptButtons buttons, PromptIcon icon);
// Removes the impact type shown in that grid row (row 1 is the first type):
// from row 3 on. Rows 1 and 2, and no focus cell, say that Cost and
// Schedule cannot be deleted. False when nothing was removed.
bool DeleteImpactTypeAtRow(CRiskPID& scheme, const GridCellPos& focus, IPrompt& prompt);

}  // namespace quel
