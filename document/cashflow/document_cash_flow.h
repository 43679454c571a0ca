#pragma once
// What a plan document keeps of its probabilistic cash flow: the cash-flow
// services over its components, the collection of the risk run in
// progress, and the result the run's net present value reuses every
// iteration (so iterations allocate nothing once it has grown).
#include <memory>

#include "document/cashflow/pcf_data.h"
#include "document/cashflow/plan_cash_flow.h"

namespace quel {

struct DocumentCashFlow {
  explicit DocumentCashFlow(const PlanCashFlowParts& parts) : services(parts) {}

  PlanCashFlow services;
  // The collection of the run in progress; null outside a run, or when the
  // run collects nothing.
  std::unique_ptr<CPCFData> run;
  PlanNetPresentValue iteration;
};

}  // namespace quel
