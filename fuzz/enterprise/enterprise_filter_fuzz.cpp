// The filters scripts hand the bridge's exports: any text is either refused
// or becomes SQL made only of our own pieces (mapped columns, AND, OR,
// parentheses, IS [NOT] NULL, "= $n"), with every literal a parameter.
#include <string>
#include <vector>

#include "exchange/enterprise/export/business_objects.h"
#include "exchange/enterprise/export/where_clause.h"
#include "fuzz/fuzz_targets.h"

namespace quel {
namespace {

using enterprise::BusinessObject;

// True when `sql` is built from the mapping's column texts and the
// parser's own tokens alone.
bool OnlyOurPieces(std::string_view sql, const enterprise::ObjectMapping& mapping, std::size_t parameters) {
  std::vector<std::string> pieces = {"(", ")", " OR ", " AND ", " IS NOT NULL", " IS NULL", "1 = 0"};
  for (std::size_t n = 1; n <= parameters; ++n) pieces.push_back(" = $" + std::to_string(n));
  for (const auto& field : mapping.fields) pieces.emplace_back(field.sql);
  std::size_t at = 0;
  while (at < sql.size()) {
    std::size_t longest = 0;
    for (const std::string& piece : pieces)
      if (piece.size() > longest && sql.substr(at, piece.size()) == piece) longest = piece.size();
    if (longest == 0) return false;
    at += longest;
  }
  return true;
}

}  // namespace

void FuzzEnterpriseFilter(std::span<const std::uint8_t> input) {
  const std::string text(input.begin(), input.end());
  for (BusinessObject kind : {BusinessObject::kProject, BusinessObject::kActivity}) {
    const auto& mapping = enterprise::MappingOf(kind);
    try {
      const enterprise::WhereSql result = enterprise::ParseWhereClause(text, mapping, 1);
      if (!OnlyOurPieces(result.sql, mapping, result.params.size()))
        FuzzFailure("a filter put text of its own into the statement");
    } catch (const enterprise::FilterError&) {
      // Refused: nothing runs.
    }
  }
}

std::vector<std::string> EnterpriseFilterSeeds() {
  return {"",
          "ObjectId = '101' OR ObjectId = '102' ",
          "Id = 'O''Brien; DROP TABLE TASK;--' AND (Name IS NOT NULL OR Type = 3)",
          "((Type = 0)) and objectid is null",
          "ObjectId = '1' OR 1=1",
          "PrimaryConstraintType = 8 OR Name = 'A\xC3\xA9\xE2\x82\xAC'"};
}

}  // namespace quel
