#include "platform/automation/dispatch.h"

#include <atomic>

namespace quel {

void DispatchAddRef(const Dispatch* object) { object->AddRef(); }
void DispatchRelease(const Dispatch* object) { object->Release(); }

void Dispatch::Release() const {
  if (--refs_ == 0) delete this;
}

HRESULT Dispatch::GetIDsOfNames(std::string_view name, DispId& id) const {
  id = Interface().FindName(name);
  return id == DISPID_UNKNOWN ? DISP_E_UNKNOWNNAME : S_OK;
}

namespace {
std::atomic<std::uint64_t> callsByName{0};
}  // namespace

std::uint64_t CallsByNameSoFar() { return callsByName.load(std::memory_order_relaxed); }

InvokeResult Dispatch::InvokeByName(std::string_view name, InvokeKind kind, CallArguments& args) {
  callsByName.fetch_add(1, std::memory_order_relaxed);
  DispId id = DISPID_UNKNOWN;
  InvokeResult result;
  result.hr = GetIDsOfNames(name, id);
  if (Failed(result.hr)) return result;
  return Invoke(id, kind, args);
}

InvokeResult CallMember(Dispatch& object, std::string_view name, InvokeKind kind, std::vector<Variant> args) {
  CallArguments call;
  call.positional = std::move(args);
  return object.InvokeByName(name, kind, call);
}

}  // namespace quel
