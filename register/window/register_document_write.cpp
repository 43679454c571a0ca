/*
 * Turns the open risk register into an XML document and stores its text in the plan, or writes it
 * to a file. SaveRegister calls BuildRegisterXml with an empty path, gets the text back and puts
 * it among the plan's texts; given a path, BuildRegisterXml saves to disk instead. Scores are
 * recalculated first, then the Write methods add their parts below the node handed to them.
 * BuildRegisterXml turns a std::exception from any of these steps into one message and a false
 * result, so SaveRegister stops before it touches the stored text.
 */
#include <exception>
#include <string>

#include "core/application_context.h"
#include "core/resource_strings.h"
#include "document/brenmo_doc.h"
#include "document/document_messages.h"
#include "document/files/native/plan_file_parts.h"
#include "document/plan_settings.h"
#include "model/dates/any_date.h"
#include "model/dates/plan_number_format.h"
#include "model/plan_texts.h"
#include "model/records/task_record.h"
#include "platform/profile/profile.h"
#include "platform/xml/xml_node_wrapper.h"
#include "register/register_context.h"
#include "register/register_format.h"
#include "register/string_ids.h"
#include "register/window/risk_register_dlg.h"

namespace quel {

// When the build fails, SaveRegister itself has written only the toolbar setting; m_bModified
// stays as it was, so unsaved changes still count as unsaved.
bool CRiskRegisterDlg::SaveRegister() {
  if (Profile* profile = m_pDoc->Context().GetProfile()) profile->WriteProfileInt("RR2", "ShowToolbar", m_bShowToolbar ? 1 : 0);
  std::string text;
  // A document that could not be built must not replace the stored one:
  // the register has no other copy.
  if (!BuildRegisterXml({}, &text)) return false;
  PlanTexts& texts = m_pDoc->GetPlanTexts();
  texts.SetPlanData(kRiskRegisterPlanData, text);
  ApplicationContext& context = m_pDoc->Context();
  context.SetStatusText(LoadResString(kStrSavingRegisterXml));
  // A text under kRegisterOlderData moves to kRegisterOldData; without one, kRegisterOldData is
  // left alone. `older` is a copy of its own, so the text outlives the delete.
  if (const std::string older = texts.GetPlanData(kRegisterOlderData); !older.empty()) {
    texts.DeletePlanData(kRegisterOlderData);
    texts.SetPlanData(kRegisterOldData, older);
  }
  SaveRiskIDFormat();
  // The register text is now part of the plan, so the plan has something to save while the
  // register has not: the two flags go opposite ways.
  m_pDoc->SetModifiedFlag(true);
  m_bModified = false;
  context.SetStatusText("");
  return true;
}

// `text` may be null. It is assigned only after the last step that throws, so a failed build
// leaves the caller's string untouched. With a target it is cleared, and m_xmlRegister keeps the
// document of the last build without one.
bool CRiskRegisterDlg::BuildRegisterXml(const std::filesystem::path& target, std::string* text) {
  ApplicationContext& context = m_pDoc->Context();
  try {
    RecalcAllScores();
    CXmlDocumentWrapper document(&context);
    CXmlNodeWrapper riskRegister = CreateRiskRegisterRoot(document, kProgramVersionText);
    // PlanData goes below this parent, which makes it a sibling of the register element and not a
    // child.
    CXmlNodeWrapper root = riskRegister.GetParent();
    root.SetAttribute("xml:space", "preserve");
    WritePlanData(root);
    WriteRBS(riskRegister);
    riskRegister.SetChildInt("SourceProjectID", m_pDoc->GetFileCompanion().values.vantryProjectId);
    // UserFieldDefinitions, Options and Risks are each inserted at index 0, so the later call ends
    // up further ahead: Risks, then Options, then UserFieldDefinitions. Changing the order of the
    // calls changes the order of the elements.
    WriteUserFields(riskRegister);
    WritePID(riskRegister);
    WriteOptions(riskRegister);
    WriteRisks(riskRegister);
    // A document the schema refuses is still kept: the message tells.
    document.ValidateAgainstSchema(context.m_strProgramFolder / std::string(kRiskRegisterSchemaFile),
                                   kRiskRegisterNamespace);
    if (!target.empty()) {
      if (!document.Save(target)) throw std::runtime_error("The register file could not be written.");
      if (text != nullptr) text->clear();
      return true;
    }
    std::string built = document.GetXml();
    if (built.empty()) throw std::runtime_error("The register document has no text.");
    m_xmlRegister = document;
    if (text != nullptr) *text = std::move(built);
    return true;
  } catch (const std::exception&) {
    ShowDocumentMessage(context, LoadResString(kStrRegisterXmlError), PromptButtons::Ok, PromptIcon::Error);
    return false;
  }
}

void CRiskRegisterDlg::WriteRisks(CXmlNodeWrapper& parent) {
  CXmlNodeWrapper risks = parent.InsertChildElement(0, "Risks");
  // Each risk goes in front: the hidden ones end in reverse register order
  // behind the grid's rows, which come in row order.
  for (const auto& risk : m_listRisks)
    if (!IsStatusShown(*risk)) risk->WriteXml(risks, true, &m_listUserFields, false);
  // Example: the list holds A, B, C, D, the filter hides B and D, and the grid shows C above A.
  // The hidden ones give D, B; then A and C go in front, which gives C, A, D, B. GridRisks uses
  // the same IsStatusShown test, so a listed risk falls into just one of the two groups.
  const std::vector<CQualitativeRisk*> rows = GridRisks();
  for (auto row = rows.rbegin(); row != rows.rend(); ++row) (*row)->WriteXml(risks, true, &m_listUserFields, true);
}

void CRiskRegisterDlg::WriteOptions(CXmlNodeWrapper& parent) {
  CXmlNodeWrapper options = parent.InsertChildElement(0, "Options");
  WriteRegisterOptionsXml(m_Options, options);
  m_Columns.WriteXml(options);
}

void CRiskRegisterDlg::WritePID(CXmlNodeWrapper& parent) { m_PID.WriteXml(parent); }

void CRiskRegisterDlg::WriteUserFields(CXmlNodeWrapper& parent) {
  CXmlNodeWrapper definitions = parent.InsertChildElement(0, "UserFieldDefinitions");
  for (const CUserField& field : m_listUserFields) {
    CXmlNodeWrapper element = definitions.AppendChildElement("UserFieldDefinition");
    field.WriteXml(element);
  }
  definitions.SetChildText("UserFieldTabName", m_strUserTabName);
}

void CRiskRegisterDlg::WriteRBS(CXmlNodeWrapper& parent) {
  CXmlNodeWrapper rbs = parent.AppendChildElement("RBS");
  for (const auto& entry : m_listRBS) {
    CXmlNodeWrapper item = rbs.AppendChildElement("RBSItem");
    entry->WriteXml(item);
  }
}

void CRiskRegisterDlg::WritePlanData(CXmlNodeWrapper& root) {
  CBrenmoDoc& plan = *m_pDoc;
  int started = 0;
  int finished = 0;
  double total = 0.0;
  double actual = 0.0;
  double remaining = 0.0;
  const int count = plan.GetTaskCount();
  for (int t = 0; t < count; ++t) {
    const CTask* task = plan.GetTask(t);
    if (task == nullptr) continue;
    // A task with both dates counts as finished, one with only a start as in progress, and one
    // without a start as neither. Summary and monitor tasks are counted here, before the next line
    // keeps them out of the cost sums. Null tasks are skipped, yet TotalTaskCount still includes
    // them.
    if (task->ActualStart != 0) ++(task->ActualFinish != 0 ? finished : started);
    if (task->TaskType == kTaskSummary || task->TaskType == kTaskMonitor) continue;
    total += plan.GetTaskCost('t', t);
    actual += plan.GetTaskCost('a', t);
    remaining += plan.GetTaskCost('r', t);
  }
  const PlanNumberFormat& numbers = plan.GetNumberFormat();
  const PlanNumberSettings& settings = numbers.Settings();
  const auto cost = [&](double value) {
    return numbers.FormatNumber(value, PlanNumberFormat::kStylePlain, settings.costDecimals);
  };
  CXmlNodeWrapper data = root.AppendChildElement("PlanData");
  data.SetChildInt("TotalTaskCount", count);
  data.SetChildInt("InProgressTaskCount", started);
  data.SetChildInt("CompletedTaskCount", finished);
  data.SetChildDate("TimeNow", CAnyDate(RegisterDataDate(plan), false, plan.GetDates()));
  data.SetChildDate("DeterministicFinish", CAnyDate(RegisterPlanFinish(plan), true, plan.GetDates()));
  data.SetChildText("TotalCost", cost(total));
  data.SetChildText("ActualCostToDate", cost(actual));
  data.SetChildText("RemainingCost", cost(remaining));
  // Only one of the two elements is written; its name tells the reader on which side of the amount
  // the symbol stands.
  data.SetChildText(settings.currencyPosition != 0 ? "SuffCurrencySymbol" : "PrefCurrencySymbol", settings.currencySymbol);
  data.SetChildInt("DecimalPlaces", settings.costDecimals);
  data.SetChildText("DecimalSeparator", settings.decimalSymbol);
  data.SetChildText("ThousandSeparator", settings.thousandsSeparator);
  data.SetChildText("FileName", plan.GetPathName().string());
  data.SetChildText("Title", plan.PlanInfo().Title);
}

}  // namespace quel
