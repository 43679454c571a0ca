#pragma once
// The Select Distributions lists over working copies of the offered risks:
// the current risk, the risks it is correlated with and those it may be.
// Adding correlates a pair at 1.0, removing drops the pair; nothing reaches
// the offered risks before Apply.
#include <memory>
#include <string>
#include <vector>

namespace quel {

class CRisk;

struct RiskCorrelLine {
  std::string text;  // the description without the kind word
  int kind = 0;
  int copy = -1;     // position among the working copies
};

class RiskCorrelSelection {
 public:
  // `current` must be one of `offered`; all must outlive the selection.
  RiskCorrelSelection(CRisk& current, const std::vector<CRisk*>& offered);
  ~RiskCorrelSelection();
  RiskCorrelSelection(const RiskCorrelSelection&) = delete;
  RiskCorrelSelection& operator=(const RiskCorrelSelection&) = delete;

  const RiskCorrelLine& Current() const { return current_; }
  // Sorted by text, ascending.
  const std::vector<RiskCorrelLine>& Available() const { return available_; }
  const std::vector<RiskCorrelLine>& Selected() const { return selected_; }
  CRisk& CopyAt(int copy) { return *copies_[static_cast<std::size_t>(copy)]; }

  // Moves the lines (positions in their list) across; returns the moved
  // lines' new positions in the other list.
  std::vector<int> Add(std::vector<int> availableLines);
  std::vector<int> Remove(std::vector<int> selectedLines);
  // Copies every working copy back onto the risk it was made from.
  void Apply();

 private:
  std::vector<int> Move(std::vector<int> lines, std::vector<RiskCorrelLine>& from, std::vector<RiskCorrelLine>& to, bool add);

  std::vector<CRisk*> offered_;
  std::vector<std::unique_ptr<CRisk>> copies_;
  CRisk* currentCopy_ = nullptr;
  RiskCorrelLine current_;
  std::vector<RiskCorrelLine> available_;
  std::vector<RiskCorrelLine> selected_;
};

}  // namespace quel
