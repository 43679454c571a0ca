#pragma once
// One level of a report (the risks, or a kind of record held under each
// risk): its place in the register, its filter grid, its fields or filter
// lines and its chosen columns; and the list of levels with the root path
// their paths continue.
#include <memory>
#include <string>
#include <string_view>

#include "companions/report_designer/cls_column.h"
#include "companions/report_designer/cls_field.h"
#include "companions/report_designer/designer_collection.h"

namespace quel {

class QuelGrid;

class clsLevel {
 public:
  std::string m_strSearchLevelName;
  std::string m_strParentNodeName;
  std::string m_strXPath;
  int m_nGrid = -1;
  bool m_bAny = true;
  QuelGrid* m_grid = nullptr;
  bool m_bFilterLevel = false;
  std::shared_ptr<clsFields> m_colFields = std::make_shared<clsFields>();
  std::shared_ptr<clsColumns> m_colChosenFields;

  // "ANY" in any case is ANY; every other text, "" included, ALL.
  void SetAnyAll(std::string_view strComboValue);
  // <Level> with Name, XPath, GridNumber, Any, Fields and ChosenFields,
  // made in `document`, not placed.
  CXmlNodeWrapper GetNode(CXmlDocumentWrapper& document) const;
};

class clsLevels : public DesignerCollection<clsLevel> {
 public:
  std::string m_strRootXPath;

  // A new level with the record's members; the fields and chosen columns
  // given replace its own (its fields are never taken over).
  std::shared_ptr<clsLevel> Add(const clsLevel& objLevel, std::shared_ptr<clsFields> objFields = nullptr,
                                std::shared_ptr<clsColumns> objColumns = nullptr, std::string_view sKey = {});
  // The first level of that name (any case) takes `objFields` itself.
  void AddObjFields(std::string_view strLevel, std::shared_ptr<clsFields> objFields);
};

// The first level of that name, without regard to case; none when absent.
std::shared_ptr<clsLevel> FindLevelByName(std::string_view name, const clsLevels& levels);

}  // namespace quel
