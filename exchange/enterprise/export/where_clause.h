#pragma once
// The filters callers hand the exports, in the forms they write them:
//   Field = 'text'   Field = 12   Field IS NULL   Field IS NOT NULL
// joined by AND and OR, in parentheses as wanted, keywords in any case.
// Fields are the object's mapped elements; every literal becomes a bound
// parameter. Anything else is refused: no SQL is ever built from the text.
#include <stdexcept>
#include <string>
#include <string_view>

#include "exchange/enterprise/access/sql_connection.h"
#include "exchange/enterprise/export/business_objects.h"

namespace quel::enterprise {

class FilterError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

struct WhereSql {
  // SQL of our own (mapped columns, operators, $n); empty for an empty clause.
  std::string sql;
  // The literals, numbered from the first parameter asked for.
  SqlParams params;
};

// Throws FilterError ("unsupported filter: ...") for any other form.
WhereSql ParseWhereClause(std::string_view clause, const ObjectMapping& mapping, int firstParameter);

}  // namespace quel::enterprise
