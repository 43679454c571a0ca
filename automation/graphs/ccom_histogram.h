#pragma once
// The DistributionGraph object (a new one at every RiskAnalysis
// .DistributionGraph read): a windowless distribution graph of the plan's
// risk results of its own, with the result type and item it shows, its
// settings, its snapshot and its pictures, clipboard copy and printout.
// Refused while a modal form shows; valid while its plan is open (6820).
// Releasing the object destroys its graph.
#include "automation/graphs/ghost_graphs.h"
#include "quellarion8_stubs.h"

namespace quel {

class AutomationHost;

class CCOMHistogram final : public DistributionGraphStub {
 public:
  static Ref<CCOMHistogram> Create(AutomationHost& host, PlanDocumentRef document);

  // Refused selections leave what the graph shows; the plan's views are
  // refreshed either way.
  HRESULT SelectViewType(std::int32_t eType, const std::string& TaskOrResourceName) override;
  HRESULT CopyToClipboard() override;
  HRESULT PrintDistributionGraph() override;
  // Nothing to show: no number and no text, whatever failed before.
  HRESULT GetSnapShot(std::string* result) override;
  HRESULT put_Settings(const std::string& Value) override;
  HRESULT get_Settings(std::string* result) override;
  // True once written; 5001 for a format outside 0 to 14, 6802 when
  // nothing was written.
  HRESULT SaveScaledPictureAs(const std::string& FileName, std::int32_t Format, double Factor,
                              std::int16_t* result) override;
  HRESULT SavePictureAs(const std::string& FileName, std::int32_t Format, std::int32_t Width, std::int32_t Height,
                        std::int16_t* result) override;

 private:
  CCOMHistogram(AutomationHost& host, PlanDocumentRef document);
  bool IsModalFormShowing() const override;
  bool IsObjectValid() const override { return ghost_.IsValid(); }
  CHistogramWrapper& Wrapper() { return ghost_.GetWrapper(); }
  // S_OK, or the wrapper's refusal; the plan's views are refreshed first
  // when `refresh`.
  HRESULT Answer(bool done, bool refresh = false);

  AutomationHost& host_;
  PlanDocumentRef document_;
  CGhostHistogram ghost_;
};

}  // namespace quel
