#pragma once
// The plan opener's events go to the application's listeners: a listener
// that sets Cancel in PlanBeforeOpen refuses the open.
#include "app/plans/plan_opener.h"

namespace quel {

class ApplicationEventHub;

class PlanOpenHubEvents final : public IPlanOpenEvents {
 public:
  explicit PlanOpenHubEvents(ApplicationEventHub& hub) : hub_(hub) {}

  void PlanBeforeOpen(const std::filesystem::path& path, bool& cancel) override;
  void PlanAfterOpen(CBrenmoDoc& plan) override;
  void PlanAfterCreate(CBrenmoDoc& plan) override;

 private:
  ApplicationEventHub& hub_;
};

}  // namespace quel
