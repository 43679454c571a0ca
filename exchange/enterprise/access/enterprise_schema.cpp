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

void CreateEnterpriseSchema(SqlConnection& connection) {
  connection.ExecuteScript(EnterpriseSchemaScript());
  // Databases made before portfolios had a type and a user gain the columns.
  const std::vector<std::string> columns = connection.Columns("PORTFOLIO");
  for (const char* column : {"pfolio_type", "user_id"})
    if (std::find(columns.begin(), columns.end(), column) == columns.end())
      connection.Execute(std::string("ALTER TABLE PORTFOLIO ADD COLUMN ") + column + " TEXT");
}

}  // namespace quel::enterprise
