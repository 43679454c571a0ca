#pragma once
namespace quel {

// Linking risks again after tasks were pasted or a deletion was undone. A
// copied risk keeps its correlation partners by key and its "same as"
// relations by description text (the clipboard form carries them); here
// they are resolved against the plan's list as it is now.
class CRisk;
class PlanRiskList;

// Correlations: every partner of the risk's map found by key is correlated
// with it again on both sides (unknown keys are skipped). Then a set "same
// as" parent with a parent description text becomes the first risk of the
// list with that description (-1 when none), and the text is cleared.
void RelinkCorrelationsAfterPaste(CRisk& risk, PlanRiskList& list);
// Dependants: when the risk's dependants text starts with its own
// description, every further description names a risk whose parent becomes
// this risk's position. The text is cleared in every case.
void RelinkDependantsAfterPaste(CRisk& risk, PlanRiskList& list);
// Both, for every risk of the list in order; parents that would close a
// chain on itself are cleared afterwards.
void RelinkCopiedRisks(PlanRiskList& list);

}  // namespace quel
