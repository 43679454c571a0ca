#pragma once
// One risk of the register as a build sees it: its identifier, a pass mark
// per filter grid, its element and, for grids 2 to 5, the container of its
// parts cut down to those that matched; and the build's list of them.
#include <array>
#include <memory>
#include <string>
#include <string_view>

#include "companions/report_designer/designer_collection.h"
#include "platform/xml/xml_node_wrapper.h"

namespace quel {

class clsRisk {
 public:
  int m_nXpath1 = 0;
  int m_nXpath2 = 0;
  int m_nXpath3 = 0;
  int m_nXpath4 = 0;
  int m_nXpath5 = 0;
  std::string m_strRiskID;

  // The mark of grid 1 to 5 (others store nothing); with no risk condition
  // grid 1 takes the value too.
  void SetXPath(int nGrid, int nValue, bool bNoRiskConditionEntered);
  int GetXPath(int nGrid) const;
  // The marks of grids 1 to nGrids are all 1.
  bool IsFiltered(int nGrids) const;

  const CXmlNodeWrapper& RiskNode() const { return riskNode_; }
  void SetRiskNode(const CXmlNodeWrapper& node) { riskNode_ = node; }
  // The cut-down container of grid 2 to 5; invalid when none.
  const CXmlNodeWrapper& FilteredContainer(int nGrid) const;
  void SetFilteredContainer(int nGrid, const CXmlNodeWrapper& container);

 private:
  CXmlNodeWrapper riskNode_;
  std::array<CXmlNodeWrapper, 4> filtered_;
};

class clsRisks : public DesignerCollection<clsRisk> {
 public:
  // A new risk with the record's marks and identifier.
  std::shared_ptr<clsRisk> Add(const clsRisk& objRisk, std::string_view sKey = {});
};

}  // namespace quel
