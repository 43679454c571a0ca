#pragma once
// When the plan's risk commands are enabled: the running rule (disabled
// while a risk analysis of the plan runs) and the editing rule (disabled
// while the top edit bar edits).
namespace quel {

class CBrenmoDoc;
class CommandState;

// Run Risk Analysis, Risk Warnings and the risk inputs: the running rule,
// then the editing rule.
void UpdateRiskInputCommand(const CBrenmoDoc& plan, CommandState& state);
// Test Run: the editing rule, and the running rule only when not editing.
void UpdateRiskTestRunCommand(const CBrenmoDoc& plan, CommandState& state);
// The risk analysis options: the editing rule alone, so they stay enabled
// during a run.
void UpdateWhenNotEditingCommand(CommandState& state);

}  // namespace quel
