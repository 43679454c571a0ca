#pragma once
// The classes only the headless server makes: "Quellarion8.HeadlessControl"
// and the bench collection it hands out.
#include "headless_server_stubs.h"
#include "platform/automation/variant_list.h"

namespace quel {

class HeadlessHost;

class HeadlessControl final : public HeadlessControlStub {
 public:
  explicit HeadlessControl(HeadlessHost& host) : host_(host) {}
  HRESULT FirePlanAfterOpen() override;
  HRESULT FirePlanBeforeSave(std::int16_t* result) override;
  HRESULT SetModal(std::int16_t On) override;
  HRESULT SetStartupComplete(std::int16_t On) override;
  HRESULT Items(std::int32_t Count, Ref<Dispatch>* result) override;
  HRESULT get_LiveApplications(std::int32_t* result) override;

 private:
  HeadlessHost& host_;
};

// Elements keyed by their ID ("A1", "A2", ...); every even element's
// Checked fails, so batch reads show a failing getter.
class BenchItems final : public BenchItemsStub, public CVariantList {
 public:
  explicit BenchItems(int count);
  HRESULT get_Item(const Variant& Index, Ref<Dispatch>* result) override;
  HRESULT get_Count(std::int32_t* result) override;
  HRESULT get_NewEnum(Ref<Dispatch>* result) override;
  std::string GetKey(Dispatch& element) const override;
};

}  // namespace quel
