#pragma once
// What the plan's risk percentile entries add to its graph settings: a
// percentile highlighter on the distribution graph for each entry that
// asks for one (entries of one percentile share it, each marking its
// measure), and the percentile of each cost entry that asks for it in the
// cash-flow window's list.
namespace quel {

class CBrenmoDoc;

// Adds what is missing to the plan texts "HISTOGRAM" and
// "PCFDialogSettings"; applying twice adds nothing more.
void AddPercentileGraphSettings(CBrenmoDoc& plan);

}  // namespace quel
