#pragma once
// What the graph object tests read of a late-bound call: the result code
// of an error number, the error's description and a distribution's XML
// compared without its identity.
#include <regex>
#include <string>

#include "platform/automation/dispatch.h"
#include "platform/automation/result_codes.h"

namespace quel {

// The result of an error number (0: the bare interface code).
inline HRESULT GraphErrorOf(int number) {
  return number == 0 ? ResultFromBits(0x80040000u) : MakeInterfaceError(number);
}

// A distribution's XML without the identity each written one gets, and
// with empty elements written one way.
inline std::string WithoutObjectIds(const std::string& xml) {
  static const std::regex id(" ObjectId=\"[^\"]*\"");
  static const std::regex empty("<([A-Za-z_-]+)></\\1>");
  return std::regex_replace(std::regex_replace(xml, id, ""), empty, "<$1/>");
}

inline std::string GraphCallDescription(const InvokeResult& result) {
  return result.error ? result.error->description : std::string();
}

}  // namespace quel
