/*
 * Defines the register's own fields and stores risk values in the form their type calls for. A
 * CUserField goes to XML through WriteXml and comes back through the element constructor, with its
 * type held as a string-table name instead of a number. A CRiskUserField only points at its
 * definition, which must therefore outlive it; changing the definition's type affects the next
 * SetValueFromText, not the text already stored.
 */
#include "register/user_field.h"

#include <cctype>
#include <string>

#include "core/dates/number_conversion.h"
#include "core/guid.h"
#include "core/resource_strings.h"
#include "core/string_ids.h"
#include "document/brenmo_doc.h"
#include "platform/xml/xml_node_list_wrapper.h"
#include "platform/xml/xml_node_wrapper.h"
#include "register/string_ids.h"

namespace quel {

namespace {

// Indexed by the UserFieldType code, so the order must follow the enum: code 5 picks
// kStrUserFieldCode.
constexpr unsigned int kUserFieldTypeNames[] = {kStrUserFieldText,      kStrUserFieldInteger,    kStrUserFieldNumber,
                                                kStrUserFieldStartDate, kStrUserFieldFinishDate, kStrUserFieldCode,
                                                kStrUserFieldCost};
constexpr int kUserFieldTypeCount = 7;

bool SameTextIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    // The casts keep bytes above 127 from reaching tolower as negative numbers, for which its
    // behaviour is undefined.
    if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) return false;
  }
  return true;
}

}  // namespace

CUserField::CUserField() : ID(NewGuidText()) {}

CUserField::CUserField(std::string_view name) : ID(NewGuidText()), Name(name) {}

CUserField::CUserField(const CXmlNodeWrapper& element) : ID(NewGuidText()) {
  // The GUID just made is the fallback for a missing "ID".
  ID = element.GetChildText("ID", ID);
  Name = element.GetChildText("Name");
  SetTypeFromText(element.GetChildText("Type"));
  // A type text that matched no name has left the type at text, so its list values are not read.
  if (Type != kUserFieldCodeType) return;
  const CXmlNodeListWrapper values = element.SelectNodes("ListValues/Value");
  for (int i = 0; i < values.GetCount(); ++i) ListValues.push_back(values.GetItem(i).GetText());
}

CUserField& CUserField::operator=(const CUserField& other) {
  if (&other == this) return *this;
  ID = other.ID;
  Name = other.Name;
  Type = other.Type;
  // Emptied first: appending would repeat a code list on every assignment.
  ListValues = other.ListValues;
  return *this;
}

void CUserField::WriteXml(CXmlNodeWrapper& element) const {
  element.SetAttribute("ID", ID);
  element.SetChildText("ID", ID);
  element.SetChildText("Name", Name);
  CXmlNodeWrapper type = element.SetChildText("Type", GetTypeText());
  if (Type != kUserFieldCodeType) return;
  // "Type" is already in place, so the list goes in front of it to give the order ID, Name,
  // ListValues, Type.
  CXmlNodeWrapper values = element.InsertElementBefore(type, "ListValues");
  for (const std::string& value : ListValues) values.SetChildText("Value", value);
}

std::string CUserField::TypeToText(int type) {
  // Codes outside 0 to 6, such as -1 or 7, give the kStrUnknown text instead of reading past the
  // array.
  return LoadResString(type >= 0 && type < kUserFieldTypeCount ? kUserFieldTypeNames[type] : kStrUnknown);
}

void CUserField::SetTypeFromText(std::string_view text) {
  for (int type = 0; type < kUserFieldTypeCount; ++type) {
    if (SameTextIgnoringCase(text, LoadResString(kUserFieldTypeNames[type]))) {
      Type = type;
      return;
    }
  }
}

bool CRiskUserField::SetValueFromText(std::string_view text, const CBrenmoDoc& document) {
  // Without a definition the switch gets -1 and the default branch empties the value.
  switch (definition_ ? definition_->Type : -1) {
    case kUserFieldTextType:
    case kUserFieldCodeType:
      value_ = std::string(text);
      break;
    case kUserFieldIntegerType:
      value_ = std::to_string(ParseIntegerPrefix(text));
      break;
    case kUserFieldNumberType:
    case kUserFieldCostType:
      value_ = document.FormatDecimalTrimmed(document.ParseNumber(text, true));
      break;
    case kUserFieldStartDateType:
    case kUserFieldFinishDateType: {
      const bool finish = definition_->Type == kUserFieldFinishDateType;
      int date = 0;
      // Empty text is not parsed at all. The finish flag goes to both calls, so a date is written
      // by the same rule it was read with.
      value_ = !text.empty() && document.ParseDate(text, date, finish) ? document.FormatDate(date, finish) : "";
      break;
    }
    default:
      value_.clear();
      break;
  }
  return true;
}

}  // namespace quel
