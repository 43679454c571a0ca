#include "risk/correlation/correlation_engine.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <limits>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "risk/correlation/correlation_coefficients.h"
#include "risk/correlation/correlation_groups.h"
#include "risk/correlation/correlation_pairs.h"
#include "risk/sampling/inverse_normal.h"
#include "risk/sampling/risk_draw_state.h"

namespace quel {

namespace {

std::size_t At(int i) { return static_cast<std::size_t>(i); }

// Ascending, with not-a-number after every number, so that sorting stays
// well defined whatever a caller hands in.
inline bool Before(double a, double b) { return std::isnan(b) ? !std::isnan(a) : a < b; }

void ClearPreDrawn(std::span<CRisk* const> risks) {
  for (CRisk* risk : risks) {
    if (risk == nullptr) continue;
    risk->m_bPreDrawn = false;
    std::vector<double>().swap(risk->m_vecPreDrawn);
  }
}

// The normal score of a number in [0, 1]; the end points are moved just
// inside so that every score is finite.
double NormalScore(double p) {
  constexpr double kLowest = std::numeric_limits<double>::min();
  constexpr double kHighest = 1.0 - std::numeric_limits<double>::epsilon() / 2.0;
  return InverseNormal(std::clamp(p, kLowest, kHighest));
}

std::string GroupListText(std::span<CRisk* const> risks, const std::vector<int>& group,
                          const ICorrelationQuestions& questions) {
  std::string text;
  for (int position : group) text += questions.DescribeRisk(*risks[At(position)]) + "\r\n";
  return text;
}

// Stores the repaired coefficients of the pairs the planner gave, as rank
// coefficients; completed entries stay out of the plan.
void StoreRepairedCoefficients(std::span<CRisk* const> risks, const std::vector<int>& group, const CMatrix& repaired) {
  const int n = static_cast<int>(group.size());
  for (int a = 0; a < n; ++a) {
    for (int b = 0; b < n; ++b) {
      if (a == b) continue;
      CRisk& first = *risks[At(group[At(a)])];
      CRisk& second = *risks[At(group[At(b)])];
      double given = 0.0;
      if (GetCorrelation(first, second, given)) SetCorrelation(first, second, ProductMomentToRank(repaired.Get(a, b)));
    }
  }
}

// The matrix a group's numbers follow: the completed target, or its repair
// (after asking the planner when the repair moves a coefficient by much).
// False when the analysis must stop.
// stored is set when the planner had the repaired coefficients stored.
// eigen takes the chosen matrix's decomposition.
bool ChooseGroupMatrix(std::span<CRisk* const> risks, const std::vector<int>& group, const CMatrix& target,
                       ICorrelationQuestions& questions, CMatrix& chosen, SymmetricEigen& eigen, bool& stored) {
  CMatrix repaired;
  if (RepairCorrelationMatrix(target, repaired, &eigen)) {
    chosen = target;
    return true;
  }
  if (repaired.GetCols() == 0) {
    questions.ReportUnrepairable();
    return false;
  }
  const CorrelationChange change = MeasureCorrelationChange(target, repaired);
  if (change.largest > kCorrelationChangeToAsk) {
    switch (questions.AskRepair(GroupListText(risks, group, questions), change.mean, change.largest)) {
      case CorrelationRepairChoice::kCancel:
        return false;
      case CorrelationRepairChoice::kPermanently:
        StoreRepairedCoefficients(risks, group, repaired);
        stored = true;
        break;
      case CorrelationRepairChoice::kThisRunOnly:
        break;
    }
  }
  chosen = std::move(repaired);
  return true;
}

// Every member draws its numbers for all iterations as its per-iteration
// sampling would, column by column; then the columns are re-ordered and
// handed to the members.
bool PreDrawGroup(std::span<CRisk* const> risks, const std::vector<int>& group, const CMatrix& matrix,
                  const SymmetricEigen& eigen, int iterations, RiskDrawState& draws, RiskRandomGenerator& generator) {
  const int n = static_cast<int>(group.size());
  CMatrix samples(iterations, n);
  for (int col = 0; col < n; ++col) {
    const std::size_t member = At(group[At(col)]);
    for (int row = 0; row < iterations; ++row) {
      draws.Draw(member, generator);
      samples.Set(row, col, draws.Sample(member));
    }
  }
  if (!ReorderForCorrelation(samples, matrix, &eigen)) return false;
  for (int col = 0; col < n; ++col) {
    CRisk& member = *risks[At(group[At(col)])];
    samples.GetColumn(col, member.m_vecPreDrawn);
  }
  return true;
}

}  // namespace

bool SetUpCorrelations(std::span<CRisk* const> risks, const CorrelationRunSettings& settings,
                       RiskDrawState& draws, RiskRandomGenerator& generator, ICorrelationQuestions& questions,
                       bool* coefficientsStored) {
  bool stored = false;
  if (coefficientsStored) *coefficientsStored = false;
  ClearPreDrawn(risks);
  if (settings.ignoreCorrelation) return true;

  // Partners come only from the correlations of inputs that are on: where
  // none has one, no input is in a group, and a large plan's network is not
  // built for nothing.
  std::optional<CorrelationNetwork> network;
  std::vector<std::vector<int>> groups;
  if (std::any_of(risks.begin(), risks.end(), [](const CRisk* risk) {
        return risk != nullptr && risk->m_bRiskOn != 0 && !risk->m_mapCorrelations.empty();
      })) {
    network.emplace(risks);
    std::vector<int> group;
    for (int position = 0; position < static_cast<int>(risks.size()); ++position) {
      group.clear();
      if (network->CollectCorrelationGroup(position, group)) groups.push_back(group);
    }
  }

  // All matrices are settled before any number is drawn, so a stop costs no
  // drawing and leaves the generator as it was.
  std::vector<CMatrix> matrices(groups.size());
  std::vector<SymmetricEigen> eigens(groups.size());
  for (std::size_t g = 0; g < groups.size(); ++g) {
    const CMatrix target = network->BuildTargetMatrix(groups[g]);
    const bool go = ChooseGroupMatrix(risks, groups[g], target, questions, matrices[g], eigens[g], stored);
    if (coefficientsStored) *coefficientsStored = stored;
    if (!go) {
      ClearPreDrawn(risks);
      return false;
    }
  }

  // A state prepared for another list cannot be trusted with strata.
  if (draws.Size() != risks.size()) draws.Prepare(risks.size(), false, 0);
  if (settings.iterations <= 0) {
    // No iteration will index pre-drawn numbers: every input draws its own.
    ClearPreDrawn(risks);
    return true;
  }
  for (std::size_t g = 0; g < groups.size(); ++g) {
    if (!PreDrawGroup(risks, groups[g], matrices[g], eigens[g], settings.iterations, draws, generator)) {
      questions.ReportUnrepairable();
      ClearPreDrawn(risks);
      return false;
    }
  }
  return true;
}

bool ReorderForCorrelation(CMatrix& samples, const CMatrix& target) {
  return ReorderForCorrelation(samples, target, nullptr);
}

bool ReorderForCorrelation(CMatrix& samples, const CMatrix& target, const SymmetricEigen* eigen) {
  const int rows = samples.GetRows();
  const int n = samples.GetCols();
  if (target.GetRows() != n || target.GetCols() != n) return false;
  if (rows <= 0 || n <= 0) return true;
  for (int row = 0; row < rows; ++row) {
    const double* values = samples.Row(row);
    for (int col = 0; col < n; ++col) {
      if (!(values[col] >= 0.0 && values[col] <= 1.0)) return false;
    }
  }

  SymmetricEigen decomposed;
  if (eigen == nullptr) {
    if (!target.EigenSymmetric(decomposed.vectors, decomposed.values)) return false;
    eigen = &decomposed;
  }
  const CMatrix& vectors = eigen->vectors;
  const std::vector<double>& values = eigen->values;
  if (vectors.GetRows() != n || vectors.GetCols() != n || values.size() != static_cast<std::size_t>(n)) return false;
  // mix := diag(sqrt(lambda)) V^T. A repaired matrix decomposed again may
  // show an eigenvalue a rounding below 0; it counts as 0.
  CMatrix mix(n, n);
  for (int k = 0; k < n; ++k) {
    const double lambda = values[At(k)];
    if (!std::isfinite(lambda)) return false;
    const double root = std::sqrt(std::max(lambda, 0.0));
    for (int c = 0; c < n; ++c) mix.Set(k, c, root * vectors.Get(c, k));
  }

  // scores := normal scores of the numbers × mix, one row at a time.
  CMatrix scores(rows, n);
  std::vector<double> normal(At(n));
  for (int row = 0; row < rows; ++row) {
    const double* numbers = samples.Row(row);
    for (int k = 0; k < n; ++k) normal[At(k)] = NormalScore(numbers[k]);
    double* out = scores.Row(row);
    for (int k = 0; k < n; ++k) {
      const double z = normal[At(k)];
      const double* weights = mix.Row(k);
      for (int c = 0; c < n; ++c) out[c] += z * weights[c];
    }
  }
  ApplyRankOrder(samples, scores);
  return true;
}

void ApplyRankOrder(CMatrix& samples, const CMatrix& scores) {
  const int rows = samples.GetRows();
  const int n = samples.GetCols();
  if (rows <= 0 || n <= 0 || scores.GetRows() != rows || scores.GetCols() != n) return;
  std::vector<std::pair<double, int>> order(At(rows));
  std::vector<double> column(At(rows));
  for (int col = 0; col < n; ++col) {
    for (int row = 0; row < rows; ++row) {
      order[At(row)] = {scores.Get(row, col), row};
      column[At(row)] = samples.Get(row, col);
    }
    const bool orderedAsIs =
        std::none_of(order.begin(), order.end(), [](const auto& p) { return std::isnan(p.first); }) &&
        std::none_of(column.begin(), column.end(), [](double v) { return std::isnan(v); });
    if (orderedAsIs) {
      std::sort(order.begin(), order.end());
      std::sort(column.begin(), column.end());
    } else {
      std::sort(order.begin(), order.end(), [](const std::pair<double, int>& a, const std::pair<double, int>& b) {
        return Before(a.first, b.first) || (!Before(b.first, a.first) && a.second < b.second);
      });
      std::sort(column.begin(), column.end(), [](double a, double b) { return Before(a, b); });
    }
    for (int j = 0; j < rows; ++j) samples.Set(order[At(j)].second, col, column[At(j)]);
  }
}

}  // namespace quel
