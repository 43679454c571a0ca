/*
 * Lists the user field types of one table name in id order, and refuses the whole list when a type
 * has no title.
 */
#include "exchange/enterprise/export/user_field_types.h"

#include <optional>

#include "exchange/enterprise/export/business_object_export.h"

namespace quel::enterprise {

std::vector<UserFieldType> ListUserFieldTypes(SqlConnection& connection, std::string_view table) {
  CheckColumnsPresent(connection,
                      "UDFTYPE.udf_type_id,UDFTYPE.table_name,UDFTYPE.udf_type_name,UDFTYPE.udf_type_label,"
                      "UDFTYPE.logical_data_type");
  std::vector<UserFieldType> types;
  std::optional<std::string> untitled;
  connection.Query(
      "SELECT udf_type_id, logical_data_type, udf_type_label, udf_type_name FROM UDFTYPE WHERE table_name = $1 "
      "ORDER BY length(udf_type_id), udf_type_id",
      {std::string(table)}, [&](const SqlRow& row) {
        // Only a null label counts as untitled; an empty one passes. The first such id is kept for
        // the message.
        if (!row[2] && !untitled) untitled = row[0].value_or("");
        types.push_back({row[0].value_or(""), row[1].value_or(""), row[2].value_or(""), row[3].value_or("")});
      });
  // Thrown after the query has ended, so the exception does not pass through its row callback.
  if (untitled)
    throw UserFieldTitleMissing("The user field type " + *untitled + " has no title (UDFTYPE.udf_type_label).");
  return types;
}

}  // namespace quel::enterprise
