#pragma once
// Custom fields in a Project XML file. A record's value is an
// ExtendedAttribute child (FieldID = the field constant, Value); the
// project's definitions are ExtendedAttributes/ExtendedAttribute with the
// field's name, its Alias, Formula and ValueList.
#include <optional>
#include <string>
#include <string_view>

#include "exchange/msproject/facade/msp_project_file.h"
#include "exchange/msproject/facade/msp_task_fields.h"

namespace quel {

// The record's value of the field; none when it has none.
std::optional<std::string> MspFieldValue(const XmlElement& record, std::int32_t constant);
// Sets the value, adding it at its schema place when the record has none.
void SetMspFieldValue(XmlElement& record, std::int32_t constant, std::string_view value);
// Removes the value; false when there was none.
bool RemoveMspFieldValue(XmlElement& record, std::int32_t constant);

class MspCustomFields {
 public:
  explicit MspCustomFields(MspProjectFile& file) : file_(file) {}

  void Rename(const MspTaskField& field, std::string_view alias);
  void SetFormula(const MspTaskField& field, std::string_view formula);
  void AddListValue(const MspTaskField& field, std::string_view value, std::string_view description);
  // The list item at `index` (from 1): its value or description; false when
  // there is none.
  bool ListItem(const MspTaskField& field, long index, bool description, std::string& text) const;
  // The alias the field was given; empty when none.
  std::string Alias(const MspTaskField& field) const;

 private:
  XmlElement& Definition(const MspTaskField& field);
  const XmlElement* FindDefinition(const MspTaskField& field) const;

  MspProjectFile& file_;
};

}  // namespace quel
