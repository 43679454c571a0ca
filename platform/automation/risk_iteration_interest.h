#pragma once
// What an in-process sink of the application's events says about the risk
// runs it acts on. A sink that acts on the iterations of some plans only
// (a module that handles the plans it has marked) implements it, so that
// the runs of other plans keep every thread; a sink without it counts for
// every plan. It is asked with the plan's automation object.
namespace quel {

class Dispatch;

class RiskIterationInterest {
 public:
  virtual bool HearsRiskIterationsOf(Dispatch& plan) = 0;

 protected:
  ~RiskIterationInterest() = default;
};

}  // namespace quel
