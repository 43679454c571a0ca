#pragma once
// Correlated sampling of a Monte Carlo run. Before the first iteration the
// set-up groups the correlated inputs, builds and repairs one target matrix
// per group, draws every member's uniform numbers for all iterations at once
// and re-orders them so that their ranks follow the matrix (rank re-ordering
// through correlated normal scores). Only the order of each input's own
// numbers changes, so every input keeps exactly the distribution of its own
// draws, Latin hypercube strata included; the iterations then just index the
// re-ordered numbers (PreparedRiskInput::ValueOfSample).
#include <span>

#include "risk/correlation/correlation_matrix.h"
#include "risk/correlation/correlation_questions.h"
#include "risk/risk.h"
#include "risk/sampling/risk_random.h"

namespace quel {

class RiskDrawState;

struct CorrelationRunSettings {
  bool ignoreCorrelation = false;  // m_bIgnoreCorrelation
  int iterations = 0;              // m_nRiskIterations
};

// Called once before the first iteration, with the run's draw state
// prepared for the list (so pre-drawing takes Latin hypercube strata exactly
// as per-iteration draws would, and leaves each member's last number as its
// current one). Clears every input's pre-drawn state; then, unless
// correlation is ignored, gives every member of a correlation group its
// re-ordered numbers (m_bPreDrawn, m_vecPreDrawn), drawing them from the
// generator group by group, member by member, iteration by iteration.
// A group whose matrix had to be repaired by more than
// kCorrelationChangeToAsk is put to the planner first; "permanently" stores
// the repaired coefficients of the pairs the planner gave.
// Returns false when the analysis must stop (a matrix could not be
// repaired, reported through questions, or the planner cancelled); no input
// is then left with pre-drawn numbers. coefficientsStored (when given) tells
// whether plan coefficients were rewritten, which the caller records as a
// change of the plan, also when a later group stops the analysis.
bool SetUpCorrelations(std::span<CRisk* const> risks, const CorrelationRunSettings& settings,
                       RiskDrawState& draws, RiskRandomGenerator& generator, ICorrelationQuestions& questions,
                       bool* coefficientsStored = nullptr);

// Re-orders each column of samples (iterations x members, numbers in
// [0, 1]) so that the column ranks follow the target (product-moment
// coefficients without negative eigenvalues, members x members): the
// numbers' normal scores are mixed by diag(sqrt(lambda)) V^T of the target's
// eigen-decomposition and each column takes the rank order of its mixed
// scores. Each column keeps its own numbers exactly. False, with samples
// unchanged, when the dimensions disagree, a number lies outside [0, 1] or
// the target cannot be decomposed.
bool ReorderForCorrelation(CMatrix& samples, const CMatrix& target);
// The same with the target's decomposition known (null: decomposed here).
bool ReorderForCorrelation(CMatrix& samples, const CMatrix& target, const SymmetricEigen* eigen);

// The final step of the re-ordering: column c of samples takes the order of
// column c of scores (same dimensions): the row holding the j-th smallest
// score (ties by row) receives the j-th smallest number of the column.
void ApplyRankOrder(CMatrix& samples, const CMatrix& scores);

}  // namespace quel
