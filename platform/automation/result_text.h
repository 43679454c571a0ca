#pragma once
// The system's message text of a result code, as error boxes show it: the
// text of a known code without its trailing line break, "IDispatch error
// #n" for an error code a dispatch interface defines itself, otherwise
// "Unknown error 0x..." with the code.
#include <string>

#include "platform/automation/result_codes.h"

namespace quel {

std::string ResultCodeMeaning(HRESULT code);

}  // namespace quel
