/*
 * Gives automation clients a control object that raises host events and sets host flags on demand,
 * plus a collection of made-up elements for measuring calls. Items builds the whole collection at
 * once, and each element computes its properties from its own number, so repeated reads give the
 * same values. Errors are returned through ReportErrorString, with 5001 for a value out of range
 * and 5000 for a failed lookup or a refused Checked.
 */
#include "automation/headless/headless_server_objects.h"

#include "automation/headless/headless_host.h"
#include "platform/string_ids.h"

namespace quel {

namespace {

class BenchDates final : public BenchDatesStub {
 public:
  explicit BenchDates(double start) : start_(start) {}
  HRESULT get_Start(double* result) override {
    *result = start_;
    return S_OK;
  }
  HRESULT get_Finish(double* result) override {
    *result = start_ + 5.0;
    return S_OK;
  }

 private:
  double start_;
};

// Each property follows from the element's number. Number 42 has ID "A42", WBS "1.42", duration 42
// % 20 + 1 = 3, total float 42 % 7 = 0, cost 42 * 12.5 = 525 and start 45042; it is critical, as
// 42 divides by 3. The remainders make values repeat: number 142 also has WBS "1.42".
class BenchItem final : public BenchItemStub {
 public:
  explicit BenchItem(int number) : number_(number), id_("A" + std::to_string(number)) {}
  const std::string& Key() const { return id_; }
  HRESULT get_ID(std::string* result) override {
    *result = id_;
    return S_OK;
  }
  HRESULT get_Description(std::string* result) override {
    *result = "Task " + std::to_string(number_);
    return S_OK;
  }
  HRESULT get_WBS(std::string* result) override {
    *result = "1." + std::to_string(number_ % 100);
    return S_OK;
  }
  HRESULT get_Duration(std::int32_t* result) override {
    *result = number_ % 20 + 1;
    return S_OK;
  }
  HRESULT get_Priority(std::int32_t* result) override {
    *result = number_ % 1000;
    return S_OK;
  }
  HRESULT get_TotalFloat(std::int32_t* result) override {
    *result = number_ % 7;
    return S_OK;
  }
  HRESULT get_PercentComplete(double* result) override {
    *result = (number_ % 101) * 1.0;
    return S_OK;
  }
  HRESULT get_Cost(double* result) override {
    *result = number_ * 12.5;
    return S_OK;
  }
  HRESULT get_Critical(std::int16_t* result) override {
    *result = number_ % 3 == 0 ? VARIANT_TRUE : VARIANT_FALSE;
    return S_OK;
  }
  HRESULT get_Start(double* result) override {
    *result = 45000.0 + number_;
    return S_OK;
  }
  HRESULT get_Text(std::int32_t Index, std::string* result) override {
    // Index counts from 1, so 0 is refused and 30 is the last one accepted.
    if (Index < 1 || Index > 30) return ReportErrorString(Interface(), 5001, kStrAutomationValueOutOfRange);
    *result = id_ + " text " + std::to_string(Index);
    return S_OK;
  }
  HRESULT get_Dates(Ref<Dispatch>* result) override {
    *result = MakeRef<BenchDates>(45000.0 + number_);
    return S_OK;
  }
  HRESULT get_Checked(std::int32_t* result) override {
    if (number_ % 2 == 0) return ReportErrorString(Interface(), 5000, kStrAutomationIndexOutOfRange);
    *result = number_;
    return S_OK;
  }

 private:
  int number_;
  std::string id_;
};

}  // namespace

HRESULT HeadlessControl::FirePlanAfterOpen() {
  host_.EventHub().FirePlanAfterOpen(nullptr);
  return S_OK;
}

// Raises the event with no plan attached and reports whether a sink asked to cancel; without such
// a request the answer is VARIANT_FALSE.
HRESULT HeadlessControl::FirePlanBeforeSave(std::int16_t* result) {
  bool cancel = false;
  host_.EventHub().FirePlanBeforeSave(nullptr, cancel);
  *result = cancel ? VARIANT_TRUE : VARIANT_FALSE;
  return S_OK;
}

HRESULT HeadlessControl::SetModal(std::int16_t On) {
  // Any nonzero value counts as on, so both 1 and VARIANT_TRUE, which is -1, work.
  host_.SetModalFormShowing(On != 0);
  return S_OK;
}

HRESULT HeadlessControl::SetStartupComplete(std::int16_t On) {
  host_.EventHub().SetStartupComplete(On != 0);
  return S_OK;
}

HRESULT HeadlessControl::Items(std::int32_t Count, Ref<Dispatch>* result) {
  // A count of 0 is allowed and gives an empty collection. The upper bound limits how many
  // elements one call can create.
  if (Count < 0 || Count > 10000000) return ReportErrorString(Interface(), 5001, kStrAutomationValueOutOfRange);
  *result = MakeRef<BenchItems>(Count);
  return S_OK;
}

HRESULT HeadlessControl::get_LiveApplications(std::int32_t* result) {
  *result = host_.m_nLiveApplications;
  return S_OK;
}

BenchItems::BenchItems(int count) {
  // Keying is switched on before the first element is added, so that it holds for all of them.
  SetKeyed(true);
  for (int i = 1; i <= count; ++i) Add(MakeRef<BenchItem>(i));
}

HRESULT BenchItems::get_Item(const Variant& Index, Ref<Dispatch>* result) {
  Dispatch* found = Find(Index);
  if (!found) return ReportErrorString(BenchItemsStub::Interface(), 5000, kStrAutomationIndexOutOfRange);
  *result = Ref<Dispatch>(found);
  return S_OK;
}

HRESULT BenchItems::get_Count(std::int32_t* result) {
  *result = static_cast<std::int32_t>(GetCount());
  return S_OK;
}

HRESULT BenchItems::get_NewEnum(Ref<Dispatch>* result) {
  *result = NewEnum();
  return S_OK;
}

// The cast is valid because the constructor adds nothing but BenchItem objects. An element of
// another class would make it undefined behaviour.
std::string BenchItems::GetKey(Dispatch& element) const { return static_cast<BenchItem&>(element).Key(); }

}  // namespace quel
