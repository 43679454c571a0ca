#pragma once
// Risk correlations of XML plan files written before correlations were kept
// by GUID: each risk names its partner by the partner's risk number. Before
// the pending pairs become correlations, each pair is moved to the first
// risk of its number and checked: a pair with a link, branch or existence
// risk, a risk naming itself, or a chain of partners leading back to the
// risk ends the set-up there, and the remaining risks keep what they read.
namespace quel {

class PlanRiskList;

void SetUpLegacyCorrelations(PlanRiskList& risks);

}  // namespace quel
