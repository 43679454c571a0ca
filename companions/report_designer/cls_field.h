#pragma once
// One field of a report level (in the catalogue) or one filter line (in a
// report definition), with its XML form; and its list.
#include <memory>
#include <string>
#include <string_view>

#include "companions/report_designer/cls_value.h"
#include "companions/report_designer/designer_codes.h"
#include "companions/report_designer/designer_collection.h"

namespace quel {

class clsField {
 public:
  std::string m_strName;
  std::string m_strPath;
  int m_eType = kFieldText;
  int m_eOpperand = kLogicNone;
  int m_eOperator = 1;
  std::shared_ptr<clsValues> m_colValues = std::make_shared<clsValues>();
  int m_nGridPosition = 0;
  bool m_bFilterLevel = false;

  // <Field> with Name, Path, Opperator, Type, Opperand, GridPosition and
  // Values, made in `document`, not placed.
  CXmlNodeWrapper GetNode(CXmlDocumentWrapper& document) const;
};

class clsFields : public DesignerCollection<clsField> {
 public:
  // Stores a copy of the field that takes `objValues` itself as its values.
  std::shared_ptr<clsField> Add(const clsField& objField, std::shared_ptr<clsValues> objValues,
                                std::string_view sKey = {});
  // The first field of that name (any case) takes `objValues`.
  void AddObjValues(std::string_view strField, std::shared_ptr<clsValues> objValues);
};

}  // namespace quel
