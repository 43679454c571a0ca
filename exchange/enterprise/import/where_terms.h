#pragma once
// The OR lists of ids the import's where clauses are made of. Ids come
// from the stored settings and go into the clause unquoted, so only whole
// numbers are taken.
#include <string>
#include <string_view>

namespace quel::enterprise {

bool IsWholeNumberId(std::string_view text);

// Appends "<field> = <id> OR " for a whole-number id.
void AppendIdTerm(std::string& clause, std::string_view field, std::string_view id);
// The clause without its last "OR " (it ends in a blank); empty stays empty.
std::string EndIdTerms(std::string clause);

}  // namespace quel::enterprise
