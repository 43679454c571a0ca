#pragma once
// What the resources grid shows of a resource, field by field.
#include <string>

namespace quel {

class CBrenmoDoc;
class CResource;
struct CSubResourceEntry;

// The cell text of a field code (resource_grid.h) for the resource.
std::string ResourceFieldText(const CBrenmoDoc& document, const CResource& resource, int field);
// A number as a plain point decimal, without grouping or trailing zeros.
std::string PlainDecimal(double value);
// "None", "Escalating" or "Distribution" (a distribution switched on) for a
// sub-resource entry's amount.
std::string CostUncertaintyText(const CBrenmoDoc& document, const CSubResourceEntry& entry);
// The index of the hash-list token whose first letter is the text's (the
// tokens upper-cased first when asked); -1 none.
int HashTokenByFirstLetter(const std::string& tokens, const std::string& text, bool upper);

}  // namespace quel
