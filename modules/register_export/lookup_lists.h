#pragma once
// The twelve lists the export's drop-downs and level names come from: six
// fixed ones and six read from the run's register document, built afresh
// for every run.
#include <string>
#include <string_view>
#include <vector>

namespace quel {
class CXmlDocumentWrapper;
}

namespace quel::regexport {

class RegisterElements;

struct RegisterLookupLists {
  std::vector<std::string> trueFalse;
  std::vector<std::string> shapes;
  std::vector<std::string> riskTypes;
  std::vector<std::string> riskStatuses;
  // Short names, last level first, as the level names count them.
  std::vector<std::string> impactLevels;
  std::vector<std::string> probabilityLevels;
  std::vector<std::string> actionStatuses;
  std::vector<std::string> responses;
  std::vector<std::string> impactNames;
  // Full names, in document order.
  std::vector<std::string> proximity;
  std::vector<std::string> manageability;
  std::vector<std::string> userFields;
};

// A register without levels or definitions gives empty lists.
RegisterLookupLists BuildLookupLists(const CXmlDocumentWrapper& document, const RegisterElements& elements);

// The short name of the level numbered from 0 in document order; "" for an
// empty text, a text that is no number, or a number outside the list. A
// fraction goes to the nearest level, a half to the even one.
std::string ImpactLevelName(const RegisterLookupLists& lists, std::string_view level);
std::string ProbabilityLevelName(const RegisterLookupLists& lists, std::string_view level);

}  // namespace quel::regexport
