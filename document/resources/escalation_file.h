#pragma once
// The plan's escalation dates and profiles as a comma-separated text file:
// a header "RES,SUBRES,INITIAL" with one date per escalation date after the
// initial one, then one line per escalated sub-resource entry with the
// resource and sub-resource IDs quoted and one plain decimal per period.
#include <string>

namespace quel {

class CBrenmoDoc;

// The file's text, every line ending with CR LF.
std::string EscalationFileText(const CBrenmoDoc& document);
// Writes the file; false, with the reason shown, when it cannot be written.
bool SaveEscalationData(CBrenmoDoc& document, const std::string& path);

// Replaces the escalation dates and profiles from a file after the user's
// confirmation. A file that cannot be read, a wrong header or a date the
// plan cannot hold is refused whole with its message, as is a No. Each bad
// record is reported and skipped. The number of records loaded; -1 when
// nothing changed.
int LoadEscalationData(CBrenmoDoc& document, const std::string& path);
int LoadEscalationText(CBrenmoDoc& document, const std::string& text);

}  // namespace quel
