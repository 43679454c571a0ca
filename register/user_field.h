#pragma once
// The register's own fields of every risk: a definition (`CUserField`: an
// identifier, a name, a type and, for a code field, its values) and one
// risk's value of one field (`CRiskUserField`), held as the plan shows it.
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace quel {

class CBrenmoDoc;
class CXmlNodeWrapper;

// Codes of the field types; the type names of the string table are also
// their stored form.
enum UserFieldType : int {
  kUserFieldTextType = 0,
  kUserFieldIntegerType = 1,
  kUserFieldNumberType = 2,
  kUserFieldStartDateType = 3,
  kUserFieldFinishDateType = 4,
  kUserFieldCodeType = 5,
  kUserFieldCostType = 6,
};

class CUserField {
 public:
  // A new definition: a fresh GUID, type text.
  CUserField();
  explicit CUserField(std::string_view name);
  // Reads a "UserFieldDefinition" element; without "ID" it gets a fresh GUID.
  explicit CUserField(const CXmlNodeWrapper& element);
  CUserField(const CUserField&) = default;
  // Replaces every field, the list values too.
  CUserField& operator=(const CUserField& other);
  virtual ~CUserField() = default;

  // Fills the element the caller made: attribute `ID`, then "ID", "Name",
  // "ListValues" (code fields only) and "Type".
  void WriteXml(CXmlNodeWrapper& element) const;
  static std::string TypeToText(int type);
  std::string GetTypeText() const { return TypeToText(Type); }
  // The type whose name equals the text without regard to case; an
  // unmatched text leaves the type.
  void SetTypeFromText(std::string_view text);

  std::string ID;
  std::string Name;
  int Type = kUserFieldTextType;
  std::vector<std::string> ListValues;
};

class CRiskUserField {
 public:
  CRiskUserField(const CUserField* definition, std::string value) : definition_(definition), value_(std::move(value)) {}
  virtual ~CRiskUserField() = default;

  const CUserField* GetUserField() const { return definition_; }
  const std::string& GetValueText() const { return value_; }
  // Stores the text in the plan's form for the field's type: integers by
  // their leading digits, numbers and costs as trimmed decimals, dates as
  // the plan writes them (empty when unreadable); text and code values as
  // they stand. Always true.
  bool SetValueFromText(std::string_view text, const CBrenmoDoc& document);

 private:
  const CUserField* definition_ = nullptr;
  std::string value_;
};

}  // namespace quel
