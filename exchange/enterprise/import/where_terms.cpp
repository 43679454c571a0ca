/*
 * Builds an OR list term by term, then cuts the last joining word off.
 */
#include "exchange/enterprise/import/where_terms.h"

namespace quel::enterprise {

bool IsWholeNumberId(std::string_view text) {
  if (text.empty() || text.size() > 10) return false;
  for (char c : text)
    if (c < '0' || c > '9') return false;
  return true;
}

void AppendIdTerm(std::string& clause, std::string_view field, std::string_view id) {
  if (!IsWholeNumberId(id)) return;
  clause.append(field).append(" = ").append(id).append(" OR ");
}

std::string EndIdTerms(std::string clause) {
  // Three characters go: "a = 5 OR " becomes "a = 5 ".
  if (clause.size() >= 3) clause.resize(clause.size() - 3);
  return clause;
}

}  // namespace quel::enterprise
