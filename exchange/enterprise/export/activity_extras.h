#pragma once
// The additional fields a caller asks of an activity export: a mapped
// activity field is one more field; the name the bridge gives for a code
// type's value (CodeValueObjectIdFieldName, CodeValueFieldName) asks for
// that code type's "Code" child; an activity user field's name
// (UDFTYPE.udf_type_name) for its "UDF" child. Other names add nothing.
#include <string>
#include <vector>

#include "exchange/enterprise/access/sql_connection.h"
#include "exchange/enterprise/export/business_object_export.h"

namespace quel::enterprise {

// The activity field names of a code type's value and of its object id,
// the type's id read by the strtol rule ("CodeValue12", "CodeValueObjectId12").
std::string CodeValueFieldName(std::string_view codeTypeId);
std::string CodeValueObjectIdFieldName(std::string_view codeTypeId);

struct AdditionalFields {
  std::vector<std::string> fields;
  std::vector<ExtraChild> children;
};

// Sorts the names out in their order; a code type or user field asked for
// twice gives one child.
AdditionalFields SortAdditionalFields(SqlConnection& connection, const std::vector<std::string>& names);

}  // namespace quel::enterprise
