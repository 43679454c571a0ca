#pragma once
// The value of an automation argument or result. It keeps its subtype (a
// 2-byte integer is not a 4-byte one) and its by-reference flag, because
// callers tell values apart by both: a collection's Item finds nothing for a
// value passed by reference, and a sink's Cancel is a reference that the sink
// writes. Texts are UTF-8 (their lengths counted in UTF-16 units where a
// member limits them); dates are OLE dates (days since 1899-12-30); currency
// is a count of 1/10000 units; BOOL is -1 or 0.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/automation/ref.h"
#include "platform/automation/result_codes.h"

namespace quel {

using VarType = std::uint16_t;
inline constexpr VarType VT_EMPTY = 0;
inline constexpr VarType VT_NULL = 1;
inline constexpr VarType VT_I2 = 2;
inline constexpr VarType VT_I4 = 3;
inline constexpr VarType VT_R4 = 4;
inline constexpr VarType VT_R8 = 5;
inline constexpr VarType VT_CY = 6;
inline constexpr VarType VT_DATE = 7;
inline constexpr VarType VT_BSTR = 8;
inline constexpr VarType VT_DISPATCH = 9;
inline constexpr VarType VT_ERROR = 10;
inline constexpr VarType VT_BOOL = 11;
inline constexpr VarType VT_VARIANT = 12;
inline constexpr VarType VT_UNKNOWN = 13;
inline constexpr VarType VT_ARRAY = 0x2000;
inline constexpr VarType VT_BYREF = 0x4000;
inline constexpr VarType kVarTypeMask = 0x0FFF;

inline constexpr std::int16_t VARIANT_TRUE = -1;
inline constexpr std::int16_t VARIANT_FALSE = 0;

class Variant;

// One dimension of an array: its element count and lowest index.
struct ArrayBound {
  std::uint32_t count = 0;
  std::int32_t lowerBound = 0;
};

// An array of values of one element type (VT_VARIANT: any), in row order of
// its first dimension first.
struct SafeArray {
  VarType elementType = VT_VARIANT;
  std::vector<ArrayBound> bounds;
  std::vector<Variant> elements;
};

class Variant {
 public:
  Variant() = default;

  static Variant Null();
  static Variant I2(std::int16_t value);
  static Variant I4(std::int32_t value);
  static Variant R4(float value);
  static Variant R8(double value);
  // `units` counts 1/10000 of a currency unit.
  static Variant Currency(std::int64_t units);
  static Variant Date(double oleDate);
  static Variant Text(std::string text);
  static Variant Bool(bool value);
  static Variant Error(HRESULT code);
  static Variant Object(Ref<Dispatch> object);
  // An object handed out as IUnknown: a client learns its kind by asking it
  // for its interface.
  static Variant Unknown(Ref<Dispatch> object);
  // A one-dimensional array of VARIANTs, lower bound 0.
  static Variant List(std::vector<Variant> elements);
  static Variant Array(SafeArray array);
  // A reference to `target`, which must outlive the reference; the type is
  // the target's with the by-reference flag.
  static Variant ByRef(Variant& target);

  VarType Type() const { return IsByRef() ? static_cast<VarType>(target_->Type() | VT_BYREF) : type_; }
  // The type without the by-reference flag.
  VarType BaseType() const { return Deref().type_; }
  bool IsByRef() const { return target_ != nullptr; }
  bool IsEmpty() const { return Type() == VT_EMPTY; }
  // The value itself, or what a reference points at.
  const Variant& Deref() const { return target_ ? *target_ : *this; }
  Variant& Deref() { return target_ ? *target_ : *this; }

  // The stored integer of I2, I4, CY (units), BOOL and ERROR values.
  std::int64_t IntValue() const { return Deref().integer_; }
  // The stored real of R4, R8 and DATE values.
  double RealValue() const { return Deref().real_; }
  const std::string& TextValue() const { return Deref().text_; }
  Dispatch* ObjectValue() const { return Deref().object_.Get(); }
  const Ref<Dispatch>& ObjectRef() const { return Deref().object_; }
  const SafeArray* ArrayValue() const { return Deref().array_.get(); }
  bool BoolValue() const { return IntValue() != 0; }

  // Same type (references compare their targets' types) and same value.
  friend bool operator==(const Variant& a, const Variant& b);

 private:
  // The numeric subtypes differ only in their tag and the field that holds them.
  static Variant OfInteger(VarType type, std::int64_t number);
  static Variant OfReal(VarType type, double number);

  VarType type_ = VT_EMPTY;
  std::int64_t integer_ = 0;
  double real_ = 0.0;
  std::string text_;
  Ref<Dispatch> object_;
  std::shared_ptr<const SafeArray> array_;
  Variant* target_ = nullptr;
};

// "VT_I4", "VT_BSTR|VT_BYREF": for messages and test names.
std::string VarTypeName(VarType type);

}  // namespace quel
