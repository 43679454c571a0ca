#pragma once
namespace quel {

// The task field reader's view of the plan's risk list: the risk input at an
// index that a task (or one of its assignments) holds. The document's risk
// list provides it; without one, a task has no risks.
class CRisk;

class ITaskRiskInfo {
 public:
  virtual ~ITaskRiskInfo() = default;
  // The risk at that index of the plan's risk list; null for -1 and for any
  // index the list does not hold.
  virtual const CRisk* GetRisk(int index) const = 0;
};

// A plan without risk inputs.
class NoTaskRisks final : public ITaskRiskInfo {
 public:
  const CRisk* GetRisk(int /*index*/) const override { return nullptr; }
};

}  // namespace quel
