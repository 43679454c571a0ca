#pragma once
// A list of texts as the automation variant the bridge's array arguments
// take: a one-dimensional array of strings counted from 0.
#include <string>
#include <vector>

#include "platform/automation/variant.h"

namespace quel::enterprise {

Variant StringArrayToVariant(const std::vector<std::string>& texts);

}  // namespace quel::enterprise
