#pragma once
// The undo step of the templated quick risk: its cell edits, and the
// correlations the edits' texts do not carry. Undo puts back the
// correlations every claimed task's duration risk had before the pass (and
// its partners' sides of them); Redo does the pass's correlation steps again
// on the risks the redone edits made, which have new keys.
#include <memory>
#include <string>
#include <vector>

#include "document/editing/undo/undo_bases.h"
#include "risk/correlation/correlation_map.h"

namespace quel {

class CRisk;
class CUndoRiskQuickRes;

class CUndoQuickRiskCorrelations final : public CUndoPlan {
 public:
  // Before the pass: the correlations of every task's duration risk.
  CUndoQuickRiskCorrelations(CBrenmoDoc& document, std::unique_ptr<CUndoRiskQuickRes> edits);
  ~CUndoQuickRiskCorrelations() override;

  CUndoRiskQuickRes& Edits() { return *edits_; }
  // A row's tasks (by ID) were correlated with the coefficient, or, with
  // `correlates` off, lost their correlations.
  void KeepStep(std::vector<std::string> taskIds, bool correlates, double coefficient);
  // Neither an edit nor a correlation step.
  bool IsEmpty() const;

  int GetSize() const override;
  bool Undo() override;
  bool Redo() override;

 private:
  // A correlation step of the pass, done on the tasks' duration risks.
  struct Step {
    std::vector<std::string> taskIds;
    bool correlates = false;
    double coefficient = 0.0;
  };
  static void DoStep(CBrenmoDoc& document, const Step& step);
  struct Before {
    std::string taskId;
    CorrelationMap correlations;
  };
  void PutBackBefore();

  std::unique_ptr<CUndoRiskQuickRes> edits_;
  std::vector<Before> before_;  // duration risks that had correlations
  std::vector<Step> steps_;
};

}  // namespace quel
