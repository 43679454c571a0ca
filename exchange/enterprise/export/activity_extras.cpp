/*
 * Splits requested activity field names into mapped fields and extra children of the export. Each
 * name is tried as a mapped field, then as a code value name, then as a user field in the
 * database, and the first match wins. The two name builders produce the spellings that the sorting
 * reads back.
 */
#include "exchange/enterprise/export/activity_extras.h"

#include <algorithm>
#include <cctype>
#include <optional>

#include "exchange/enterprise/export/business_objects.h"

namespace quel::enterprise {
namespace {

constexpr std::string_view kCodeValueStem = "CodeValue";
constexpr std::string_view kCodeValueObjectIdStem = "CodeValueObjectId";

// The code type id of a name `stem` + digits; none for any other name.
std::optional<std::string> CodeTypeOfName(std::string_view name, std::string_view stem) {
  // The bare stem must fail here, because all_of accepts an empty digit string.
  if (name.size() <= stem.size() || name.substr(0, stem.size()) != stem) return std::nullopt;
  const std::string_view digits = name.substr(stem.size());
  if (!std::all_of(digits.begin(), digits.end(), [](char c) { return std::isdigit(static_cast<unsigned char>(c)); }))
    return std::nullopt;
  return IdOfText(digits);
}

void AddChild(AdditionalFields& sorted, ExtraChild child) {
  // The first request fixes a child's place: "CodeValue12" after "CodeValueObjectId12" adds
  // nothing.
  if (std::find(sorted.children.begin(), sorted.children.end(), child) == sorted.children.end())
    sorted.children.push_back(std::move(child));
}

}  // namespace

std::string CodeValueFieldName(std::string_view codeTypeId) {
  return std::string(kCodeValueStem) + IdOfText(codeTypeId);
}

std::string CodeValueObjectIdFieldName(std::string_view codeTypeId) {
  return std::string(kCodeValueObjectIdStem) + IdOfText(codeTypeId);
}

AdditionalFields SortAdditionalFields(SqlConnection& connection, const std::vector<std::string>& names) {
  AdditionalFields sorted;
  const ObjectMapping& activity = MappingOf(BusinessObject::kActivity);
  // Unset until a name gets as far as the user field step, so the columns are read at most once
  // per call.
  std::optional<bool> hasUserFields;
  for (const std::string& name : names) {
    if (activity.Find(name) != nullptr) {
      sorted.fields.push_back(name);
      continue;
    }
    std::optional<std::string> codeType = CodeTypeOfName(name, kCodeValueObjectIdStem);
    if (!codeType) codeType = CodeTypeOfName(name, kCodeValueStem);
    if (codeType) {
      AddChild(sorted, {ExtraChild::Kind::kCode, *codeType});
      continue;
    }
    if (!hasUserFields) {
      const std::vector<std::string> columns = connection.Columns("UDFTYPE");
      hasUserFields = std::find(columns.begin(), columns.end(), "udf_type_name") != columns.end();
    }
    // Without that column the query below would fail, so the name is dropped instead.
    if (!*hasUserFields) continue;
    // Ordering by length first puts id "9" before "10" when types share a name.
    const auto type = connection.QueryValue(
        "SELECT udf_type_id FROM UDFTYPE WHERE table_name = 'TASK' AND udf_type_name = $1 ORDER BY "
        "length(udf_type_id), udf_type_id LIMIT 1",
        {name});
    if (type && *type) AddChild(sorted, {ExtraChild::Kind::kUdf, IdOfText(**type)});
  }
  return sorted;
}

}  // namespace quel::enterprise
