/*
 * Writes a level out as XML and manages the list that holds levels. A level's element starts with
 * its own values and then takes the elements that its fields and chosen columns make for
 * themselves. Levels are looked up by name without regard to case, and the first match wins.
 */
#include "companions/report_designer/cls_level.h"

#include <string>

#include "core/text.h"

namespace quel {

void clsLevel::SetAnyAll(std::string_view strComboValue) { m_bAny = MakeUpper(strComboValue) == "ANY"; }

CXmlNodeWrapper clsLevel::GetNode(CXmlDocumentWrapper& document) const {
  CXmlNodeWrapper node = document.CreateElement("Level");
  node.AppendChild(document.CreateElement("Name", m_strSearchLevelName));
  node.AppendChild(document.CreateElement("XPath", m_strXPath));
  node.AppendChild(document.CreateElement("GridNumber", std::to_string(m_nGrid)));
  node.AppendChild(document.CreateElement("Any", m_bAny ? "true" : "false"));
  CXmlNodeWrapper fields = node.AppendChild(document.CreateElement("Fields"));
  // Fields and ChosenFields are written even when the list is null, so an absent list becomes an
  // empty element.
  if (m_colFields)
    for (const auto& field : m_colFields->NewEnum()) fields.AppendChild(field->GetNode(document));
  CXmlNodeWrapper chosen = node.AppendChild(document.CreateElement("ChosenFields"));
  if (m_colChosenFields)
    for (const auto& column : m_colChosenFields->NewEnum()) {
      // The wrapper has to stay: the definition reader looks for columns under
      // ChosenFields/ChosenField.
      CXmlNodeWrapper entry = chosen.AppendChild(document.CreateElement("ChosenField"));
      entry.AppendChild(column->GetNode(document));
    }
  return node;
}

std::shared_ptr<clsLevel> clsLevels::Add(const clsLevel& objLevel, std::shared_ptr<clsFields> objFields,
                                         std::shared_ptr<clsColumns> objColumns, std::string_view sKey) {
  auto level = std::make_shared<clsLevel>();
  level->m_strXPath = objLevel.m_strXPath;
  level->m_strSearchLevelName = objLevel.m_strSearchLevelName;
  level->m_nGrid = objLevel.m_nGrid;
  level->m_strParentNodeName = objLevel.m_strParentNodeName;
  level->m_bAny = objLevel.m_bAny;
  level->m_bFilterLevel = objLevel.m_bFilterLevel;
  level->m_grid = objLevel.m_grid;
  // The column list is shared with the source level, not copied, unless objColumns replaces it
  // below. Without objFields the new level keeps the empty field list it was made with.
  level->m_colChosenFields = objLevel.m_colChosenFields;
  if (objColumns) level->m_colChosenFields = std::move(objColumns);
  if (objFields) level->m_colFields = std::move(objFields);
  return Store(level, sKey);
}

void clsLevels::AddObjFields(std::string_view strLevel, std::shared_ptr<clsFields> objFields) {
  for (const auto& level : NewEnum())
    if (EqualsNoCase(level->m_strSearchLevelName, strLevel)) {
      // The pointer is moved from here, so the loop has to end at the first match.
      level->m_colFields = std::move(objFields);
      return;
    }
}

std::shared_ptr<clsLevel> FindLevelByName(std::string_view name, const clsLevels& levels) {
  for (const auto& level : levels.NewEnum())
    if (EqualsNoCase(level->m_strSearchLevelName, name)) return level;
  return nullptr;
}

}  // namespace quel
