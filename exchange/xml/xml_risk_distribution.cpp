// One risk input of the XML plan file: the "RiskDistribution" element that
// carries a risk of any kind, its function text, its numbers and its
// correlations, written into and read from the element of what the risk
// belongs to.
#include <string>

#include "core/guid.h"
#include "core/dates/number_conversion.h"
#include "core/text_format.h"
#include "core/xml/xml_light_tree.h"
#include "document/brenmo_doc.h"
#include "exchange/framework/import.h"
#include "exchange/xml/quellarion_xml_export.h"
#include "exchange/xml/xml_element_values.h"
#include "exchange/xml/xml_out.h"
#include "exchange/xml/xml_plan_format.h"
#include "model/records/assignment_record.h"
#include "model/records/plan_records.h"
#include "model/records/resource_record.h"
#include "model/fields/task_schedule_fields.h"
#include "model/records/task_record.h"
#include "platform/xml/xml_node_list_wrapper.h"
#include "platform/xml/xml_node_wrapper.h"
#include "risk/correlation/correlation_map_text.h"
#include "risk/inputs/plan_risk_list.h"
#include "risk/risk.h"
#include "risk/risk_codes.h"
#include "risk/texts/risk_descriptions.h"
#include "risk/inputs/risk_parts.h"
#include "risk/texts/risk_text_forms.h"

