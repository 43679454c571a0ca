// The `Risk` and `RiskHistory` elements of the register's file.
#include "document/brenmo_doc.h"
#include "platform/xml/xml_node_wrapper.h"
#include "platform/xml/xml_value_forms.h"
#include "register/qualitative_risk.h"
#include "register/register_context.h"
#include "register/register_format.h"
#include "register/register_numbers.h"
#include "register/risk_action.h"
#include "register/risk_audit_item.h"

namespace quel {

namespace {

bool IsDateField(const CUserField& definition) {
  return definition.Type == kUserFieldStartDateType || definition.Type == kUserFieldFinishDateType;
}

}  // namespace

// The element goes in as the parent's first child, so a caller that writes several risks in list
// order finds them reversed in the file. The short form leaves out history, actions and publish
// state, matching the early return of ReadXmlContent.
void CQualitativeRisk::WriteXml(CXmlNodeWrapper& parent, bool full, const UserFieldDefinitions* definitions,
                                bool visible) const {
  CXmlNodeWrapper risk = parent.InsertChildElement(0, full ? "Risk" : "RiskHistory");
  risk.SetAttributeBool("IsVisible", visible);
  risk.SetAttribute("ID", ID);
  CBrenmoDoc& document = Document();
  if (full) {
    CXmlNodeWrapper histories = risk.AppendChildElement("Historys");
    for (const auto& snapshot : History) snapshot->WriteXml(histories, definitions);
  }
  WriteUserFieldValues(risk, definitions);
  const CRiskPID* scheme = Scheme();
  for (const char* name : {"Post-mitigation", "Pre-mitigation"}) {
    // The second letter tells the names apart: 'o' in "Post-mitigation", 'r' in "Pre-mitigation".
    const RiskAssessment& assessment = name[1] == 'o' ? PostMitigation : PreMitigation;
    CXmlNodeWrapper element = risk.AppendChildElement(name);
    // The grid position is written even when there is no scheme; the rest of the assessment needs
    // one.
    element.SetAttributeInt("ImpactGridPos", assessment.ImpactGridPos);
    if (scheme) assessment.WriteXml(element, *scheme, document);
  }
  risk.SetChildText("ID", ID);
  risk.SetChildText("Type", GetTypeText());
  risk.SetChildText("Title", Title);
  risk.SetChildInt("Manageability", Manageability);
  risk.SetChildInt("Proximity", ProximityLevel);
  risk.SetChildDate("StartDate", StartDate);
  risk.SetChildDate("EndDate", EndDate);
  risk.SetChildText("Exposure", RegisterPointText(Exposure));
  // The response is written in its non-display text, the same form that ReadXmlContent asks
  // SetResponseFromText to read.
  risk.SetChildText("Mitigation", GetResponseText(false));
  risk.SetChildText("ResponseTitle", ResponseTitle);
  risk.SetChildText("ResponseTotalCost", RegisterPointText(ResponseTotalCost));
  risk.SetChildBool("ResponseHasActions", ResponseHasActions);
  if (full) {
    CXmlNodeWrapper actions = risk.AppendChildElement("ResponseActions");
    for (const auto& action : Actions) action->WriteXml(actions);
  }
  // Notes, description, cause and effect may run over several lines and are encoded;
  // ReadXmlContent decodes the same four. A text added to one side needs the same treatment on the
  // other.
  risk.SetChildText("Notes", EncodeXmlLineBreaks(Notes));
  risk.SetChildText("Owner", Owner);
  risk.SetChildText("Description", EncodeXmlLineBreaks(Description));
  risk.SetChildText("Cause", EncodeXmlLineBreaks(Cause));
  risk.SetChildText("Effect", EncodeXmlLineBreaks(Effect));
  risk.SetChildText("RBS", RBS);
  risk.SetChildText("RBSGUID", RBSGUID);
  risk.SetChildText("Status", GetStatusText());
  risk.SetChildBool("Quantifiable", Quantifiable);
  risk.SetChildBool("Quantified", Quantified);
  if (full) risk.SetChildText("Publish", GetPublishText());
}

// Goes by the definitions, not by the stored values: a value whose field has no definition is not
// written, and a field without a value gets no element. With no definitions the container element
// is still written, but empty.
void CQualitativeRisk::WriteUserFieldValues(CXmlNodeWrapper& element, const UserFieldDefinitions* definitions) const {
  CXmlNodeWrapper values = element.AppendChildElement("UserFieldValues");
  if (definitions == nullptr) return;
  const CBrenmoDoc& document = Document();
  for (const CUserField& definition : *definitions) {
    const auto found = UserFieldValues.find(definition.ID);
    if (found == UserFieldValues.end()) continue;
    // Inserting at the front reverses the order of the definitions. That does no harm, as
    // ReadUserFieldValues matches values by their ID attribute.
    CXmlNodeWrapper value = values.InsertChildElement(0, "UserFieldValue");
    value.SetAttribute("ID", definition.ID);
    value.SetChildText("Name", definition.Name);
    if (IsDateField(definition)) {
      const bool finish = definition.Type == kUserFieldFinishDateType;
      int date = 0;
      const std::string& text = found->second.GetValueText();
      // A date field is held as text in the document's format, so it is parsed again to be stored
      // as a date. Empty or unreadable text leaves this date blank. The finish flag goes to both
      // the parsing and the date built from it.
      CAnyDate any(&document.GetDates());
      if (!text.empty() && document.ParseDate(text, date, finish)) any = CAnyDate(date, finish, document.GetDates());
      value.SetChildDate("Value", any);
    } else {
      value.SetChildText("Value", found->second.GetValueText());
    }
  }
}

// Fills the risk in stages: plain fields and assessments first, then impact types and scores
// derived from them, then user fields, and last the actions and history that only a full `Risk`
// element has.
void CQualitativeRisk::ReadXmlContent(const CXmlNodeWrapper& element, const UserFieldDefinitions* definitions) {
  CBrenmoDoc& document = Document();
  ID = element.GetChildText("ID");
  Type = TypeFromText(element.GetChildText("Type"));
  Title = element.GetChildText("Title");
  Manageability = element.GetChildInt("Manageability", 0);
  PreMitigation.ReadXml(element.FindNode("Pre-mitigation"), *this);
  PostMitigation.ReadXml(element.FindNode("Post-mitigation"), *this);
  // Passing false for confirm keeps the Accept question from appearing while a file loads.
  SetResponseFromText(element.GetChildText("Mitigation"), false, false);
  ResponseTotalCost = ReadRegisterNumber(element.GetChildText("ResponseTotalCost", "0"), &document);
  // A missing element leaves the flag as it was, whereas the two flags read further down become
  // true when theirs are missing.
  ResponseHasActions = element.GetChildBool("ResponseHasActions", ResponseHasActions);
  ResponseTitle = element.GetChildText("ResponseTitle");
  Notes = DecodeXmlLineBreaks(element.GetChildText("Notes"));
  Owner = element.GetChildText("Owner");
  Description = DecodeXmlLineBreaks(element.GetChildText("Description"));
  Cause = DecodeXmlLineBreaks(element.GetChildText("Cause"));
  Effect = DecodeXmlLineBreaks(element.GetChildText("Effect"));
  RBS = element.GetChildText("RBS");
  RBSGUID = element.GetChildText("RBSGUID");
  Status = StatusFromText(element.GetChildText("Status"));
  StartDate = ReadRegisterDate(element, "StartDate", false, document);
  EndDate = ReadRegisterDate(element, "EndDate", true, document);
  Exposure = ReadRegisterNumber(element.GetChildText("Exposure", "0"), &document);
  Quantifiable = element.GetChildBool("Quantifiable", true);
  Quantified = element.GetChildBool("Quantified", true);
  MeetsScoreThreshold = true;
  // The impact types are brought into line before the scores are worked out, so that the scores
  // rest on the final set of levels.
  SyncImpactTypes();
  RecalculateScores();
  if (definitions) ReadUserFieldValues(element.FindNode("UserFieldValues"), *definitions);
  // A risk starts out as kPublishInsert; one read from the file has nothing pending. The "Publish"
  // text that WriteXml stores is not read back.
  PublishState = kPublishNone;
  // A snapshot has no actions or history of its own, whatever its element holds.
  if (element.GetBaseName() == "RiskHistory") return;
  // The file lists the actions newest first; walking it backwards gives the
  // list its order back.
  const CXmlNodeWrapper actions = element.FindNode("ResponseActions");
  // A missing node gives -1 and the loop does not run. With three children it visits 2, 1 and 0.
  for (int i = actions.IsValid() ? actions.GetChildCount() - 1 : -1; i >= 0; --i) {
    const CXmlNodeWrapper child = actions.GetChildAt(i);
    if (child.GetBaseName() != "ResponseAction") continue;
    Actions.push_back(std::make_unique<CRiskMitigationAction>(*this, child));
    Actions.back()->LinkToTask();
  }
  // Once there are actions, their sum replaces the total read from the file: actions costing 100
  // and 250 give 350 whatever the element said. This must wait until the actions are loaded.
  if (ResponseHasActions) ResponseTotalCost = SumActionCosts();
  const CXmlNodeWrapper histories = element.FindNode("Historys");
  for (int i = 0; histories.IsValid() && i < histories.GetChildCount(); ++i) {
    const CXmlNodeWrapper child = histories.GetChildAt(i);
    if (child.GetBaseName() != "History") continue;
    // AddHistoryItem puts each snapshot in its place by audit date, so the order of the elements
    // in the file does not matter.
    AddHistoryItem(std::make_unique<CRiskAuditItem>(Context(), this, child, definitions));
  }
}

// A value is kept only if its ID matches one of the given definitions; others are dropped and will
// be absent when the risk is next saved.
void CQualitativeRisk::ReadUserFieldValues(const CXmlNodeWrapper& element, const UserFieldDefinitions& definitions) {
  if (!element.IsValid()) return;
  CBrenmoDoc& document = Document();
  for (int i = 0; i < element.GetChildCount(); ++i) {
    const CXmlNodeWrapper value = element.GetChildAt(i);
    if (value.GetBaseName() != "UserFieldValue") continue;
    const std::string id = value.GetAttribute("ID");
    const CUserField* definition = nullptr;
    for (const CUserField& candidate : definitions) {
      // The search runs on after a match, so if two definitions share an ID the later one is used.
      if (candidate.ID == id) definition = &candidate;
    }
    if (definition == nullptr) continue;
    std::string text = value.GetChildText("Value");
    if (IsDateField(*definition)) {
      const bool finish = definition->Type == kUserFieldFinishDateType;
      const CAnyDate date = ReadRegisterDate(value, "Value", finish, document);
      // The stored date becomes text in the document's format, the form WriteUserFieldValues
      // parses back. A blank or invalid date becomes empty text.
      text = date.IsBlank() || !date.IsValid() ? std::string() : document.FormatDate(date.GetPlanTime(), finish);
    }
    // If the element holds the same ID twice, the later value replaces the earlier.
    UserFieldValues.insert_or_assign(id, CRiskUserField(definition, text));
  }
}

}  // namespace quel
