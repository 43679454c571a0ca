/*
 * Builds tagged values, compares them and spells their types. The factories start from an empty
 * value, set a type tag and fill the field that tag is read from. A reference has no tag of its
 * own, just a pointer to its target, so readers go through Deref to reach type and content. Copies
 * of an array value share one immutable SafeArray, and copies of a reference share the target.
 */
#include "platform/automation/variant.h"

#include "platform/automation/dispatch.h"

namespace quel {

Variant Variant::OfInteger(VarType type, std::int64_t number) {
  Variant value;
  value.type_ = type;
  value.integer_ = number;
  return value;
}

Variant Variant::OfReal(VarType type, double number) {
  Variant value;
  value.type_ = type;
  value.real_ = number;
  return value;
}

Variant Variant::Null() {
  Variant value;
  value.type_ = VT_NULL;
  return value;
}

Variant Variant::I2(std::int16_t number) { return OfInteger(VT_I2, number); }

Variant Variant::I4(std::int32_t number) { return OfInteger(VT_I4, number); }

Variant Variant::R4(float number) { return OfReal(VT_R4, static_cast<double>(number)); }

Variant Variant::R8(double number) { return OfReal(VT_R8, number); }

// An amount of 1.5 is passed as 15000 units and stays an exact integer.
Variant Variant::Currency(std::int64_t units) { return OfInteger(VT_CY, units); }

Variant Variant::Date(double oleDate) { return OfReal(VT_DATE, oleDate); }

Variant Variant::Text(std::string text) {
  Variant value;
  value.type_ = VT_BSTR;
  value.text_ = std::move(text);
  return value;
}

Variant Variant::Bool(bool flag) { return OfInteger(VT_BOOL, flag ? VARIANT_TRUE : VARIANT_FALSE); }

Variant Variant::Error(HRESULT code) { return OfInteger(VT_ERROR, code); }

Variant Variant::Object(Ref<Dispatch> object) {
  Variant value;
  value.type_ = VT_DISPATCH;
  value.object_ = std::move(object);
  return value;
}

Variant Variant::Unknown(Ref<Dispatch> object) {
  Variant value;
  value.type_ = VT_UNKNOWN;
  value.object_ = std::move(object);
  return value;
}

Variant Variant::List(std::vector<Variant> elements) {
  SafeArray array;
  array.elementType = VT_VARIANT;
  // The count has to be read before the elements are moved out on the next line. Three elements
  // give the bound {3, 0} and the type 0x200C.
  array.bounds.push_back({static_cast<std::uint32_t>(elements.size()), 0});
  array.elements = std::move(elements);
  return Array(std::move(array));
}

// The bounds are taken as given and not checked against the number of elements.
Variant Variant::Array(SafeArray array) {
  Variant value;
  value.type_ = static_cast<VarType>(VT_ARRAY | array.elementType);
  value.array_ = std::make_shared<const SafeArray>(std::move(array));
  return value;
}

Variant Variant::ByRef(Variant& target) {
  Variant value;
  // Deref collapses a reference to a reference into one to the final value, so a single hop
  // reaches it. type_ stays VT_EMPTY here.
  value.target_ = &target.Deref();
  return value;
}

bool operator==(const Variant& a, const Variant& b) {
  const Variant& x = a.Deref();
  const Variant& y = b.Deref();
  if (x.type_ != y.type_) return false;
  if (x.type_ & VT_ARRAY) {
    if (!x.array_ || !y.array_) return x.array_ == y.array_;
    if (x.array_->bounds.size() != y.array_->bounds.size()) return false;
    for (std::size_t i = 0; i < x.array_->bounds.size(); ++i) {
      if (x.array_->bounds[i].count != y.array_->bounds[i].count ||
          x.array_->bounds[i].lowerBound != y.array_->bounds[i].lowerBound)
        return false;
    }
    // Compares element by element through this same operator, so nested arrays are compared in
    // depth.
    return x.array_->elements == y.array_->elements;
  }
  switch (x.type_) {
    case VT_R4:
    case VT_R8:
    case VT_DATE:
      // Exact floating-point comparison: a NaN equals nothing, not even itself.
      return x.real_ == y.real_;
    case VT_BSTR:
      return x.text_ == y.text_;
    case VT_DISPATCH:
    case VT_UNKNOWN:
      return x.object_ == y.object_;
    default:
      // Empty and null values land here too; their integer is 0 on both sides, so two of the same
      // type are equal.
      return x.integer_ == y.integer_;
  }
}

std::string VarTypeName(VarType type) {
  // Indexed by the type number, so the order must follow the VT_ constants from 0 to 13.
  static constexpr const char* kNames[] = {"VT_EMPTY", "VT_NULL",  "VT_I2",     "VT_I4",    "VT_R4",
                                           "VT_R8",    "VT_CY",    "VT_DATE",   "VT_BSTR",  "VT_DISPATCH",
                                           "VT_ERROR", "VT_BOOL",  "VT_VARIANT", "VT_UNKNOWN"};
  const VarType base = type & kVarTypeMask;
  // A number past the table is spelled out, so 17 becomes "VT_17"; 0x4008 has base 8 and ends as
  // "VT_BSTR|VT_BYREF".
  std::string name = base < std::size(kNames) ? kNames[base] : "VT_" + std::to_string(base);
  if (type & VT_ARRAY) name += "|VT_ARRAY";
  if (type & VT_BYREF) name += "|VT_BYREF";
  return name;
}

}  // namespace quel
