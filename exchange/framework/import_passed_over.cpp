/*
 * Groups passed-over records by kind and turns each group into a line of text. Kinds are searched
 * linearly and appended when new, which keeps them in the order first met.
 */
#include "exchange/framework/import_passed_over.h"

#include <algorithm>
#include <utility>

#include "core/resource_strings.h"
#include "core/text_format.h"
#include "exchange/string_ids.h"

namespace quel {

void ImportPassedOver::Add(unsigned int kind, std::string row) {
  auto found = std::find_if(kinds_.begin(), kinds_.end(), [kind](const Kind& k) { return k.text == kind; });
  if (found == kinds_.end()) found = kinds_.insert(kinds_.end(), Kind{kind, {}});
  found->rows.Add(std::move(row));
  ++total_;
}

std::vector<std::string> ImportPassedOver::LogLines() const {
  std::vector<std::string> lines;
  lines.reserve(kinds_.size());
  // With rows a, b, c and d of one kind, the line gets the count 4 and "a; b; c; ...".
  for (const Kind& kind : kinds_)
    lines.push_back(Format(LoadResString(kStrPassedOverKind), kind.rows.Count(), LoadResString(kind.text), kind.rows.Text("; ")));
  return lines;
}

std::string ImportPassedOver::FirstKindText() const {
  return kinds_.empty() ? std::string() : LoadResString(kinds_.front().text);
}

}  // namespace quel
