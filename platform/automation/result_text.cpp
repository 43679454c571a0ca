/*
 * Gives a readable message for a result code: first a fixed table is searched, then codes in the
 * interface range get a numbered text, and whatever remains is shown in hexadecimal. Every code
 * therefore yields some text.
 */
#include "platform/automation/result_text.h"

#include <cstdint>
#include <cstdio>

namespace quel {
namespace {

struct KnownResult {
  HRESULT code;
  const char* text;
};

// Searched from the top before any range is considered, so an entry added here takes precedence
// over the numbered text.
constexpr KnownResult kKnownResults[] = {
    {S_OK, "The operation completed successfully."},
    {E_NOTIMPL, "Not implemented"},
    {E_NOINTERFACE, "No such interface supported"},
    {E_POINTER, "Invalid pointer"},
    {E_FAIL, "Unspecified error"},
    {E_ACCESSDENIED, "Access is denied."},
    {E_INVALIDARG, "The parameter is incorrect."},
    {DISP_E_MEMBERNOTFOUND, "Member not found."},
    {DISP_E_PARAMNOTFOUND, "Parameter not found."},
    {DISP_E_TYPEMISMATCH, "Type mismatch."},
    {DISP_E_UNKNOWNNAME, "Unknown name."},
    {DISP_E_BADVARTYPE, "Bad variable type."},
    {DISP_E_EXCEPTION, "Exception occurred."},
    {DISP_E_OVERFLOW, "Out of present range."},
    {DISP_E_BADPARAMCOUNT, "Invalid number of parameters."},
    {DISP_E_PARAMNOTOPTIONAL, "Parameter not optional."},
    {REGDB_E_CLASSNOTREG, "Class not registered"},
    {CO_E_SERVER_EXEC_FAILURE, "Server execution failed"},
    {RPC_E_CALL_REJECTED, "Call was rejected by callee."},
    {RPC_E_CALL_CANCELED, "Call was canceled by the message filter."},
    {RPC_E_DISCONNECTED, "The object invoked has disconnected from its clients."},
};

// Codes a dispatch interface defines itself: FACILITY_ITF from 0x200 on.
constexpr std::uint32_t kFirstInterfaceCode = 0x80040200u;
constexpr std::uint32_t kLastInterfaceCode = 0x8004FFFFu;

}  // namespace

std::string ResultCodeMeaning(HRESULT code) {
  for (const KnownResult& known : kKnownResults)
    if (known.code == code) return known.text;
  // The range test needs the unsigned form, as failure codes are negative as HRESULT.
  const auto bits = static_cast<std::uint32_t>(code);
  char text[48];
  // Numbers count from the start of the range: error 1000 from `MakeInterfaceError` is 0x800403E8
  // and reads "IDispatch error #488". Error 100 is 0x80040064, below the range, and reads "Unknown
  // error 0x80040064".
  if (bits >= kFirstInterfaceCode && bits <= kLastInterfaceCode)
    std::snprintf(text, sizeof text, "IDispatch error #%u", static_cast<unsigned>(bits - kFirstInterfaceCode));
  else
    std::snprintf(text, sizeof text, "Unknown error 0x%0X", static_cast<unsigned>(bits));
  return text;
}

}  // namespace quel
