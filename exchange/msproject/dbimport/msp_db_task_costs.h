#pragma once
// The costs of the task rows of a project database: the fixed cost on an
// expenses resource "ZFIXED", the remaining cost on a system resource when
// only costs are imported, and the fixed cost's risk distribution from the
// mapped custom fields.
#include <string>

namespace quel {

class CBrenmoDoc;
class MspMappedFieldReader;
struct MspImportMappings;

inline constexpr const char* kMspFixedCostResource = "ZFIXED";

class MspTaskCosts {
 public:
  MspTaskCosts(CBrenmoDoc& plan, const MspImportMappings& mappings);
  // The costs of task `task` (appended already), in currency units.
  void Add(int task, double fixedCost, double remainingCost, MspMappedFieldReader& mapped);

 private:
  // The plan index of "ZFIXED", made on first use; -1 when the plan
  // refuses it.
  int FixedCostResource();
  void AddCost(int task, int resource, double amount);
  void SetResourceFunction(int task, const std::string& text);

  CBrenmoDoc& plan_;
  const MspImportMappings& mappings_;
  int fixedCostResource_ = -2;
};

}  // namespace quel