namespace quel {

// The values of one element, read once in the file's order.
struct XmlRiskEntry {
  std::string correlation;
  int correlationParent = 0;
  std::string distributionType;
  std::string guid;
  int id = 0;
  double minimum = 0;
  double mostLikely = 0;
  double maximum = 0;
  bool hasMean = false;
  double mean = 0;
  std::string name;
  std::string notes;
  std::string function;
  std::string riskOn;
  std::string subRes;
  std::string type;
};

namespace {

// Over the tree's values or the record's.
template <typename Values>
XmlRiskEntry ReadEntry(const Values& values) {
  XmlRiskEntry entry;
  entry.correlation = values.Text("Correlation");
  values.ReadInt("CorrelationParentRisk", entry.correlationParent);
  entry.distributionType = values.Text("DistributionType");
  entry.guid = values.Text("GUID");
  values.ReadInt("ID", entry.id);
  values.ReadNumber("Max", entry.maximum);
  entry.hasMean = !values.Text("Mean").empty();
  if (entry.hasMean) values.ReadNumber("Mean", entry.mean);
  values.ReadNumber("Min", entry.minimum);
  values.ReadNumber("MostLikely", entry.mostLikely);
  entry.name = values.Text("Name");
  entry.notes = values.Text("Notes");
  entry.function = values.Text("RiskFunction");
  entry.riskOn = values.Text("RiskOn");
  entry.subRes = values.Text("SubRes");
  entry.type = values.Text("Type");
  return entry;
}

void TakeNumberAndSwitch(CRisk& risk, const XmlRiskEntry& entry) {
  risk.m_nOwnIndex = entry.id - 1;
  if (!entry.riskOn.empty()) risk.m_bRiskOn = entry.riskOn == "true" ? 1 : 0;
}

// The first of the task's own assignments naming the resource; -1 none.
int FindAssignmentOfTask(const CBrenmoDoc& plan, const CTask& task, int resource) {
  const int count = plan.GetRecords().GetAssignmentCount();
  for (int a = task.FirstAssignment; a < task.FirstAssignment + task.AssignmentCount && a < count; ++a) {
    const CAssignment* assignment = plan.GetAssignment(a);
    if (assignment != nullptr && assignment->Resource == resource) return a;
  }
  return -1;
}

// The risk an entry of kind D, R or S is about, made for it; null when the
// entry is refused.
CRisk* DistributionRiskOf(CBrenmoDoc& plan, char kind, int task, const XmlRiskEntry& entry) {
  switch (kind) {
    case 'D': {
      const CTask* record = plan.GetRecords().GetTask(task);
      if (record == nullptr || record->TaskType != kTaskNormal || plan.AddQuickTaskRisk(task) == 0) return nullptr;
      return plan.GetRisk(plan.GetRecords().GetTask(task)->DurationRisk);
    }
    case 'R': {
      int resource = -1;
      const CTask* record = plan.GetRecords().GetTask(task);
      if (record == nullptr || !plan.FindResourceIndexById(entry.subRes, resource)) return nullptr;
      const int assignment = FindAssignmentOfTask(plan, *record, resource);
      if (assignment < 0 || plan.AddQuickAssignmentRisk(record->ID, assignment) == 0) return nullptr;
      return plan.GetRisk(plan.GetAssignment(assignment)->Risk);
    }
    case 'S': {
      int owner = -1;
      int sub = -1;
      if (!plan.FindResourceIndexById(entry.name, owner) || !plan.FindResourceIndexById(entry.subRes, sub))
        return nullptr;
      const CResource& resource = *plan.GetResource(owner);
      for (int e = 0; e < resource.SubResourceCount(); ++e) {
        if (resource.SubResources[static_cast<std::size_t>(e)].Resource != sub) continue;
        if (plan.AddQuickResourceRisk(owner, e) == 0) return nullptr;
        return plan.GetRisk(plan.GetResource(owner)->SubResources[static_cast<std::size_t>(e)].Code);
      }
      return nullptr;
    }
    default:
      return nullptr;
  }
}

}  // namespace

void CQuellarionXMLExport::WriteRiskDistribution(CXmlDocumentWrapper& document, CXmlNodeWrapper& parent,
                                                 const CRisk& risk) {
  XmlTreeOut out(document, parent);
  WriteRiskDistribution(out, risk, riskElementNumber_++);
}

void CQuellarionXMLExport::WriteRiskDistribution(XmlOut& out, const CRisk& risk, int number) {
  out.Open("RiskDistribution");
  const bool numbers = risk.HasDistribution();
  if (numbers) {
    out.Value("Correlation", GetCorrelationMapText(risk));
    out.Value("Deterministic", XmlNumberText(risk.GetDeterministicValue()));
  }
  out.Value("Description", GetOwnerDescription(risk));
  out.Value("DistributionType", DistributionTypeName(risk.m_nType));
  out.Value("GUID", risk.m_strKey);
  out.Value("ID", std::to_string(number));
  if (numbers) {
    out.Value("LowerPercent", XmlNumberText(risk.Param(kRiskParamLowerPcent)));
    out.Value("Max", XmlNumberText(risk.Param(kRiskParamMax)));
    out.Value("Mean", XmlNumberText(risk.Param(kRiskParamMean)));
    out.Value("Min", XmlNumberText(risk.Param(kRiskParamMin)));
    out.Value("MostLikely", XmlNumberText(risk.Param(kRiskParamMostLikely)));
  }
  out.Value("Name", GetOwnerId(risk));
  out.Value("Notes", risk.GetNotes());
  out.Open("Points");
  if (risk.m_nType == kRiskTypeDiscrete || risk.m_nType == kRiskTypeCumulative || risk.m_nType == kRiskTypeGeneral) {
    for (const CRiskPoints& point : risk.m_lstPoints) {
      out.Open("Point");
      out.Value("Probability", XmlNumberText(point.m_dPercent));
      out.Value("Value", XmlNumberText(point.m_dValue));
      out.Close();
    }
  }
  out.Close();
  out.Value("RiskFunction", FormatDistribution(risk));
  out.Value("RiskOn", risk.m_bRiskOn != 0 ? "true" : "false");
  if (numbers) {
    out.Value("Shape", XmlNumberText(risk.Param(kRiskParamShape)));
    // As the risk shows it: rounded as its display rounds it.
    out.Value("StdDeviation", XmlNumberText(risk.TextToValue(risk.FormatStdDeviation(), false)));
  }
  out.Value("SubRes", GetResourceName(risk));
  out.Value("Type", GetKindLetter(risk));
  if (numbers) out.Value("UpperPercent", XmlNumberText(risk.Param(kRiskParamUpperPcent)));
  out.Close();
}

bool CImport::ReadXmlRiskDistribution(const CXmlNodeWrapper& owner, int ownerTask) {
  if (document_ == nullptr) return true;
  const CXmlNodeWrapper element = owner.FindNode("RiskDistribution");
  if (!element.IsValid()) return true;
  return TakeXmlRiskEntry(ReadEntry(XmlElementValues(*this, element)), ownerTask);
}

bool CImport::ReadXmlRiskDistribution(const XmlLightTree& record, std::uint32_t owner, int ownerTask) {
  if (document_ == nullptr) return true;
  const XmlLightTree::Index element = record.FirstChildNamed(owner, record.FindName("RiskDistribution"));
  if (element == XmlLightTree::kNone) return true;
  return TakeXmlRiskEntry(ReadEntry(XmlRecordValues(*this, record, element)), ownerTask);
}

bool CImport::TakeXmlRiskEntry(const XmlRiskEntry& entry, int ownerTask) {
  CBrenmoDoc& plan = *document_;
  if (entry.type.empty()) return true;
  int task = -1;
  const CTask* holder = plan.GetRecords().TryGetTask(ownerTask);
  // The task holding the entry, not the first of its ID.
  if (holder != nullptr && holder->ID == entry.name) task = ownerTask;
  const bool taskFound = task >= 0 || FindTaskIndex(entry.name, task);
  const char kind = entry.type.front();
  if (!taskFound && kind != 'S' && kind != 'C') return true;

  if (kind == 'C') {
    const int calendar = plan.FindCalendar(entry.name);
    if (calendar < 0) return false;
    CRisk* existing = nullptr;
    for (int r = plan.GetRiskList().GetCount() - 1; r >= 0 && existing == nullptr; --r) {
      CRisk* risk = plan.GetRisk(r);
      if (risk->m_nKind == kRiskKindCalendar && risk->m_nCalendarIndex == calendar) existing = risk;
    }
    std::unique_ptr<CRisk> made;
    CRisk* risk = existing;
    if (risk == nullptr) {
      made = plan.GetRiskList().MakeRisk(kRiskKindCalendar, kRiskTypeTriangle);
      risk = made.get();
    }
    risk->m_nCalendarIndex = calendar;
    const bool accepted = SetFromText(*risk, entry.function, false);
    if (!entry.riskOn.empty()) risk->m_bRiskOn = entry.riskOn == "true" ? 1 : 0;
    if (made != nullptr && accepted) {
      plan.AddRisk(std::move(made));
      // A new calendar risk keeps the file's key as the other entries do, so
      // a plan written again names the same risk (an existing one keeps its).
      TakeXmlRiskKey(entry, *risk);
    }
    return true;
  }
  if (kind == 'L' || kind == 'B' || kind == 'E') {
    CRisk* risk = kind == 'L' ? plan.AddLinkRisk(task) : kind == 'B' ? plan.AddBranchRisk(task) : plan.AddExistenceRisk(task);
    if (risk == nullptr) return false;
    SetFromText(*risk, entry.function, false);
    TakeNumberAndSwitch(*risk, entry);
    // The key travels too, so a plan written again names the same risk.
    TakeXmlRiskKey(entry, *risk);
    return true;
  }
  if (kind != 'D' && kind != 'R' && kind != 'S') return false;
  CRisk* risk = DistributionRiskOf(plan, kind, task, entry);
  if (risk == nullptr) return false;

  bool complete = ParseDistributionText(*risk, entry.distributionType);
  // Correlation maps are keyed by GUID: a risk without one of its own
  // would share its partners with another.
  if (entry.guid.empty() || IsXmlRiskKeyTaken(entry.guid, *risk)) {
    AddWarning(Format("Risk %d (%s \"%s\"): its GUID \"%s\" is missing or already used; it gets a new one", entry.id,
                      entry.type, entry.name, entry.guid));
    plan.GetRiskList().SetRiskKey(*risk, NewGuidText());
  } else {
    plan.GetRiskList().SetRiskKey(*risk, entry.guid);
  }
  xmlRiskKeys_.insert(risk->m_strKey);
  if (!entry.function.empty()) {
    complete = SetFromText(*risk, entry.function, false) && complete;
  } else if (entry.mostLikely != entry.minimum || entry.mostLikely != entry.maximum) {
    // A file without function texts: the three values, for the duration
    // risk the entry is about only.
    if (kind == 'D') {
      risk->SetParam(kRiskParamMin, entry.minimum);
      risk->SetParam(kRiskParamMostLikely, entry.mostLikely);
      risk->SetParam(kRiskParamMax, entry.maximum);
    }
    complete = false;
  }
  // The function text of a normal or lognormal risk carries its mean; any
  // other keeps the one written, so the plan writes it again unchanged.
  if (entry.hasMean && risk->m_nType != kRiskTypeNormal && risk->m_nType != kRiskTypeLognormal)
    risk->SetParam(kRiskParamMean, entry.mean);
  risk->SetNotes(entry.notes);
  if (complete) TakeNumberAndSwitch(*risk, entry);
  if (GetXmlProgramVersion() >= kXmlCurrentCorrelationVersion) {
    SetCorrelationMapText(*risk, entry.correlation);
  } else {
    risk->m_nCorrelParent = entry.correlationParent - 1;
    risk->m_dCorrelCoef = ParseDoublePrefix(entry.correlation) / 100;
  }
  return true;
}

void CImport::TakeXmlRiskKey(const XmlRiskEntry& entry, CRisk& risk) {
  if (entry.guid.empty() || IsXmlRiskKeyTaken(entry.guid, risk)) return;
  document_->GetRiskList().SetRiskKey(risk, entry.guid);
  xmlRiskKeys_.insert(risk.m_strKey);
}

bool CImport::IsXmlRiskKeyTaken(const std::string& key, const CRisk& risk) {
  if (!xmlRiskKeysFilled_) {
    // Risks the plan had before the read keep their keys.
    for (int r = 0; r < document_->GetRiskList().GetCount(); ++r) {
      const CRisk* other = document_->GetRisk(r);
      if (other != &risk) xmlRiskKeys_.insert(other->m_strKey);
    }
    xmlRiskKeysFilled_ = true;
  }
  return xmlRiskKeys_.count(key) != 0;
}

}  // namespace quel
