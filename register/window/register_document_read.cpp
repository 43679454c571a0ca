/*
 * Fills the register from its stored XML. LoadRegister picks the path: the older form goes to
 * LoadOlderRegister, while the current form is parsed and its register section handed to
 * LoadRegisterFromNode, which reads the sections in a fixed order and then rebuilds what is
 * derived from them. The user fields, PID, options and risks are skipped when their section is
 * absent; ClearRBS runs in either case.
 */
#include <string>

#include "document/brenmo_doc.h"
#include "model/plan_texts.h"
#include "platform/xml/xml_document_wrapper.h"
#include "platform/xml/xml_node_wrapper.h"
#include "register/import/register_import.h"
#include "register/qualitative/qualitative_page_port.h"
#include "register/register_format.h"
#include "register/window/risk_register_dlg.h"

namespace quel {
namespace {

// The first element child of the name; empty when there is none.
CXmlNodeWrapper RegisterSection(const CXmlNodeWrapper& parent, std::string_view name) {
  for (CXmlNodeWrapper child = parent.GetChildAt(0); child.IsValid(); child = child.GetNextSibling()) {
    // The type test passes over comments and text between elements. Only direct children are
    // searched, so a deeper element of the same name is not found.
    if (child.GetTypeString() == "element" && child.GetBaseName() == name) return child;
  }
  return {};
}

}  // namespace

void CRiskRegisterDlg::LoadRegister() {
  // The older text form ("RR2" version 2.2) moves to "RR2-OLD" at the next
  // save, after which the document is read.
  if (IsOlderRegisterForm(*m_pDoc)) {
    LoadOlderRegister();
    return;
  }
  LoadRegisterXml(m_pDoc->GetPlanTexts().GetPlanData(kRiskRegisterPlanData));
}

void CRiskRegisterDlg::LoadRegisterXml(std::string_view text) {
  // Empty text, text that does not parse and a root without the register section all return
  // quietly, before anything in the register is touched.
  if (text.empty()) return;
  CXmlDocumentWrapper document(&m_pDoc->Context());
  if (!document.LoadXml(text)) return;
  const CXmlNodeWrapper root = document.GetRoot();
  if (!root.IsValid()) return;
  const CXmlNodeWrapper riskRegister = RegisterSection(root, kRiskRegisterElement);
  if (riskRegister.IsValid()) LoadRegisterFromNode(riskRegister);
}

void CRiskRegisterDlg::LoadRegisterFromNode(const CXmlNodeWrapper& riskRegister) {
  ReadRBS(riskRegister);
  // Must come before the risks, whose constructor is given the definition list.
  if (const CXmlNodeWrapper definitions = RegisterSection(riskRegister, "UserFieldDefinitions"); definitions.IsValid())
    ReadUserFields(definitions);
  if (const CXmlNodeWrapper pid = RegisterSection(riskRegister, "PID"); pid.IsValid()) m_PID.ReadXml(pid);
  // Also ahead of the risks: ReadOptions sets impactsAsPercent in the context that each risk is
  // built with.
  if (const CXmlNodeWrapper options = RegisterSection(riskRegister, "Options"); options.IsValid()) ReadOptions(options);
  if (const CXmlNodeWrapper risks = RegisterSection(riskRegister, "Risks"); risks.IsValid()) ReadRisks(risks);
  // The maps and the step that works from the risks need the finished lists, so they run after all
  // reading.
  RebuildRBSMap();
  RebuildUserFieldMap();
  BuildRBSFromRisks();
  activeRisk_ = nullptr;
}

void CRiskRegisterDlg::ReadRisks(const CXmlNodeWrapper& risks) {
  // Siblings in turn: the children are a linked list.
  for (CXmlNodeWrapper child = risks.GetChildAt(0); child.IsValid(); child = child.GetNextSibling()) {
    if (child.GetTypeString() != "element" || child.GetBaseName() != "Risk") continue;
    // Risks are appended to those already held, as the list is not emptied here. Each constructor
    // receives the address of the field list, not a copy.
    m_listRisks.push_back(std::make_unique<CQualitativeRisk>(context_, child, &m_listUserFields));
  }
}

void CRiskRegisterDlg::ReadOptions(const CXmlNodeWrapper& options) {
  ReadRegisterOptionsXml(m_Options, options, m_pDoc);
  // Copied into the shared context, because the risks are given context_ and not m_Options.
  context_.impactsAsPercent = m_Options.ShowImpactsAsPercent;
  m_Columns.ReadXml(options);
}

void CRiskRegisterDlg::ReadUserFields(const CXmlNodeWrapper& definitions) {
  // Risks read later point at these definitions: the list is filled once.
  m_listUserFields.clear();
  // The present tab name is the fallback when the element has none.
  m_strUserTabName = definitions.GetChildText("UserFieldTabName", m_strUserTabName);
  for (CXmlNodeWrapper child = definitions.GetChildAt(0); child.IsValid(); child = child.GetNextSibling()) {
    if (child.GetTypeString() == "element" && child.GetBaseName() == "UserFieldDefinition")
      m_listUserFields.emplace_back(child);
  }
  // Rebuilt as soon as the list is complete, since the map made from the earlier definitions no
  // longer fits.
  RebuildUserFieldMap();
  if (IRegisterQualitativePage* page = QualitativePage()) page->SetTabText(kQualUserPage, m_strUserTabName);
}

void CRiskRegisterDlg::ReadRBS(const CXmlNodeWrapper& riskRegister) {
  ClearRBS();
  const CXmlNodeWrapper rbs = RegisterSection(riskRegister, "RBS");
  for (CXmlNodeWrapper child = rbs.GetChildAt(0); child.IsValid(); child = child.GetNextSibling()) {
    if (child.GetTypeString() == "element" && child.GetBaseName() == "RBSItem")
      m_listRBS.push_back(std::make_unique<CRiskRBS>(child));
  }
}

}  // namespace quel
