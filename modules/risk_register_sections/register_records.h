#pragma once
// The records that carry one section or one row of an older (version 2.2)
// register workbook, or of an outside risk system's workbook, on its way
// into the plan's older register text: plain fields with the defaults a
// fresh record starts with. Colours are 0x00BBGGRR.
#include <string>
#include <vector>

namespace quel::regsections {

struct clsDetails {
  std::string strCurrency = "£";
  std::string strTitle = "Risk Register";
  std::string strVersion = "2.2";
};

struct clsOptions {
  int nRGBTarget = 9602507;
  int nRGBCurrent = 14871722;
  int nRGBOpportunity = 12561751;
  int nRGBThreat = 5992447;
  int nCostsIncludeDur = 0;
  int nSpreadCosts = 1;
  int nMaxVHValue = 2;
  int nDefaultShape = 1;
  int nIncludeRisksWithScoreNum = 0;
  int nIncludeRisksWithScore = 0;
};

struct clsPid {
  std::vector<std::string> colPIDScores;
  std::string strProbVHigh, strCostVHigh, strSchVHigh, strPerfVHigh;
  std::string strProbHigh, strSchHigh, strCostHigh, strPerfHigh;
  std::string strProbMedium, strCostMedium, strSchMedium, strPerfMedium;
  std::string strProbLow, strCostLow, strSchLow, strPerfLow;
  std::string strProbVLow, strCostVLow, strSchVLow, strPerfVLow;
  double nGreenScore = 0.0;
  double nRedScore = 0.0;
  int nScoreImpactPerf = 0;
  int nScoreImpactTime = 0;
  int nScoreImpactCost = 0;
  int nImpacts = 0;
  int nProbs = 0;
  int nRiskScoring = 0;
};

// A qualitative risk, or one entry of its history (then with its audit date).
struct clsQualRisk {
  bool bFlag = false;
  std::string strRiskID;
  std::string strTitle;
  std::string strType = "T";
  std::string strProb = "M";
  std::string strCost = "N";
  std::string strTime = "N";
  std::string strPerformance = "N";
  double dblScore = 0.0;
  std::string strTargetProb = "N";
  std::string strTargetCost = "N";
  std::string strTargetTime = "N";
  std::string strTargetPerformance = "N";
  std::string strTargetDate;
  double dblTargetScore = 0.0;
  double dblMitCost = 0.0;
  int bActions = 0;
  std::string strMitName;
  std::string strInitialProb, strInitialCost, strInitialTime, strInitialPerformance, strInitialDate;
  double nInitialScore = 0.0;
  std::string strOwner;
  std::string strDescription;
  std::string strCause;
  std::string strEffect;
  std::string strRBS;
  std::string strStatus = "Open";
  std::string strExpiry;
  bool bQRisk = true;
  double dProb = 0.0;
  std::string strAuditDat;
};

struct clsQualRiskAction {
  bool m_bFlag = false;
  std::string m_strRiskID;
  std::string m_strID;
  std::string m_strDescr;
  std::string m_strRespon;
  std::string m_strTargetDate;
  std::string m_strActualDate;
  double m_dbMitCost = 0.0;
  std::string m_strProb, m_strCost, m_strTime, m_strPerformance;
  double m_dblScore = 0.0;
  std::string m_strStatus;
  std::string m_strMitName;
};

struct clsQuantRisk {
  bool bFlag = false;
  std::string m_strRiskID;
  std::string m_strTitle;
  std::string m_strProb;
  std::string m_strMitCost;
  std::string m_strMitActions;
  std::string m_strScenarioName;
};

struct clsQuantRiskImpact {
  bool bFlag = false;
  int nScenario = 0;
  std::string m_strRiskID;
  std::string m_strTaskID;
  std::string m_strTitle;
  double m_dDurMean = 0.0;
  std::string m_strDurImpactShape;
  std::string m_strMinDur, m_strLikelyDur, m_strMaxDur;
  double m_dCostMean = 0.0;
  std::string m_strCostImpactShape;
  std::string m_strMinCost, m_strLikelyCost, m_strMaxCost;
  int m_bCorrelate = 1;
  int m_bLink = 1;
  int m_bScenarioLink = 1;
  std::string m_strScenarioName;
};

struct clsScenario {
  std::string m_nImpactsLinked;
  std::string m_strLinkedTo;
};

// The quantitative risk of one scenario as the outside risk systems' loader
// builds it from an export row.
struct QuantRiskMitigation {
  std::string strRiskID;
  std::string strProb;
  std::string strMitCost = "0.00";
  std::string strMitAction;
  int m_bQualRisk = 0;
};

// The outside risk systems' loader names the same records so.
using QualRisk = clsQualRisk;
using QuantRisk = clsQuantRisk;
using QuantRiskImpact = clsQuantRiskImpact;
using Pid = clsPid;

}  // namespace quel::regsections
