#pragma once
// The catalogue of the database's user field types of one subject area
// (UDFTYPE rows of a table name), in the order of their ids.
#include <stdexcept>
#include <string>
#include <vector>

#include "exchange/enterprise/access/sql_connection.h"

namespace quel::enterprise {

struct UserFieldType {
  std::string objectId;   // udf_type_id
  std::string dataType;   // logical_data_type as XER writes it (FT_TEXT, FT_MONEY, ...)
  std::string title;      // udf_type_label
  std::string fieldName;  // udf_type_name
};

// A type without a label; the text names the type.
class UserFieldTitleMissing : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// `table` "TASK" (activities) or "PROJECT". Throws MissingDataError when
// the database lacks the table or a column, UserFieldTitleMissing, SqlError.
std::vector<UserFieldType> ListUserFieldTypes(SqlConnection& connection, std::string_view table);

}  // namespace quel::enterprise
