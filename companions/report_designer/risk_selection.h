#pragma once
// The risks a report shows: one XPath statement per level with conditions,
// evaluated once over the register; each matching node counts for every
// risk whose identifier its risk element carries (without regard to case);
// each risk is judged once per level, and the passing risks, with the parts
// that matched, go into the refined document.
#include <string>
#include <string_view>

#include "companions/report_designer/cls_level.h"
#include "companions/report_designer/cls_risk.h"
#include "platform/xml/xml_document_wrapper.h"

namespace quel {

class clsBuildReport {
 public:
  // The level's statement: the root path, the level's path and the
  // predicate of its conditions (values quoted so they mean themselves).
  std::string GetLevelXPath(const clsLevel& level, std::string_view rootXPath) const;
  // The Position of the Manageability or Proximity level whose full name
  // is the value (the last of equal names); "" for none.
  std::string GetLevelPosition(const clsField& field, const clsValue& value) const;

  // Reads the register's risks and marks them level by level.
  void SelectRisks(CXmlDocumentWrapper& registerDocument, const clsLevels& levels, bool bNoRiskConditionEntered);
  // The register with only the risks that passed every level with
  // conditions, their matched parts in place of their containers; the whole
  // register without conditions. Invalid when the register has no
  // RiskRegister/Risks. The register itself is left as it was.
  CXmlDocumentWrapper BuildRefinedDocument(CXmlDocumentWrapper& registerDocument, const clsLevels& levels) const;
  // Whether the risk passed every level that has conditions.
  bool Passes(const clsRisk& risk, const clsLevels& levels) const;

  const clsRisks& Risks() const { return risks_; }

 private:
  CXmlNodeWrapper pid_;
  clsRisks risks_;
  bool noRiskCondition_ = false;
};

// Levels with at least one condition.
int LevelsWithConditions(const clsLevels& levels);

}  // namespace quel
