#include "exchange/enterprise/access/enterprise_schema.h"

#include <algorithm>
#include <string>

namespace quel::enterprise {

// Generated from schema.sql by the build.
extern const char kEnterpriseSchemaText[];

std::string_view EnterpriseSchemaScript() { return kEnterpriseSchemaText; }

const std::vector<std::string_view>& EnterpriseTables() {
  static const std::vector<std::string_view> tables = [] {
    std::vector<std::string_view> names;
    const std::string_view script = EnterpriseSchemaScript();
    constexpr std::string_view kLead = "CREATE TABLE IF NOT EXISTS ";
    for (std::size_t at = script.find(kLead); at != std::string_view::npos; at = script.find(kLead, at)) {
      at += kLead.size();
      const std::size_t end = script.find_first_of(" (", at);
      names.push_back(script.substr(at, end - at));
    }
    return names;
  }();
  return tables;
}

namespace {

// PostgreSQL's stored_number. Short texts without a three-digit exponent
// cannot overflow and are cast at once; the rest in a block that turns an
// overflow into NULL (such a block costs a subtransaction each time, too
// much for every cost row of an export).
constexpr std::string_view kPostgresStoredNumber = R"sql(
CREATE FUNCTION stored_number(value TEXT) RETURNS DOUBLE PRECISION
LANGUAGE plpgsql IMMUTABLE STRICT PARALLEL SAFE AS $body$
DECLARE
  trimmed TEXT := btrim(value, E' \t\r\n');
  parsed DOUBLE PRECISION;
BEGIN
  IF trimmed !~ '^[+]?-?([0-9]+[.]?[0-9]*|[.][0-9]+)([eE][+-]?[0-9]+)?$' THEN
    RETURN NULL;
  END IF;
  trimmed := ltrim(trimmed, '+');
  IF length(trimmed) <= 24 AND trimmed !~ '[eE][+-]?[0-9]{3}' THEN
    RETURN CAST(trimmed AS DOUBLE PRECISION);
  END IF;
  BEGIN
    parsed := CAST(trimmed AS DOUBLE PRECISION);
  EXCEPTION WHEN numeric_value_out_of_range THEN
    RETURN NULL;
  END;
  RETURN parsed;
END
$body$;
)sql";

// SQLite connections register the function themselves; a PostgreSQL
// database keeps it, made once by whoever creates the schema (replacing it
// would need its owner).
void CreateStoredNumberFunction(SqlConnection& connection) {
  if (connection.Engine() != SqlEngine::kPostgreSql) return;
  const auto present = connection.QueryValue("SELECT to_regprocedure('stored_number(text)') IS NOT NULL");
  if (present && *present == "t") return;
  connection.ExecuteScript(kPostgresStoredNumber);
}

}  // namespace

void CreateEnterpriseSchema(SqlConnection& connection) {
  connection.ExecuteScript(EnterpriseSchemaScript());
  CreateStoredNumberFunction(connection);
  // Databases made before portfolios had a type and a user gain the columns.
  const std::vector<std::string> columns = connection.Columns("PORTFOLIO");
  for (const char* column : {"pfolio_type", "user_id"})
    if (std::find(columns.begin(), columns.end(), column) == columns.end())
      connection.Execute(std::string("ALTER TABLE PORTFOLIO ADD COLUMN ") + column + " TEXT");
}

}  // namespace quel::enterprise
