#pragma once
// The Resource object: one resource of an open plan, bound by its name. It
// is its own resource handle, so it finds its resource again after others
// were deleted, and fails with 6780 once the resource is gone or was
// renamed through another object. Every put refreshes the plan's views,
// whether the wrapper took the value or refused it.
#include "automation/resources/ghost_resource.h"
#include "quellarion8_stubs.h"

namespace quel {

class AutomationHost;

class CCOMResource final : public ResourceStub, public CGhostResource {
 public:
  static Ref<CCOMResource> Create(AutomationHost& host, int index, PlanDocumentRef plan);

  HRESULT put_Level(std::int16_t Value) override;
  HRESULT get_Level(std::int16_t* result) override;
  HRESULT get_SubResources(Ref<Dispatch>* result) override;
  HRESULT put_SupplyAmount(double Value) override;
  HRESULT get_SupplyAmount(double* result) override;
  HRESULT put_SupplyType(std::int32_t Value) override;
  HRESULT get_SupplyType(std::int32_t* result) override;
  HRESULT get_Cost(double* result) override;
  HRESULT put_DefaultLoading(std::int32_t Value) override;
  HRESULT get_DefaultLoading(std::int32_t* result) override;
  HRESULT put_Description(const std::string& Value) override;
  HRESULT get_Description(std::string* result) override;
  // A new name moves the object's key along.
  HRESULT put_Name(const std::string& Value) override;
  HRESULT get_Name(std::string* result) override;
  // Nothing removes the resource's calendar.
  HRESULT putref_Calendar(const Ref<Dispatch>& Value) override;
  HRESULT get_Calendar(Ref<Dispatch>* result) override;
  // A date off the axis gives 0 and no error.
  HRESULT GetSupply(double StartDate, double FinishDate, double* result) override;
  HRESULT put_UnitOfMeasure(const std::string& Value) override;
  HRESULT get_UnitOfMeasure(std::string* result) override;
  HRESULT put_IsType(std::int16_t Value) override;
  HRESULT get_IsType(std::int16_t* result) override;
  HRESULT put_IsAssignable(std::int16_t Value) override;
  HRESULT get_IsAssignable(std::int16_t* result) override;
  HRESULT get_IsSystemResource(std::int16_t* result) override;

 protected:
  bool IsModalFormShowing() const override;
  bool IsRiskRunning() const override;
  bool IsObjectValid() const override;

 private:
  explicit CCOMResource(AutomationHost& host) : m_host(host) {}
  // A put's ending: the views follow in any case, a refusal is reported.
  HRESULT AfterPut(bool done);

  AutomationHost& m_host;
};

}  // namespace quel
