/*
 * Turns a level name from the workbook into the position text of the register's scheme. Position
 * asks LevelsOf for the name and position pairs of one level type and one name form, then takes
 * the first match. LevelsOf walks the document on the first request for such a combination and
 * answers later ones from levels_, so a changed scheme shows only after Forget.
 */
#include "modules/register_import/xml/level_positions.h"

#include "core/text.h"
#include "platform/xml/xml_document_wrapper.h"
#include "platform/xml/xml_node_wrapper.h"

namespace quel::regimport {
namespace {

// The child elements of that name, in document order.
std::vector<CXmlNodeWrapper> ElementChildren(const CXmlNodeWrapper& node, std::string_view name) {
  std::vector<CXmlNodeWrapper> children;
  // An invalid parent gives an empty list, so the chained lookups below pass through absent
  // elements and end with no levels.
  if (!node.IsValid()) return children;
  for (CXmlNodeWrapper child = node.GetChildAt(0); child.IsValid(); child = child.GetNextSibling()) {
    if (child.GetTypeString() == "element" && child.GetBaseName() == name) children.push_back(child);
  }
  return children;
}

CXmlNodeWrapper FirstElementChild(const CXmlNodeWrapper& node, std::string_view name) {
  std::vector<CXmlNodeWrapper> children = ElementChildren(node, name);
  return children.empty() ? CXmlNodeWrapper() : children.front();
}

}  // namespace

const LevelPositionLookup::Levels& LevelPositionLookup::LevelsOf(std::string_view levelType, std::string_view compared) {
  const auto key = std::make_pair(std::string(levelType), std::string(compared));
  if (const auto found = levels_.find(key); found != levels_.end()) return found->second;
  // The entry is made before the document is read, so a level type that is not found is kept as an
  // empty list and gives "0" until Forget.
  Levels& levels = levels_[key];
  // The level type is found by comparing its name, never by an expression
  // built from it.
  CXmlNodeWrapper types = FirstElementChild(
      FirstElementChild(FirstElementChild(document_.GetRoot(), "RiskRegister"), "PID"), "LevelTypes");
  for (const CXmlNodeWrapper& type : ElementChildren(types, "LevelType")) {
    if (type.GetAttribute("Name") != levelType) continue;
    for (const CXmlNodeWrapper& level : ElementChildren(FirstElementChild(type, "Levels"), "Level")) {
      levels.emplace_back(MakeUpper(FirstElementChild(level, compared).GetText()), level.GetAttribute("Position"));
    }
  }
  return levels;
}

std::string LevelPositionLookup::Position(std::string_view levelType, std::string_view compared, std::string_view value) {
  // Stored names are upper-cased the same way: "high" matches "High" as "HIGH", while " High"
  // keeps its space and does not.
  const std::string wanted = MakeUpper(value);
  for (const auto& [name, position] : LevelsOf(levelType, compared)) {
    if (name == wanted) return position;
  }
  return "0";
}

}  // namespace quel::regimport
