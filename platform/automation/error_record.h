#pragma once
// The error information of a failed call: the interface that failed, the
// error's source (a ProgID, often empty) and its description. A member sets
// the thread's current record when it fails; the dispatch layer takes it into
// the call's result, so it travels with the result code to the client.
#include <optional>
#include <string>
#include <string_view>

#include "platform/automation/result_codes.h"

namespace quel {

struct InterfaceInfo;

struct ErrorRecord {
  std::string iid;
  std::string source;
  std::string description;
  friend bool operator==(const ErrorRecord&, const ErrorRecord&) = default;
};

void SetErrorRecord(ErrorRecord record);
// The current record, which is cleared.
std::optional<ErrorRecord> TakeErrorRecord();
void ClearErrorRecord();

// The error scheme of every automation class: the description is "Error - "
// followed by `text`, the record names the class's interface and, for a
// creatable class, its ProgID; returns the number's result code.
HRESULT ReportError(const InterfaceInfo& iface, int number, std::string_view text);
// The same with a text of the string table.
HRESULT ReportErrorString(const InterfaceInfo& iface, int number, unsigned int stringId);
// A refusal without a number of its own whose class answers the bare
// interface code 0x80040000 (the risk input objects), not the dispatch
// exception code that number 0 otherwise becomes.
HRESULT ReportUnnumberedError(const InterfaceInfo& iface, std::string_view text);
// The error scheme of the risk, graph and view objects: a refusal without a
// number of its own answers the bare interface code, never the dispatch
// exception code.
inline HRESULT ReportObjectError(const InterfaceInfo& iface, int number, std::string_view text) {
  return number == 0 ? ReportUnnumberedError(iface, text) : ReportError(iface, number, text);
}

}  // namespace quel
