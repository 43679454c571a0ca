#pragma once
// The arguments of one call, one value per declared parameter in order, as
// the generated stubs read them. An argument that already has its
// parameter's type is read where the caller keeps it; only a coerced one,
// or a by-reference one the member writes, is held here. The room for the
// usual few values is part of the object (on the caller's stack), so a call
// takes nothing from the heap for them.
#include <array>
#include <cstddef>
#include <list>
#include <memory>
#include <new>
#include <vector>

#include "platform/automation/variant.h"

namespace quel {

struct CallArguments;
struct MemberInfo;
struct ParamInfo;

class BoundArguments {
 public:
  BoundArguments() = default;
  ~BoundArguments() {
    if (heldCount_ != 0) ReleaseHeld();
  }
  BoundArguments(const BoundArguments&) = delete;
  BoundArguments& operator=(const BoundArguments&) = delete;

  std::size_t size() const { return count_; }
  const Variant& operator[](std::size_t i) const { return *At()[i]; }
  // A by-reference parameter's new value, for the caller's reference.
  void Set(std::size_t i, Variant value);
  // Copies of the values (for callers that keep them).
  std::vector<Variant> Values() const;

  // Coerces the call's arguments into one value per declared parameter (by-
  // reference ones as plain values of their type); missing optional ones
  // take their defaults. On failure `argumentIndex` names the argument: its
  // position among all arguments, positional first, then named.
  HRESULT Bind(const MemberInfo& member, const CallArguments& args, int& argumentIndex);

 private:
  static constexpr std::size_t kInPlaceParams = 20;
  static constexpr std::size_t kInPlaceValues = 4;

  const Variant** At() { return many_.empty() ? inPlace_.data() : many_.data(); }
  const Variant* const* At() const { return many_.empty() ? inPlace_.data() : many_.data(); }
  void ReleaseHeld();
  // Binds parameter `i` to `value` (null: left out).
  HRESULT BindOne(const ParamInfo& param, std::size_t i, const Variant* value, int givenIndex, int& argumentIndex);
  // Room for one more held value; its address stays while the object lives.
  Variant& Hold();

  std::size_t count_ = 0;
  std::array<const Variant*, kInPlaceParams> inPlace_;
  std::vector<const Variant*> many_;
  // Raw room, so that a call that holds nothing pays nothing for it: the
  // first `heldCount_` (at most kInPlaceValues) are alive.
  alignas(Variant) std::byte held_[kInPlaceValues][sizeof(Variant)];
  std::size_t heldCount_ = 0;
  std::list<Variant> moreHeld_;
};

// Makes a member's result in the place of the call's result: no temporary
// to move from and destroy (a get makes its result at every call). `make`
// must not throw, as the old value is gone when it runs.
template <typename Make>
void PlaceResult(Variant& result, Make make) {
  static_assert(noexcept(make()));
  std::destroy_at(&result);
  ::new (static_cast<void*>(&result)) Variant(make());
}

}  // namespace quel
