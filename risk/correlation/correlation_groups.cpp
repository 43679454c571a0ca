/*
 * Turns the correlation maps of the inputs into partner lists, splits the inputs into connected
 * groups and makes one symmetric product-moment matrix per group. The constructor resolves keys to
 * list positions; the walk then follows those lists, and the matrix builder reads the maps again
 * for the coefficients. The walk uses the inputs' m_bPreDrawn as its visited mark, so stale marks
 * must be cleared before the first walk. Pairs without a given coefficient are filled in last,
 * from the given ones.
 */
#include "risk/correlation/correlation_groups.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <tuple>

#include "risk/correlation/correlation_coefficients.h"

namespace quel {

namespace {

std::size_t At(int i) { return static_cast<std::size_t>(i); }

bool IsOn(const CRisk* risk) { return risk != nullptr && risk->m_bRiskOn != 0; }

}  // namespace

CorrelationNetwork::CorrelationNetwork(std::span<CRisk* const> risks)
    : m_risks(risks),
      m_lookup([this](const std::string& key) { return FindRisk(key); }),
      m_partners(risks.size()),
      m_memberIndex(risks.size(), -1) {
  const int count = static_cast<int>(risks.size());
  for (int i = 0; i < count; ++i) {
    // A repeated key keeps its first position. This loop has to run before any partner is
    // resolved, because the function handed to m_lookup reads m_positions.
    if (risks[At(i)] != nullptr) m_positions.try_emplace(risks[At(i)]->m_strKey, i);
  }
  // Own partners first, in key order.
  for (int i = 0; i < count; ++i) {
    if (!IsOn(risks[At(i)])) continue;
    const CorrelationMap& map = risks[At(i)]->m_mapCorrelations;
    for (auto entry = map.begin(); entry != map.end(); ++entry) {
      const int partner = ResolvePartner(i, m_lookup.Position(entry));
      if (partner >= 0) m_partners[At(i)].push_back(partner);
    }
  }
  // Then the inputs that name one without being named back, in list order.
  std::vector<std::vector<int>> namedBy(risks.size());
  for (int i = 0; i < count; ++i) {
    // If input 0 names input 3 but not the reverse, namedBy[3] receives 0 and input 3 gains
    // partner 0 below.
    for (int partner : m_partners[At(i)]) namedBy[At(partner)].push_back(i);
  }
  std::vector<int> own;
  for (int i = 0; i < count; ++i) {
    if (namedBy[At(i)].empty()) continue;
    own = m_partners[At(i)];
    // The binary search needs ascending positions while the walk needs key order, so a copy is
    // sorted and m_partners keeps its order.
    std::sort(own.begin(), own.end());
    for (int other : namedBy[At(i)]) {
      if (!std::binary_search(own.begin(), own.end(), other)) m_partners[At(i)].push_back(other);
    }
  }
}

int CorrelationNetwork::FindRisk(const std::string& key) const {
  const auto found = m_positions.find(key);
  return found == m_positions.end() ? -1 : found->second;
}

int CorrelationNetwork::ResolvePartner(int position, int partner) const {
  if (partner < 0 || partner == position || !IsOn(m_risks[At(partner)])) return -1;
  return partner;
}

bool CorrelationNetwork::CollectCorrelationGroup(int position, std::vector<int>& group) {
  if (position < 0 || At(position) >= m_risks.size()) return false;
  CRisk* start = m_risks[At(position)];
  if (!IsOn(start) || start->m_bPreDrawn) return false;
  // An input with an empty map still starts a group when another input names it.
  if (start->m_mapCorrelations.empty() && m_partners[At(position)].empty()) return false;
  // An explicit stack, checked when an input is taken from it, visits the
  // inputs in the order of the recursive walk without its depth limit.
  std::vector<int> pending{position};
  while (!pending.empty()) {
    const int current = pending.back();
    pending.pop_back();
    CRisk* risk = m_risks[At(current)];
    // Several members may push the same input before it is taken; this test keeps it in the group
    // once.
    if (risk->m_bPreDrawn) continue;
    risk->m_bPreDrawn = true;
    group.push_back(current);
    const std::vector<int>& partners = m_partners[At(current)];
    // Pushed in reverse so that the first partner lies on top: of partners 2 and 5, input 2 is
    // taken next.
    for (auto it = partners.rbegin(); it != partners.rend(); ++it) {
      if (!m_risks[At(*it)]->m_bPreDrawn) pending.push_back(*it);
    }
  }
  return true;
}

CMatrix CorrelationNetwork::BuildTargetMatrix(const std::vector<int>& group) {
  const int n = static_cast<int>(group.size());
  // Maps list positions to matrix rows for this group only. Without the reset to -1 further down,
  // a later group could read a stale row for an input that is not its member.
  for (int i = 0; i < n; ++i) m_memberIndex[At(group[At(i)])] = i;
  CMatrix matrix(n, n);
  std::vector<char> known(At(n) * At(n), 0);
  const auto flag = [&](int row, int col) -> char& { return known[At(row) * At(n) + At(col)]; };
  for (int i = 0; i < n; ++i) {
    matrix.Set(i, i, 1.0);
    flag(i, i) = 1;
  }
  // The coefficients each member gives, row by row.
  for (int i = 0; i < n; ++i) {
    const int position = group[At(i)];
    const CorrelationMap& map = m_risks[At(position)]->m_mapCorrelations;
    for (auto entry = map.begin(); entry != map.end(); ++entry) {
      const double coefficient = (*entry).second;
      const int partner = ResolvePartner(position, m_lookup.Position(entry));
      // Tested before the clamp, which would let NaN through and turn an infinity into a full
      // correlation.
      if (partner < 0 || !std::isfinite(coefficient)) continue;
      const int j = m_memberIndex[At(partner)];
      if (j < 0) continue;
      matrix.Set(i, j, RankToProductMoment(std::clamp(coefficient, -1.0, 1.0)));
      flag(i, j) = 1;
    }
  }
  for (int i = 0; i < n; ++i) m_memberIndex[At(group[At(i)])] = -1;
  // One value per pair, whichever side gave it.
  for (int i = 0; i < n; ++i) {
    for (int j = i + 1; j < n; ++j) {
      if (flag(i, j) && flag(j, i)) {
        // Averaged after the conversion: sides converted to 0.4 and 0.6 both become 0.5.
        const double value = (matrix.Get(i, j) + matrix.Get(j, i)) / 2.0;
        matrix.Set(i, j, value);
        matrix.Set(j, i, value);
      } else if (flag(i, j) || flag(j, i)) {
        const double value = flag(i, j) ? matrix.Get(i, j) : matrix.Get(j, i);
        matrix.Set(i, j, value);
        matrix.Set(j, i, value);
        flag(i, j) = flag(j, i) = 1;
      }
    }
  }
  CompleteCorrelationMatrix(matrix, known);
  return matrix;
}

void CompleteCorrelationMatrix(CMatrix& matrix, std::vector<char>& known) {
  const int n = matrix.GetRows();
  const auto isKnown = [&](int row, int col) { return known[At(row) * At(n) + At(col)] != 0; };
  std::vector<std::tuple<int, int, double>> filled;
  // For a chain A-B 0.8, B-C 0.5, C-D 0.5, the first pass gives A-C 0.4 and B-D 0.25, and the
  // second gives A-D 0.2. Each pass fills an entry or ends the loop, so it terminates.
  for (;;) {
    filled.clear();
    bool missing = false;
    for (int g = 0; g < n; ++g) {
      for (int h = 0; h < n; ++h) {
        if (isKnown(g, h)) continue;
        missing = true;
        bool found = false;
        double best = 0.0;
        for (int k = 0; k < n; ++k) {
          if (k == g || !isKnown(g, k) || !isKnown(k, h)) continue;
          const double product = matrix.Get(g, k) * matrix.Get(k, h);
          // A first product of 0 also counts as found, so the entry becomes known and later passes
          // can build on it.
          if (!found || std::fabs(product) > std::fabs(best)) best = product;
          found = true;
        }
        if (found) filled.emplace_back(g, h, best);
      }
    }
    if (!missing) return;
    if (filled.empty()) break;
    for (const auto& [g, h, value] : filled) {
      matrix.Set(g, h, value);
      known[At(g) * At(n) + At(h)] = 1;
    }
  }
  for (int g = 0; g < n; ++g) {
    for (int h = 0; h < n; ++h) {
      if (isKnown(g, h)) continue;
      matrix.Set(g, h, 0.0);
      known[At(g) * At(n) + At(h)] = 1;
    }
  }
}

}  // namespace quel
