/*
 * Keeps which register columns are hidden, as a named set that can be saved and loaded.
 * ColumnStates maps a key of column number and title to a state; a column without an entry is
 * shown, so only hidden ones need storing. SaveToFile and LoadFromFile place the set in the
 * register's `Options` element through WriteXml and ReadXml, and report failures through the
 * prompt.
 */
#include "register/risk_columns.h"

#include <utility>

#include "core/prompt.h"
#include "core/resource_strings.h"
#include "core/text_format.h"
#include "platform/xml/xml_document_wrapper.h"
#include "platform/xml/xml_error.h"
#include "platform/xml/xml_node_list_wrapper.h"
#include "platform/xml/xml_node_wrapper.h"
#include "register/register_format.h"
#include "register/string_ids.h"

namespace quel {

namespace {

constexpr std::string_view kShownColumn = "show";

void ShowColumnsMessage(IPrompt& prompt, std::string text) {
  PromptRequest request;
  request.text = std::move(text);
  request.icon = PromptIcon::Error;
  prompt.Ask(request);
}

}  // namespace

CRiskColumns::CRiskColumns() : SetName(LoadResString(kStrUntitledColumnSet)) {}

CRiskColumns& CRiskColumns::operator=(const CRiskColumns& other) {
  SetName = other.SetName;
  ColumnStates = other.ColumnStates;
  return *this;
}

// Column 3 titled "Owner" gives "3-Owner". Under a new number or title the old entry no longer
// matches, and the column is shown again.
std::string CRiskColumns::ColumnKey(int column, std::string_view title) { return Format("%d-%s", column, title); }

bool CRiskColumns::IsColumnShown(int column, std::string_view title) const {
  const auto state = ColumnStates.find(ColumnKey(column, title));
  return state == ColumnStates.end() || state->second == kShownColumn;
}

void CRiskColumns::WriteXml(CXmlNodeWrapper& element) const {
  CXmlNodeWrapper hidden = element.InsertChildElement(1, "HiddenColumns");
  hidden.SetAttribute("Name", SetName);
  for (const auto& [key, state] : ColumnStates) {
    if (state == kShownColumn) continue;
    hidden.InsertChildElement(1, "HiddenColumn").SetAttribute("Name", key);
  }
}

void CRiskColumns::ReadXml(const CXmlNodeWrapper& element) {
  // The file names only hidden columns, so the old states must go first, or columns hidden before
  // would stay hidden.
  ColumnStates.clear();
  const CXmlNodeWrapper hidden = element.FindNode("HiddenColumns");
  SetName = hidden.GetAttribute("Name");
  const CXmlNodeListWrapper columns = hidden.SelectNodes("HiddenColumn");
  for (int i = 0; i < columns.GetCount(); ++i) ColumnStates[columns.GetItem(i).GetAttribute("Name")] = "hide";
}

bool CRiskColumns::SaveToFile(const std::filesystem::path& path, IPrompt& prompt) const {
  try {
    CXmlDocumentWrapper document;
    CXmlNodeWrapper root;
    document.CreateRoot(kRiskRegisterRootName, root);
    CXmlNodeWrapper options = root.AppendChildElement(kRiskRegisterElement).AppendChildElement("Options");
    WriteXml(options);
    if (document.Save(path)) return true;
    // A save that returns false names the path; an XmlError gives the general message instead.
    ShowColumnsMessage(prompt, Format(LoadResString(kStrColumnsFileNotSaved), path.string()));
  } catch (const XmlError&) {
    ShowColumnsMessage(prompt, LoadResString(kStrColumnsNotSaved));
  }
  return false;
}

bool CRiskColumns::LoadFromFile(const std::filesystem::path& path, IPrompt& prompt) {
  // The old set is given up before the file is opened, so a file that cannot be loaded leaves an
  // empty name and all columns shown.
  ColumnStates.clear();
  SetName.clear();
  CXmlDocumentWrapper document;
  if (document.Load(path.string())) {
    const CXmlNodeWrapper riskRegister = FindRiskRegisterElement(document);
    const CXmlNodeWrapper options = riskRegister.IsValid() ? riskRegister.FindNode("Options") : CXmlNodeWrapper();
    if (options.IsValid()) {
      ReadXml(options);
      return true;
    }
  }
  ShowColumnsMessage(prompt, LoadResString(kStrColumnsNotLoaded));
  return false;
}

}  // namespace quel
