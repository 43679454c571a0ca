#pragma once
// When the plan's risk commands are enabled: the running rule (disabled
// while a risk analysis of the plan runs) and the editing rule (disabled
// while the top edit bar edits).
namespace quel {

class CBrenmoDoc;
class CommandState;

// Run Risk Analysis, Test Run, Risk Warnings and the risk inputs: enabled
// while the plan runs no analysis and the edit bar is not editing (whichever
// rule is asked first, the answer is the same).
void UpdateRiskInputCommand(const CBrenmoDoc& plan, CommandState& state);
// The risk analysis options: the editing rule alone, so they stay enabled
// during a run.
void UpdateWhenNotEditingCommand(CommandState& state);

}  // namespace quel
