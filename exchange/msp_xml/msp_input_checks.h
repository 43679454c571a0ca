#pragma once
// What the style sheet would drop, merge or misread without a word, put
// right in the loaded Project XML file before it is transformed and told in
// the import log: tasks without a UID (passed over), a task carrying an
// earlier task's UID (given one of its own), date texts that are no date
// (read as none) and durations that are no duration or negative (read as
// none).
#include <string_view>

namespace quel {

class CImport;
class CXmlDocumentWrapper;

// The input must have the prefix "msp" declared for the Project namespace.
void CheckMspInput(CXmlDocumentWrapper& input, CImport& run);

// Whether a text of the date-and-time shape "YYYY-MM-DDTHH:MM:SS" names a
// real moment; texts of other shapes are no business of this check.
bool IsDateTimeShape(std::string_view text);
bool IsValidMspDateTime(std::string_view text);
// Whether a duration text is a non-negative ISO duration ("PT8H0M0S",
// "P2D", "PT1.5H").
bool IsValidMspDuration(std::string_view text);

}  // namespace quel
