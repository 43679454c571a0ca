#pragma once
// The groups of correlated risk inputs of a run and their target matrices.
//
// A group is a set of inputs that are switched on and joined by
// correlations, directly or through other members. Correlation maps are kept
// symmetric by the editing operations, but a plan file edited outside the
// program or an import may hold one side of a pair only, or a key that names
// no input. The network therefore follows a pair from either side and skips
// keys it cannot resolve, so every partner lands in the same group and every
// matrix can be completed.
#include <span>
#include <string>
#include <unordered_map>
#include <vector>

#include "risk/correlation/correlation_matrix.h"
#include "risk/correlation/correlation_partner_positions.h"
#include "risk/risk.h"

namespace quel {

class CorrelationNetwork {
 public:
  // Reads the keys and correlation maps of the list (null entries are
  // skipped); the list must outlive the network and keep its order.
  explicit CorrelationNetwork(std::span<CRisk* const> risks);
  // Its look-up refers to the network itself.
  CorrelationNetwork(const CorrelationNetwork&) = delete;
  CorrelationNetwork& operator=(const CorrelationNetwork&) = delete;

  // The position of the first input with exactly this key; -1 for none.
  int FindRisk(const std::string& key) const;

  // Depth-first walk from the input at the position: false when the input is
  // off, already marked (m_bPreDrawn) or has no correlation at all.
  // Otherwise marks it, appends its position to the group and walks on to
  // its partners: those of its own map in key order, then inputs that name it
  // without being named back, in list order. An input whose partners are all
  // off forms a group of one.
  bool CollectCorrelationGroup(int position, std::vector<int>& group);

  // The n x n product-moment matrix of a group (members in group order):
  // unit diagonal, the planners' rank coefficients converted (clamped to
  // [-1, 1]; not-a-number coefficients ignored), a pair given with different
  // values on its two sides averaged, and entries no one gave completed from
  // products of given ones along the strongest path.
  CMatrix BuildTargetMatrix(const std::vector<int>& group);

 private:
  // The partner at a looked-up position, or -1 when it is no input that is
  // on or is the input itself.
  int ResolvePartner(int position, int partner) const;

  std::span<CRisk* const> m_risks;
  std::unordered_map<std::string, int> m_positions;
  CorrelationPartnerPositions m_lookup;
  // Partners of each input in walk order.
  std::vector<std::vector<int>> m_partners;
  // Group index of a position while a matrix is built; -1 otherwise.
  std::vector<int> m_memberIndex;
};

// Completes the entries of a symmetric matrix that are not known: by passes,
// each unknown (g, h) takes the product (g, k) × (k, h) of largest magnitude
// over the k for which both are known (the first such k on a tie), all
// entries of a pass computed from the matrix as the pass found it. Should a
// pass fill nothing (inputs joined by no path), the remaining entries become
// 0, uncorrelated. known is n × n, row by row; it ends all true.
void CompleteCorrelationMatrix(CMatrix& matrix, std::vector<char>& known);

}  // namespace quel
