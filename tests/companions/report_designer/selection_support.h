#pragma once
// Report levels made by hand for the selection tests: the register's risk
// level and its response actions, with conditions added line by line.
#include <string>

#include "companions/report_designer/cls_level.h"

namespace quel {

inline constexpr const char* kRegisterRoot = "/qlrr:Quellarion/RiskRegister/Risks/";

struct SelectionLevels {
  clsLevels levels;
  std::shared_ptr<clsLevel> risk;
  std::shared_ptr<clsLevel> actions;

  SelectionLevels() {
    levels.m_strRootXPath = kRegisterRoot;
    clsLevel riskLevel;
    riskLevel.m_strSearchLevelName = "RISK";
    riskLevel.m_strXPath = "Risk";
    riskLevel.m_nGrid = 1;
    risk = levels.Add(riskLevel);
    clsLevel actionLevel;
    actionLevel.m_strSearchLevelName = "RESPONSEACTION";
    actionLevel.m_strXPath = "Risk/ResponseActions/ResponseAction";
    actionLevel.m_strParentNodeName = "ResponseActions";
    actionLevel.m_nGrid = 2;
    actions = levels.Add(actionLevel);
  }
};

inline void AddCondition(clsLevel& level, const std::string& name, const std::string& path, int type, int op,
                         const std::string& value, int join = -1, double min = 0, double max = 0) {
  clsField field;
  field.m_strName = name;
  field.m_strPath = path;
  field.m_eType = type;
  field.m_eOperator = op;
  field.m_eOpperand = join;
  field.m_nGridPosition = static_cast<int>(level.m_colFields->Count());
  auto values = std::make_shared<clsValues>();
  values->Add(clsValue{value, min, max});
  level.m_colFields->Add(field, values);
}

}  // namespace quel
