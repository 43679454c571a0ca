/*
 * Keeps a risk's pass marks and cut-down containers by grid number, and copies risks into a
 * build's list. Reading a grid outside the range gives 0 or an invalid node.
 */
#include "companions/report_designer/cls_risk.h"

namespace quel {

namespace {

// Static, because FilteredContainer returns a reference that must outlive the call.
const CXmlNodeWrapper& NoContainer() {
  static const CXmlNodeWrapper none;
  return none;
}

}  // namespace

void clsRisk::SetXPath(int nGrid, int nValue, bool bNoRiskConditionEntered) {
  int* marks[] = {&m_nXpath1, &m_nXpath2, &m_nXpath3, &m_nXpath4, &m_nXpath5};
  if (nGrid >= 1 && nGrid <= 5) *marks[nGrid - 1] = nValue;
  // A call for grid 3 with value 1 then marks grids 1 and 3, so an empty risk grid does not fail
  // IsFiltered.
  if (bNoRiskConditionEntered) m_nXpath1 = nValue;
}

int clsRisk::GetXPath(int nGrid) const {
  const int marks[] = {m_nXpath1, m_nXpath2, m_nXpath3, m_nXpath4, m_nXpath5};
  return nGrid >= 1 && nGrid <= 5 ? marks[nGrid - 1] : 0;
}

bool clsRisk::IsFiltered(int nGrids) const {
  if (nGrids < 1) return false;
  for (int grid = 1; grid <= nGrids; ++grid)
    if (GetXPath(grid) != 1) return false;
  return true;
}

const CXmlNodeWrapper& clsRisk::FilteredContainer(int nGrid) const {
  return nGrid >= 2 && nGrid <= 5 ? filtered_[static_cast<std::size_t>(nGrid - 2)] : NoContainer();
}

void clsRisk::SetFilteredContainer(int nGrid, const CXmlNodeWrapper& container) {
  if (nGrid >= 2 && nGrid <= 5) filtered_[static_cast<std::size_t>(nGrid - 2)] = container;
}

// The risk node and containers are not copied; they start out invalid.
std::shared_ptr<clsRisk> clsRisks::Add(const clsRisk& objRisk, std::string_view sKey) {
  auto risk = std::make_shared<clsRisk>();
  risk->m_nXpath5 = objRisk.m_nXpath5;
  risk->m_nXpath4 = objRisk.m_nXpath4;
  risk->m_nXpath3 = objRisk.m_nXpath3;
  risk->m_nXpath2 = objRisk.m_nXpath2;
  risk->m_nXpath1 = objRisk.m_nXpath1;
  risk->m_strRiskID = objRisk.m_strRiskID;
  return Store(risk, sKey);
}

}  // namespace quel
