#pragma once
// One column of a tabular report (a field's path, its name and type), with
// its XML form; and its list, which holds copies.
#include <memory>
#include <string>
#include <string_view>

#include "companions/report_designer/designer_codes.h"
#include "companions/report_designer/designer_collection.h"
#include "platform/xml/xml_document_wrapper.h"
#include "platform/xml/xml_node_wrapper.h"

namespace quel {

class clsColumn {
 public:
  std::string m_strName;
  std::string m_strAlias;
  int m_eType = kFieldText;

  // <Column><Name/><Alias/><Type/></Column>, made in `document`, not placed.
  CXmlNodeWrapper GetNode(CXmlDocumentWrapper& document) const;
};

class clsColumns : public DesignerCollection<clsColumn> {
 public:
  // A copy of the column; none (and nothing added) for none.
  std::shared_ptr<clsColumn> Add(const std::shared_ptr<clsColumn>& objColumn, std::string_view sKey = {});
  std::shared_ptr<clsColumn> AddByValues(std::string_view strName, std::string_view strAlias, int eType,
                                         std::string_view sKey = {});
};

}  // namespace quel
