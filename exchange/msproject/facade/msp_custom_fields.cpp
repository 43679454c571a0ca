/*
 * Reads and writes custom field values on a record, and the project-wide definitions that give
 * such a field its alias, formula and value list. Values and definitions are both
 * ExtendedAttribute elements keyed by FieldID, so one test finds either. The readers return
 * nothing, false or an empty text where a definition is absent, while the setters create it on
 * first use.
 */
#include "exchange/msproject/facade/msp_custom_fields.h"

namespace quel {
namespace {

// FieldID is matched as text against the plain decimal form of the constant, so other spellings of
// the same number do not match.
bool IsValueOf(const XmlElement& element, const std::string& constant) {
  return element.name == "ExtendedAttribute" && ChildText(element, "FieldID") == constant;
}

}  // namespace

std::optional<std::string> MspFieldValue(const XmlElement& record, std::int32_t constant) {
  const std::string id = std::to_string(constant);
  for (const XmlElement& child : record.children)
    if (IsValueOf(child, id)) return std::string(ChildText(child, "Value"));
  return std::nullopt;
}

// An existing value is changed in place, which keeps its position and its other children.
void SetMspFieldValue(XmlElement& record, std::int32_t constant, std::string_view value) {
  const std::string id = std::to_string(constant);
  for (XmlElement& child : record.children) {
    if (!IsValueOf(child, id)) continue;
    SetChildText(child, "Value", value);
    return;
  }
  XmlElement& added = InsertChildInOrder(record, "ExtendedAttribute");
  added.AppendChild("FieldID", id);
  added.AppendChild("Value", std::string(value));
}

bool RemoveMspFieldValue(XmlElement& record, std::int32_t constant) {
  const std::string id = std::to_string(constant);
  for (auto it = record.children.begin(); it != record.children.end(); ++it) {
    if (!IsValueOf(*it, id)) continue;
    // Erasing invalidates the iterator, so the loop must end here; a second value of the same
    // field would stay.
    record.children.erase(it);
    return true;
  }
  return false;
}

const XmlElement* MspCustomFields::FindDefinition(const MspTaskField& field) const {
  const XmlElement* definitions = file_.Collection("ExtendedAttributes");
  if (!definitions) return nullptr;
  const std::string id = std::to_string(field.constant);
  for (const XmlElement& definition : definitions->children)
    if (IsValueOf(definition, id)) return &definition;
  return nullptr;
}

XmlElement& MspCustomFields::Definition(const MspTaskField& field) {
  // The const comes from FindDefinition alone; file_ is a non-const reference, so casting it away
  // is allowed.
  if (const XmlElement* found = FindDefinition(field)) return const_cast<XmlElement&>(*found);
  XmlElement& definition = file_.Collection("ExtendedAttributes", true)->AppendChild("ExtendedAttribute");
  definition.AppendChild("FieldID", std::to_string(field.constant));
  definition.AppendChild("FieldName", std::string(field.name));
  return definition;
}

void MspCustomFields::Rename(const MspTaskField& field, std::string_view alias) {
  SetChildText(Definition(field), "Alias", alias);
}

void MspCustomFields::SetFormula(const MspTaskField& field, std::string_view formula) {
  SetChildText(Definition(field), "Formula", formula);
}

void MspCustomFields::AddListValue(const MspTaskField& field, std::string_view value, std::string_view description) {
  XmlElement& definition = Definition(field);
  XmlElement* list = definition.FindChild("ValueList");
  if (!list) list = &InsertChildInOrder(definition, "ValueList");
  XmlElement& item = list->AppendChild("Value");
  // The size is read after the item was appended, so the first item gets ID 1 and the third gets
  // 3.
  item.AppendChild("ID", std::to_string(list->children.size()));
  item.AppendChild("Value", std::string(value));
  item.AppendChild("Description", std::string(description));
}

bool MspCustomFields::ListItem(const MspTaskField& field, long index, bool description, std::string& text) const {
  const XmlElement* definition = FindDefinition(field);
  const XmlElement* list = definition ? definition->FindChild("ValueList") : nullptr;
  // The range is checked before the cast and the subtraction, so 0 or a negative index cannot wrap
  // to a huge one. On false, `text` is left unchanged.
  if (!list || index < 1 || static_cast<std::size_t>(index) > list->children.size()) return false;
  text = std::string(ChildText(list->children[static_cast<std::size_t>(index - 1)], description ? "Description" : "Value"));
  return true;
}

std::string MspCustomFields::Alias(const MspTaskField& field) const {
  const XmlElement* definition = FindDefinition(field);
  return definition ? std::string(ChildText(*definition, "Alias")) : std::string();
}

}  // namespace quel
