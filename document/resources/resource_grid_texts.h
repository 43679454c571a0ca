#pragma once
// What the resources grid shows of a resource, field by field.
#include <string>

namespace quel {

class CBrenmoDoc;
class CResource;

// The cell text of a field code (resource_grid.h) for the resource.
std::string ResourceFieldText(const CBrenmoDoc& document, const CResource& resource, int field);
// A number as a plain point decimal, without grouping or trailing zeros.
std::string PlainDecimal(double value);

}  // namespace quel
