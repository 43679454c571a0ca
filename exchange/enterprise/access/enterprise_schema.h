#pragma once
// The enterprise tables (schema.sql beside this file, built into the
// program) and their creation.
#include <string_view>
#include <vector>

#include "exchange/enterprise/access/sql_connection.h"

namespace quel::enterprise {

// The text of schema.sql.
std::string_view EnterpriseSchemaScript();
// The tables schema.sql creates, upper case, in its order.
const std::vector<std::string_view>& EnterpriseTables();
// Creates every table the database lacks (tables present stay as they are).
void CreateEnterpriseSchema(SqlConnection& connection);

}  // namespace quel::enterprise
