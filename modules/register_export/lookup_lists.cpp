/*
 * Builds the value lists for the drop-downs and turns level numbers into names. Fixed lists are
 * filled first, then those read from the register's XML. Impact and probability levels are stored
 * last level first, and LevelName counts from the back to undo that, so the reversal and the
 * lookup must be changed together.
 */
#include "modules/register_export/lookup_lists.h"

#include <exception>

#include "modules/common/register_toolbox.h"
#include "modules/register_export/register_elements.h"
#include "platform/xml/xml_document_wrapper.h"
#include "platform/xml/xml_node_wrapper.h"

namespace quel::regexport {
namespace {

CXmlNodeWrapper RegisterRoot(const CXmlDocumentWrapper& document, const RegisterElements& elements) {
  const CXmlNodeWrapper root = document.GetRoot();
  return elements.Find(root, "RiskRegister");
}

// Finds the level type by its Name attribute, then takes its Level children in document order,
// which is the order the level numbers refer to.
std::vector<CXmlNodeWrapper> LevelsOfType(const CXmlNodeWrapper& riskRegister, const RegisterElements& elements,
                                          std::string_view typeName) {
  const CXmlNodeWrapper type =
      elements.ChildWithAttribute(elements.Find(riskRegister, "PID/LevelTypes"), "LevelType", "Name", typeName);
  return elements.Children(elements.Find(type, "Levels"), "Level");
}

std::vector<std::string> TextsOf(const std::vector<CXmlNodeWrapper>& nodes, const RegisterElements& elements,
                                 std::string_view child) {
  std::vector<std::string> texts;
  texts.reserve(nodes.size());
  // Every node gives one entry, even when its text is empty, so that an entry's position still
  // matches its level number.
  for (const CXmlNodeWrapper& node : nodes) texts.push_back(elements.Text(node, child));
  return texts;
}

std::vector<std::string> Reversed(std::vector<std::string> texts) { return {texts.rbegin(), texts.rend()}; }

// With {"High", "Medium", "Low"} the count is 3: level "0" reads index 3 - 1 - 0 = 2, "Low", and
// level "2" reads index 0, "High". Level "3" is outside and gives "".
std::string LevelName(const std::vector<std::string>& lastFirst, std::string_view level) {
  if (level.empty()) return {};
  int position = 0;
  try {
    position = StrToLong(level);
  } catch (const std::exception&) {
    return {};
  }
  const int count = static_cast<int>(lastFirst.size());
  if (position < 0 || position >= count) return {};
  return lastFirst[static_cast<std::size_t>(count - 1 - position)];
}

}  // namespace

RegisterLookupLists BuildLookupLists(const CXmlDocumentWrapper& document, const RegisterElements& elements) {
  RegisterLookupLists lists;
  lists.trueFalse = {"true", "false"};
  lists.shapes = {"BetaPert", "None", "Single Value", "Triangle", "Uniform"};
  lists.riskTypes = {"Threat", "Opportunity"};
  lists.riskStatuses = {"Proposed", "Open", "Rejected(Closed)", "Managed(Closed)", "Impacted(Closed)"};
  lists.actionStatuses = {"Proposed", "InProgress", "Rejected", "Complete"};
  lists.responses = {"Avoid", "Transfer", "Reduce", "Accept"};
  // An invalid document still yields the fixed lists; the six read from the register stay empty.
  if (!document.IsValid()) return lists;
  const CXmlNodeWrapper riskRegister = RegisterRoot(document, elements);
  // Only the impact and probability lists are reversed. Reversing proximity or manageability as
  // well would turn round the order of their entries.
  lists.impactLevels = Reversed(TextsOf(LevelsOfType(riskRegister, elements, "Impacts"), elements, "ShortName"));
  lists.probabilityLevels =
      Reversed(TextsOf(LevelsOfType(riskRegister, elements, "Probability"), elements, "ShortName"));
  for (const CXmlNodeWrapper& definition :
       elements.Children(elements.Find(riskRegister, "PID/ImpactDefinitions"), "ImpactDefinition")) {
    lists.impactNames.push_back(definition.GetAttribute("Name"));
  }
  lists.proximity = TextsOf(LevelsOfType(riskRegister, elements, "Proximity"), elements, "FullName");
  lists.manageability = TextsOf(LevelsOfType(riskRegister, elements, "Manageability"), elements, "FullName");
  lists.userFields = TextsOf(
      elements.Children(elements.Find(riskRegister, "UserFieldDefinitions"), "UserFieldDefinition"), elements, "Name");
  return lists;
}

std::string ImpactLevelName(const RegisterLookupLists& lists, std::string_view level) {
  return LevelName(lists.impactLevels, level);
}

std::string ProbabilityLevelName(const RegisterLookupLists& lists, std::string_view level) {
  return LevelName(lists.probabilityLevels, level);
}

}  // namespace quel::regexport
