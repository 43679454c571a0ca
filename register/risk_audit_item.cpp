/*
 * Takes dated snapshots of a risk and keeps them in its History. TakeSnapshot copies the risk's
 * fields into a new item dated with the plan's data date and hands it to AddHistoryItem, which
 * keeps the list in date order with one item per date. An item reuses the risk's own XML and text
 * forms and adds the audit date to them.
 */
#include "register/risk_audit_item.h"

#include "core/text/tokens.h"
#include "document/brenmo_doc.h"
#include "platform/xml/xml_node_wrapper.h"
#include "register/register_context.h"
#include "register/register_format.h"

namespace quel {

CRiskAuditItem::CRiskAuditItem(const RiskRegisterContext& context, CQualitativeRisk* owner)
    : CQualitativeRisk(context), AuditDate(&context.document.GetDates()), OwnerRisk(owner) {}

// The `History` element holds the date and its `RiskHistory` child the risk itself, so the base is
// built from the child and the date is read from the outer element.
CRiskAuditItem::CRiskAuditItem(const RiskRegisterContext& context, CQualitativeRisk* owner,
                               const CXmlNodeWrapper& history, const UserFieldDefinitions* definitions)
    : CQualitativeRisk(context, history.FindNode("RiskHistory"), definitions),
      AuditDate(&context.document.GetDates()),
      OwnerRisk(owner) {
  AuditDate = ReadRegisterDate(history, "AuditDate", false, context.document);
}

bool CRiskAuditItem::WriteXml(CXmlNodeWrapper& parent, const UserFieldDefinitions* definitions) const {
  // Items written later stand first in the file.
  CXmlNodeWrapper history = parent.InsertChildElement(0, "History");
  history.SetChildDate("AuditDate", AuditDate);
  CQualitativeRisk::WriteXml(history, false, definitions, false);
  return true;
}

std::string CRiskAuditItem::ToText() const { return CQualitativeRisk::ToText() + '\t' + AuditDate.GetCompactText(); }

bool CRiskAuditItem::FromText(std::string_view line) {
  if (line.empty()) return false;
  CQualitativeRisk::FromText(line);
  AuditDate = CAnyDate(&Document().GetDates());
  // Fields count from 0; this is the one ToText adds after the risk's own.
  AuditDate.SetFromCompactText(GetToken(line, 25, U'\t'), false, &Document().GetDates());
  return true;
}

CRiskAuditItem& CQualitativeRisk::TakeSnapshot() {
  auto snapshot = std::make_unique<CRiskAuditItem>(Context(), this);
  snapshot->ID = ID;
  snapshot->Title = Title;
  snapshot->Type = Type;
  // The snapshot's own assessments start from a new risk's levels; the copy
  // must leave the risk's state, so they are emptied first.
  snapshot->PreMitigation = RiskAssessment();
  snapshot->PostMitigation = RiskAssessment();
  snapshot->PreMitigation.CopyFrom(PreMitigation);
  snapshot->PostMitigation.CopyFrom(PostMitigation);
  snapshot->ResponseTotalCost = ResponseTotalCost;
  snapshot->ResponseHasActions = ResponseHasActions;
  snapshot->Response = Response;
  snapshot->ResponseTitle = ResponseTitle;
  snapshot->Description = Description;
  snapshot->Owner = Owner;
  snapshot->Cause = Cause;
  snapshot->Effect = Effect;
  snapshot->RBS = RBS;
  snapshot->RBSGUID = RBSGUID;
  snapshot->Status = Status;
  snapshot->Manageability = Manageability;
  snapshot->ProximityLevel = ProximityLevel;
  snapshot->StartDate = StartDate;
  snapshot->EndDate = EndDate;
  snapshot->Exposure = Exposure;
  snapshot->Quantifiable = Quantifiable;
  snapshot->Quantified = Quantified;
  snapshot->AuditDate = CAnyDate(RegisterDataDate(Document()), false, Document().GetDates());
  snapshot->UserFieldValues = UserFieldValues;
  // The reference is taken before the move empties the pointer. It stays good because the list
  // owns the object through that pointer, until a later snapshot of the same date replaces it.
  CRiskAuditItem& taken = *snapshot;
  AddHistoryItem(std::move(snapshot));
  return taken;
}

// The snapshot must not be null. With items of days 10 and 30, one of day 20 goes between them,
// and another of day 30 replaces the old one, which is destroyed.
bool CQualitativeRisk::AddHistoryItem(std::unique_ptr<CRiskAuditItem> snapshot) {
  snapshot->OwnerRisk = this;
  snapshot->ID = ID;
  const std::string compact = snapshot->AuditDate.GetCompactText();
  for (auto it = History.begin(); it != History.end(); ++it) {
    if ((*it)->AuditDate.GetCompactText() == compact) {
      *it = std::move(snapshot);
      return true;
    }
    if (snapshot->AuditDate.IsBefore((*it)->AuditDate)) {
      // The insertion invalidates the iterator, so the loop must end here.
      History.insert(it, std::move(snapshot));
      return true;
    }
  }
  History.push_back(std::move(snapshot));
  return true;
}

const CRiskAuditItem* CQualitativeRisk::GetFirstHistoryItem() const {
  // The list runs by date, so the front is the oldest snapshot.
  return History.empty() ? nullptr : History.front().get();
}

}  // namespace quel
