#pragma once
// The builders of a risk's response action and of a risk's impact on a
// task.
#include <optional>
#include <string>

#include "modules/register_import/xml/xml_impacts.h"

namespace quel::regimport {

class clsXmlMitAction {
 public:
  std::string m_strMitigationName;
  std::string m_strRiskID;
  std::string m_strDescr;
  std::string m_strRespon;
  std::string m_strStatus;
  std::string m_strTaskID;
  std::string m_strFieldText1, m_strFieldText2, m_strFieldText3, m_strFieldText4, m_strFieldText5;
  std::string m_strStartDate;
  std::string m_strFinishDate;
  std::string m_strTargetStartDate;
  std::string m_strTargetFinishDate;
  std::string m_strPostProb;
  double m_dblMitCost = 0.0;
  double m_dblActualCost = 0.0;
  double m_dblPostScore = 0.0;
  clsXmlImpacts m_colPostImpacts;

  CXmlNodeWrapper GetNode(XmlBuildContext& context);
};

class clsXmlTaskImpact {
 public:
  std::string m_strScenarioName;
  std::string m_strRiskID;
  std::string m_strTaskID;
  std::string m_strTitle;
  std::string m_strDurShape;
  std::string m_strCostShape;
  double m_dblDurMin = 0.0, m_dblDurLikely = 0.0, m_dblDurMax = 0.0;
  double m_dblCostMin = 0.0, m_dblCostLikely = 0.0, m_dblCostMax = 0.0;
  bool m_bCorrelate = true;
  bool m_bCorrelateEveExist = true;
  bool m_bLink = false;
  // The values as entered, when the workbook has them; else the plain ones.
  std::optional<double> m_dblEnteredDurMin, m_dblEnteredDurLikely, m_dblEnteredDurMax;
  std::optional<double> m_dblEnteredCostMin, m_dblEnteredCostLikely, m_dblEnteredCostMax;

  CXmlNodeWrapper GetNode(XmlBuildContext& context);
};

}  // namespace quel::regimport
