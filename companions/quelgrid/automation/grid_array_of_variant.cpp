/*
 * Turns a script's array into the grid's own GridArray, taking the bounds first and then
 * converting the elements one by one in their stored order.
 */
#include "companions/quelgrid/automation/grid_array_of_variant.h"

#include <algorithm>
#include <cstdint>

#include "platform/automation/change_type.h"
#include "platform/automation/variant.h"

namespace quel {

namespace {

GridArrayElement ElementOfVariant(const Variant& value) {
  GridArrayElement element;
  // Null is caught before the conversion, which would fail on it and mark the element NoText
  // instead of Null.
  if (value.BaseType() == VT_NULL) {
    element.kind = GridArrayElement::Kind::Null;
    return element;
  }
  Variant text;
  if (ChangeType(text, value, VT_BSTR) != S_OK) {
    element.kind = GridArrayElement::Kind::NoText;
    return element;
  }
  element.text = text.TextValue();
  return element;
}

}  // namespace

GridArray GridArrayOfVariant(const Variant& value) {
  GridArray array;
  const SafeArray* source = value.ArrayValue();
  if (source == nullptr) return array;
  for (const ArrayBound& bound : source->bounds) {
    // Worked out in 64 bits so that a high lower bound cannot wrap; lower bound 1 with 3 elements
    // gives 3.
    const std::int64_t upper = static_cast<std::int64_t>(bound.lowerBound) + bound.count - 1;
    array.bounds.push_back(
        {bound.lowerBound, static_cast<std::int32_t>(std::min<std::int64_t>(upper, INT32_MAX))});
  }
  array.elements.reserve(source->elements.size());
  for (const Variant& element : source->elements) array.elements.push_back(ElementOfVariant(element));
  return array;
}

}  // namespace quel
