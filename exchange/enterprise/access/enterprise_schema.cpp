#include "exchange/enterprise/access/enterprise_schema.h"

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

void CreateEnterpriseSchema(SqlConnection& connection) { connection.ExecuteScript(EnterpriseSchemaScript()); }

}  // namespace quel::enterprise
