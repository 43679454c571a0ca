#pragma once
// A failed call of the bridge VantryBridge: its result code (0x80041B59 to
// 0x80041B5C for the bridge's own errors 7001-7004), the error's source and
// its description ("Error - " and the text), as the bridge reported them.
#include <stdexcept>
#include <string>

#include "platform/automation/result_codes.h"

namespace quel::enterprise {

class BridgeError : public std::runtime_error {
 public:
  BridgeError(HRESULT hr, std::string errorSource, std::string text);

  HRESULT hresult;
  std::string source;
  std::string description;

  // The bridge's error number (7001-7004); 0 for a result code of another kind.
  int Number() const;
};

}  // namespace quel::enterprise
