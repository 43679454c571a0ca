/*
 * Prepares the fields a report can offer: BuildFieldCatalogue loads the lookup file and extends it
 * in memory with what the risk register defines, and ReadLevelCatalogue turns the result into
 * levels, fields and values. The two share only the lookup document, so the first must have
 * finished before the second runs. Additions are placed by the name of an existing field, and a
 * level missing from the lookup is left out quietly. Failure shows as false from the first and as
 * a non-empty problem text from the second.
 */
#include "companions/report_designer/field_catalogue.h"

#include <iostream>
#include <string_view>
#include <unordered_set>

#include "companions/common/tool_box.h"
#include "companions/common/xml_toolbox.h"
#include "companions/report_designer/designer_codes.h"
#include "companions/report_designer/xpath_literal.h"
#include "core/text.h"

namespace quel {

namespace {

// A field waiting to be written to the lookup. withValues decides whether a Values element is
// written at all, so a field can have an empty list or none.
struct NewField {
  std::string name;
  std::string path;
  std::string type;
  bool filter = false;
  std::vector<std::string> values;
  bool withValues = false;
};

CXmlNodeWrapper ChildByName(const CXmlNodeWrapper& parent, std::string_view fieldName) {
  return SelectNode(parent, "Field[Name=" + XPathLiteral(fieldName) + "]");
}

// The new field just before the anchor, or after the level's last child.
void InsertFieldBefore(CXmlDocumentWrapper& lookup, CXmlNodeWrapper& level, std::string_view anchorName,
                       const NewField& field) {
  if (!level.IsValid()) return;
  const CXmlNodeWrapper anchor = ChildByName(level, anchorName);
  // The anchor is looked up anew for each insertion, and the field goes directly before it. Fields
  // inserted in the order A, B therefore stand as A, B, anchor.
  CXmlNodeWrapper element =
      anchor.IsValid() ? level.InsertElementBefore(anchor, "Field") : level.AppendChildElement("Field");
  element.AppendChild(CreateNode(lookup, "Name", field.name));
  element.AppendChild(CreateNode(lookup, "Path", field.path));
  element.AppendChild(CreateNode(lookup, "Type", field.type));
  element.AppendChild(CreateNode(lookup, "Filter", field.filter ? "true" : "false"));
  if (field.withValues) {
    CXmlNodeWrapper values = element.AppendChild(CreateNode(lookup, "Values"));
    for (const std::string& value : field.values) values.AppendChild(CreateNode(lookup, "Value", value));
  }
}

void AppendValues(CXmlDocumentWrapper& lookup, const CXmlNodeWrapper& target, const std::vector<std::string>& texts) {
  CXmlNodeWrapper values = target;
  // A lookup without this Values element gets no texts, and the rest of the catalogue is still
  // built.
  if (!values.IsValid()) return;
  for (const std::string& text : texts) values.AppendChild(CreateNode(lookup, "Value", text));
}

// Keeps document order, empty texts and duplicates; an empty childPath takes each node's own text.
// DistinctTexts is the one that filters.
std::vector<std::string> TextsOf(const CXmlNodeListWrapper& nodes, std::string_view childPath) {
  std::vector<std::string> texts;
  for (int i = 0; i < nodes.GetCount(); ++i)
    texts.push_back(childPath.empty() ? nodes.GetItem(i).GetText() : GetNodeText(nodes.GetItem(i), childPath));
  return texts;
}

// A user field's path names its own value, so a condition on one user field
// never matches another user field's value.
NewField UserField(const std::string& name, const std::string& type) {
  NewField field;
  field.name = "Userfield " + name;
  const std::string value = "UserFieldValues/UserFieldValue[Name=" + XPathLiteral(name) + "]/Value";
  field.path = value;
  // Types not named below stay Text. A field "Review" of type "Start Date" becomes "Userfield
  // Review" of type Date, and its path ends in /Value/@INTVAL, so the attribute is read instead of
  // the displayed text.
  field.type = "Text";
  if (type == "Number" || type == "Integer") field.type = "Number";
  if (type == "List") field.type = "List";
  if (type == "Start Date" || type == "Finish Date") {
    field.path = value + "/@INTVAL";
    field.type = "Date";
  }
  field.filter = true;
  // Writes the Values element even when the definition lists no value; the caller fills in the
  // values afterwards.
  field.withValues = true;
  return field;
}

// Spaces and case do not matter, so " True " is true; an empty or missing text, "1" and "yes" are
// all false.
bool ReadBool(std::string_view text) { return EqualsNoCase(Trim(text), "true"); }

}  // namespace

std::filesystem::path ReportLookupFile(const std::filesystem::path& programFolder) {
  return programFolder / "RiskRegister" / "ReportLookup.xml";
}

std::vector<std::string> DistinctTexts(const CXmlNodeListWrapper& nodes) {
  std::vector<std::string> texts;
  std::unordered_set<std::string> seen;
  for (int i = 0; i < nodes.GetCount(); ++i) {
    std::string text = nodes.GetItem(i).GetText();
    if (text.empty()) continue;
    // The lower-case form is only the key, and the first spelling met is kept. The texts "North",
    // "NORTH", an empty one and "South" give "North", "South".
    if (seen.insert(MakeLower(text)).second) texts.push_back(std::move(text));
  }
  return texts;
}

bool BuildFieldCatalogue(CXmlDocumentWrapper& lookup, const CXmlNodeWrapper& registerRoot,
                         const std::filesystem::path& programFolder) {
  // Starts from a fresh document each time, so a repeated call does not add the register's fields
  // twice.
  lookup = CXmlDocumentWrapper();
  const std::filesystem::path file = ReportLookupFile(programFolder);
  if (!lookup.Load(file.string())) {
    std::cerr << file.string() << ": " << lookup.GetParseError().reason << "\n";
    return false;
  }
  const CXmlNodeWrapper root = lookup.GetRoot();
  CXmlNodeWrapper riskLevel = SelectNode(root, "Risk");
  CXmlNodeWrapper responseLevel = SelectNode(root, "ResponseAction");

  const CXmlNodeListWrapper impacts = SelectNodes(registerRoot, "RiskRegister/PID/ImpactDefinitions/ImpactDefinition");
  std::vector<std::string> impactNames;
  for (int i = 0; i < impacts.GetCount(); ++i) impactNames.push_back(impacts.GetItem(i).GetAttribute("Name"));
  // The register keeps an impact's level under Impacts/Impact by its name.
  const auto impactField = [](const std::string& label, const std::string& assessment, const std::string& name) {
    // An impact "Cost" with label and assessment "Pre-mitigation" gives the field "Pre-mitigation
    // Cost", with a path below Pre-mitigation/Impacts. It keeps filter and withValues false, so it
    // can be shown in a report but not offered as a filter.
    NewField field;
    field.name = label + " " + name;
    field.path = assessment + "/Impacts/Impact[@Name=" + XPathLiteral(name) + "]/Value";
    field.type = "QualLevel";
    return field;
  };
  for (const std::string& name : impactNames)
    InsertFieldBefore(lookup, riskLevel, "Pre-mitigation Score", impactField("Pre-mitigation", "Pre-mitigation", name));
  for (const std::string& name : impactNames)
    InsertFieldBefore(lookup, riskLevel, "Post-mitigation Score",
                      impactField("Post-mitigation", "Post-mitigation", name));
  // Response actions use the same label as the risks, but their path starts at AfterAction, so
  // label and assessment are passed separately.
  for (const std::string& name : impactNames)
    InsertFieldBefore(lookup, responseLevel, "Post-mitigation Score",
                      impactField("Post-mitigation", "AfterAction", name));

  const auto levelNames = [&](std::string_view type) {
    // XPathLiteral quotes the type name, so a quote character in a name cannot break the
    // expression.
    return TextsOf(SelectNodes(registerRoot, "RiskRegister/PID/LevelTypes/LevelType[@Name=" + XPathLiteral(type) +
                                                 "]/Levels/Level"),
                   "FullName");
  };
  AppendValues(lookup, SelectNode(root, "/ReportLookUp/Risk/Field[Name='Manageability']/Values"),
               levelNames("Manageability"));
  AppendValues(lookup, SelectNode(root, "/ReportLookUp/Risk/Field[Name='Proximity']/Values"), levelNames("Proximity"));

  const CXmlNodeListWrapper userFields = SelectNodes(registerRoot, "RiskRegister/UserFieldDefinitions/UserFieldDefinition");
  for (int i = 0; i < userFields.GetCount(); ++i) {
    const CXmlNodeWrapper definition = userFields.GetItem(i);
    NewField field = UserField(GetNodeText(definition, "Name"), GetNodeText(definition, "Type"));
    field.values = TextsOf(SelectNodes(definition, "ListValues/Value"), "");
    // User fields are added to the risk level only, in the order of their definitions, directly
    // before "Fallback".
    InsertFieldBefore(lookup, riskLevel, "Fallback", field);
  }

  // Owners, RBS texts and responsibilities are typed per risk or action and repeat across the
  // register, hence the distinct lists. The // step also finds them at deeper levels below a risk
  // or an action.
  AppendValues(lookup, SelectNode(root, "/ReportLookUp/Risk/Field[Name='Owner']/Values"),
               DistinctTexts(SelectNodes(registerRoot, "RiskRegister/Risks/Risk//Owner")));
  AppendValues(lookup, SelectNode(root, "/ReportLookUp/Risk/Field[Name='RBS']/Values"),
               DistinctTexts(SelectNodes(registerRoot, "RiskRegister/Risks/Risk//RBS")));
  AppendValues(lookup, SelectNode(responseLevel, "Field[Name='Responsibility']/Values"),
               DistinctTexts(SelectNodes(registerRoot, "RiskRegister/Risks/Risk/ResponseActions/ResponseAction//Responsibility")));
  return true;
}

LevelCatalogue ReadLevelCatalogue(const CXmlDocumentWrapper& lookup) {
  LevelCatalogue catalogue;
  const CXmlNodeWrapper root = lookup.GetRoot();
  catalogue.levels.m_strRootXPath = GetNodeText(root, "XPath");
  const CXmlNodeListWrapper items = SelectNodes(root, "SearchItems/SearchItem");
  if (!items.IsValid() || items.GetCount() == 0) {
    catalogue.problem = "The report lookup file lists no search level.";
    return catalogue;
  }
  for (int i = 0; i < items.GetCount(); ++i) {
    const std::string name = items.GetItem(i).GetText();
    // Each search item's text is the name of the element under the root that describes the level;
    // an item without such an element is skipped.
    const CXmlNodeWrapper element = SelectNode(root, name);
    if (!element.IsValid()) continue;
    const CXmlNodeListWrapper fields = SelectNodes(element, "Field");
    // Unlike a missing element, a level without fields stops the reading; the caller has to test
    // problem, since levels read earlier are still in the result.
    if (!fields.IsValid() || fields.GetCount() == 0) {
      catalogue.problem = "The report level '" + name + "' has no field.";
      return catalogue;
    }
    clsLevel level;
    level.m_bFilterLevel = ReadBool(GetNodeText(element, "Filter"));
    // Once all grids are given out, a further filter level stays in the catalogue as a plain
    // level, so its fields can still be chosen for the report.
    if (level.m_bFilterLevel && catalogue.filterGridCount == kFilterGridCount) {
      std::cerr << "The report level '" << name << "' gets no filter: the designer has five filter grids.\n";
      level.m_bFilterLevel = false;
    }
    // Numbers count filter levels only, starting at 1. With a plain level first and two filter
    // levels after it, those two get grids 1 and 2 although they stand second and third.
    if (level.m_bFilterLevel) level.m_nGrid = ++catalogue.filterGridCount;
    level.m_strXPath = GetNodeText(element, "XPath");
    level.m_strSearchLevelName = name;
    level.m_strParentNodeName = GetNodeText(element, "Parent");
    auto levelFields = std::make_shared<clsFields>();
    for (int f = 0; f < fields.GetCount(); ++f) {
      const CXmlNodeWrapper node = fields.GetItem(f);
      clsField field;
      field.m_strName = GetNodeText(node, "Name");
      field.m_strPath = GetNodeText(node, "Path");
      field.m_eType = FieldTypeFromText(GetNodeText(node, "Type"));
      field.m_bFilterLevel = ReadBool(GetNodeText(node, "Filter"));
      auto values = std::make_shared<clsValues>();
      const CXmlNodeListWrapper listed = SelectNodes(node, "Values/Value");
      for (int v = 0; v < listed.GetCount(); ++v) {
        const CXmlNodeWrapper valueNode = listed.GetItem(v);
        clsValue value;
        value.m_strValue = valueNode.GetText();
        // Min and Max are read only from a value that carries attributes; a plain text value keeps
        // the defaults of clsValue.
        if (valueNode.GetAttributeCount() > 0) {
          ReadDecimalNumber(valueNode.GetAttribute("Min"), value.m_dMin);
          ReadDecimalNumber(valueNode.GetAttribute("Max"), value.m_dMax);
        }
        values->Add(value);
      }
      levelFields->Add(field, values);
    }
    catalogue.levels.Add(level, levelFields);
  }
  // Reached when search items exist but not one of them named an element, which the check on the
  // item count cannot detect.
  if (catalogue.levels.Empty()) catalogue.problem = "No search level of the report lookup file names a level.";
  return catalogue;
}

}  // namespace quel
