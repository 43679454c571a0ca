#pragma once
// The enumerator of a collection: a snapshot of the elements it had when it
// was made, walked by Next (up to n elements as an array of VARIANTs; fewer
// at the end), Skip, Reset and Clone. It is an automation object itself, so
// a client in another process walks it through the same calls.
#include <cstddef>
#include <vector>

#include "platform/automation/dispatch.h"

namespace quel {

class EnumVariant final : public Dispatch {
 public:
  explicit EnumVariant(std::vector<Variant> elements, std::size_t position = 0)
      : elements_(std::move(elements)), position_(position) {}

  static const InterfaceInfo& Info();
  const InterfaceInfo& Interface() const override { return Info(); }
  InvokeResult Invoke(DispId id, InvokeKind kind, CallArguments& args) override;

  // S_FALSE when fewer than `count` were left.
  HRESULT Next(std::size_t count, std::vector<Variant>& out);
  HRESULT Skip(std::size_t count);
  void Reset() { position_ = 0; }
  Ref<EnumVariant> Clone() const;

 private:
  std::vector<Variant> elements_;
  std::size_t position_ = 0;
};

}  // namespace quel
