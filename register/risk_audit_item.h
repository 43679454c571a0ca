#pragma once
// A dated snapshot of a register risk, one per data date of the plan, kept
// in its risk's audit trail. It is a risk itself, with the date it was taken.
#include <string>
#include <string_view>

#include "register/qualitative_risk.h"

namespace quel {

class CRiskAuditItem : public CQualitativeRisk {
 public:
  CRiskAuditItem(const RiskRegisterContext& context, CQualitativeRisk* owner);
  // A `History` element; the snapshot's user field values are read against
  // the definitions when given.
  CRiskAuditItem(const RiskRegisterContext& context, CQualitativeRisk* owner, const CXmlNodeWrapper& history,
                 const UserFieldDefinitions* definitions);
  ~CRiskAuditItem() override = default;

  // Inserts a `History` element before the parent's first child.
  bool WriteXml(CXmlNodeWrapper& parent, const UserFieldDefinitions* definitions) const;
  // The risk's line, a tab and the audit date's compact text.
  std::string ToText() const;
  // False, changing nothing, for an empty line.
  bool FromText(std::string_view line);

  CAnyDate AuditDate;
  CQualitativeRisk* OwnerRisk = nullptr;
};

}  // namespace quel
