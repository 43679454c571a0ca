/*
 * Sorts the offered risks into those correlated with the current risk and those that could be,
 * working on private copies. Each line carries the index of its copy, so lines can be sorted and
 * moved while the copies stay where they are. Add and Remove share one routine that updates the
 * correlation maps of both risks along with the lists.
 */
#include "document/risk/summary/risk_correl_selection.h"

#include <algorithm>

#include "risk/correlation/correlation_pairs.h"
#include "risk/risk.h"
#include "risk/texts/risk_descriptions.h"

namespace quel {

namespace {

// Kinds above this one refer to tasks and are never correlated.
constexpr int kLastCorrelatedKind = 5;

// Inserts after lines of equal text, which keeps a sorted list sorted without sorting it again.
void InsertSorted(std::vector<RiskCorrelLine>& lines, RiskCorrelLine line) {
  const auto at = std::upper_bound(lines.begin(), lines.end(), line,
                                   [](const RiskCorrelLine& a, const RiskCorrelLine& b) { return a.text < b.text; });
  lines.insert(at, std::move(line));
}

}  // namespace

// Keeps copies_ parallel to offered_: the copy at an index belongs to the risk at the same index,
// and Apply relies on it.
RiskCorrelSelection::RiskCorrelSelection(CRisk& current, const std::vector<CRisk*>& offered) : offered_(offered) {
  copies_.reserve(offered_.size());
  for (std::size_t i = 0; i < offered_.size(); ++i) {
    copies_.push_back(std::make_unique<CRisk>(*offered_[i]));
    if (offered_[i] == &current) currentCopy_ = copies_.back().get();
  }
  if (currentCopy_ == nullptr) {
    // The current risk is not among those offered: it is edited all the same.
    offered_.push_back(&current);
    copies_.push_back(std::make_unique<CRisk>(current));
    currentCopy_ = copies_.back().get();
  }
  for (std::size_t i = 0; i < copies_.size(); ++i) {
    const CRisk& copy = *copies_[i];
    RiskCorrelLine line{GetOwnerDescription(copy), copy.m_nKind, static_cast<int>(i)};
    if (&copy == currentCopy_) {
      current_ = line;
      continue;
    }
    // Such risks appear in neither list. The current risk was handled above, so it is shown
    // whatever its kind.
    if (copy.m_nKind > kLastCorrelatedKind) continue;
    const bool correlated = currentCopy_->m_mapCorrelations.Contains(copy.m_strKey);
    (correlated ? selected_ : available_).push_back(std::move(line));
  }
  const auto byText = [](const RiskCorrelLine& a, const RiskCorrelLine& b) { return a.text < b.text; };
  std::stable_sort(available_.begin(), available_.end(), byText);
  std::stable_sort(selected_.begin(), selected_.end(), byText);
}

RiskCorrelSelection::~RiskCorrelSelection() = default;

std::vector<int> RiskCorrelSelection::Move(std::vector<int> lines, std::vector<RiskCorrelLine>& from,
                                           std::vector<RiskCorrelLine>& to, bool add) {
  std::sort(lines.begin(), lines.end());
  // Duplicates must go, or one selected line would be erased twice and take a neighbour with it.
  lines.erase(std::unique(lines.begin(), lines.end()), lines.end());
  std::vector<RiskCorrelLine> moving;
  for (auto it = lines.rbegin(); it != lines.rend(); ++it) {
    if (*it < 0 || *it >= static_cast<int>(from.size())) continue;
    moving.push_back(from[static_cast<std::size_t>(*it)]);
    from.erase(from.begin() + *it);
  }
  for (const RiskCorrelLine& line : moving) {
    CRisk& partner = CopyAt(line.copy);
    if (add) {
      SetCorrelation(partner, *currentCopy_, 1.0);
    } else {
      // Each risk of a pair keeps the other's key, so both maps must lose the entry.
      partner.m_mapCorrelations.Erase(currentCopy_->m_strKey);
      currentCopy_->m_mapCorrelations.Erase(partner.m_strKey);
    }
    InsertSorted(to, line);
  }
  // Positions are collected only after all insertions, because a later insertion can push an
  // earlier line down. The result is ascending.
  std::vector<int> moved;
  for (std::size_t i = 0; i < to.size(); ++i)
    for (const RiskCorrelLine& line : moving)
      if (to[i].copy == line.copy) moved.push_back(static_cast<int>(i));
  return moved;
}

std::vector<int> RiskCorrelSelection::Add(std::vector<int> availableLines) {
  return Move(std::move(availableLines), available_, selected_, true);
}

std::vector<int> RiskCorrelSelection::Remove(std::vector<int> selectedLines) {
  return Move(std::move(selectedLines), selected_, available_, false);
}

void RiskCorrelSelection::Apply() {
  for (std::size_t i = 0; i < offered_.size(); ++i) *offered_[i] = *copies_[i];
}

}  // namespace quel
