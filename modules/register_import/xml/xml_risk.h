#pragma once
// The builder of one risk of the register, or of one recorded state of a
// risk, from a workbook row: its impacts and user field values as
// collections of builders, its levels as the scheme's positions.
#include <string>

#include "modules/register_import/xml/xml_impacts.h"

namespace quel::regimport {

class clsXmlRisk {
 public:
  std::string m_strID;
  std::string m_strType;
  std::string m_strTitle;
  std::string m_strManageability;
  std::string m_strOwner;
  std::string m_strDescription;
  std::string m_strCause;
  std::string m_strEffect;
  std::string m_strRBS;
  std::string m_strStatus;
  std::string m_strProximity;
  std::string m_strResponse;
  std::string m_strResponTitle;
  std::string m_strFallback;
  std::string m_strStartDate;
  std::string m_strEndDate;
  std::string m_strCurProb;
  std::string m_strTarprob;
  double m_dblExpos = 0.0;
  double m_dblResponCost = 0.0;
  double m_dblCurScore = 0.0;
  double m_dblTarScore = 0.0;
  bool m_bQuantified = false;
  bool m_bQuantifiable = true;
  bool m_bHasActions = false;
  clsXmlImpacts m_colCurImpacts;
  clsXmlImpacts m_colTarImpacts;
  clsXMLUserfields m_colUserfields;
  // Kept for the caller (a history entry's audit date); not written here.
  std::string m_strAuditDate;

  // "Risk", or with `includeHistory` "RiskHistory" (without "Historys" and
  // "ResponseActions").
  CXmlNodeWrapper GetNode(XmlBuildContext& context, bool includeHistory = false);

 private:
  void AppendAssessment(XmlBuildContext& context, CXmlNodeWrapper& risk, const char* name, clsXmlImpacts& impacts,
                        const std::string& probability, double score);
};

}  // namespace quel::regimport
