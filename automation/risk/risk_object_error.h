#pragma once
// The error of a risk object: a refusal without a number of its own
// answers the bare interface code, as every risk class does, not the
// dispatch exception code that number 0 becomes elsewhere.
#include <string_view>

#include "platform/automation/error_record.h"

namespace quel {

inline HRESULT ReportRiskObjectError(const InterfaceInfo& iface, int number, std::string_view text) {
  return number == 0 ? ReportUnnumberedError(iface, text) : ReportError(iface, number, text);
}

}  // namespace quel
