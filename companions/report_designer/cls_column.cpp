/*
 * Writes a column as XML and fills the column list. Both ways of adding end in AddByValues, which
 * makes a new object, so later changes to the caller's column do not reach the list.
 */
#include "companions/report_designer/cls_column.h"

#include <string>

namespace quel {

CXmlNodeWrapper clsColumn::GetNode(CXmlDocumentWrapper& document) const {
  CXmlNodeWrapper node = document.CreateElement("Column");
  node.AppendChild(document.CreateElement("Name", m_strName));
  node.AppendChild(document.CreateElement("Alias", m_strAlias));
  // The type is stored as its decimal number, so renumbering the field codes would change the
  // meaning of saved columns.
  node.AppendChild(document.CreateElement("Type", std::to_string(m_eType)));
  return node;
}

std::shared_ptr<clsColumn> clsColumns::Add(const std::shared_ptr<clsColumn>& objColumn, std::string_view sKey) {
  if (!objColumn) return nullptr;
  // A member added to clsColumn has to be passed on here as well, or the copy loses it.
  return AddByValues(objColumn->m_strName, objColumn->m_strAlias, objColumn->m_eType, sKey);
}

std::shared_ptr<clsColumn> clsColumns::AddByValues(std::string_view strName, std::string_view strAlias, int eType,
                                                   std::string_view sKey) {
  auto column = std::make_shared<clsColumn>();
  column->m_strName = strName;
  column->m_strAlias = strAlias;
  column->m_eType = eType;
  return Store(column, sKey);
}

}  // namespace quel
