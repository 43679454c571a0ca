#pragma once
// The TornadoGraph object (a new one at every RiskAnalysis.TornadoGraph
// read): a windowless tornado of the plan's risk results of its own, with
// its tornado type, the task kinds each type includes, its settings and
// its pictures and clipboard copy. Refused while a modal form shows (but
// PrintTornado, which is not there at all); valid while its plan is open
// (6860). Releasing the object destroys its graph.
#include "automation/graphs/ghost_graphs.h"
#include "quellarion8_stubs.h"

namespace quel {

class AutomationHost;

class CCOMTornadoGraph final : public TornadoGraphStub {
 public:
  static Ref<CCOMTornadoGraph> Create(AutomationHost& host, PlanDocumentRef document);

  // Script tornado types 0 to 6, else 5001; the plan's views are refreshed
  // either way.
  HRESULT put_SelectViewType(std::int32_t Value) override;
  HRESULT get_SelectViewType(std::int32_t* result) override;
  HRESULT CopyToClipboard() override;
  // Always 5003.
  HRESULT PrintTornado() override;
  HRESULT put_Settings(const std::string& Value) override;
  HRESULT get_Settings(std::string* result) override;
  // Refused with no number and no text on the risk tornados, for the
  // register's task kinds of a plan not built from the register and
  // outside 0 to 7; the plan's views are refreshed either way.
  HRESULT put_ShowTaskType(std::int32_t TornadoTaskType, std::int16_t Value) override;
  HRESULT get_ShowTaskType(std::int32_t TornadoTaskType, std::int16_t* result) override;
  HRESULT SaveScaledPictureAs(const std::string& FileName, std::int32_t Format, double Factor,
                              std::int16_t* result) override;
  HRESULT SavePictureAs(const std::string& FileName, std::int32_t Format, std::int32_t Width, std::int32_t Height,
                        std::int16_t* result) override;

 private:
  CCOMTornadoGraph(AutomationHost& host, PlanDocumentRef document);
  bool IsModalFormShowing() const override;
  bool IsObjectValid() const override { return ghost_.IsValid(); }
  CTornadoGraphWrapper& Wrapper() { return ghost_.GetWrapper(); }
  HRESULT Answer(bool done, bool refresh = false);

  AutomationHost& host_;
  PlanDocumentRef document_;
  CGhostTornadoGraph ghost_;
};

}  // namespace quel
