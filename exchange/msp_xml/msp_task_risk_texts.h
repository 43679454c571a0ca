#pragma once
// Probabilistic branches and duration correlations that a Project XML file
// keeps in custom text fields ("4[30%];5[70%]"). Their texts name other
// tasks by the plan's IDs, so they are applied once every task of the
// import exists under its final ID.
#include <string>
#include <string_view>
#include <vector>

namespace quel {

class CBrenmoDoc;
class CXmlDocumentWrapper;

struct MspTaskText {
  int uid = 0;
  std::string text;
};

// The non-empty values of a task custom field (its field code, digits only)
// by task UID, in file order; the document's selection namespaces declare
// "msp".
std::vector<MspTaskText> ReadMspTaskFieldTexts(const CXmlDocumentWrapper& input, std::string_view fieldCode);

// The task names of a branch or correlation text (the text before "[" or
// "(" of each ";" entry) that match no task of the plan, exactly or without
// regard to case.
std::vector<std::string> UnknownMspTaskNames(CBrenmoDoc& plan, std::string_view text);

// Writes each text into the field (155 branch, 172 correlation) of the
// normal task whose external unique ID is its UID. A name that matches no
// task is logged; a text the plan refuses is logged with `refusedString`
// and the plan's reason.
void ApplyMspTaskRiskTexts(CBrenmoDoc& plan, const std::vector<MspTaskText>& texts, int fieldId,
                           unsigned int refusedString, std::vector<std::string>& log);

}  // namespace quel
