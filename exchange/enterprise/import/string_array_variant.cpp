/*
 * Wraps a list of texts, in their given order, as a one-dimensional automation array.
 */
#include "exchange/enterprise/import/string_array_variant.h"

namespace quel::enterprise {

Variant StringArrayToVariant(const std::vector<std::string>& texts) {
  SafeArray array;
  array.elementType = VT_BSTR;
  // The element count, then the lower bound 0.
  array.bounds.push_back({static_cast<std::uint32_t>(texts.size()), 0});
  for (const std::string& text : texts) array.elements.push_back(Variant::Text(text));
  return Variant::Array(std::move(array));
}

}  // namespace quel::enterprise
