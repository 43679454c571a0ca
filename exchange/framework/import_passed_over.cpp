#include "exchange/framework/import_passed_over.h"

#include <algorithm>
#include <utility>

#include "core/resource_strings.h"
#include "core/text_format.h"
#include "exchange/string_ids.h"

namespace quel {

void ImportPassedOver::Add(unsigned int kind, std::string row) {
  auto found = std::find_if(kinds_.begin(), kinds_.end(), [kind](const Kind& k) { return k.text == kind; });
  if (found == kinds_.end()) found = kinds_.insert(kinds_.end(), Kind{kind, 0, {}});
  ++found->count;
  ++total_;
  if (found->rows.size() < kNamedRows) found->rows.push_back(std::move(row));
}

std::vector<std::string> ImportPassedOver::LogLines() const {
  std::vector<std::string> lines;
  lines.reserve(kinds_.size());
  for (const Kind& kind : kinds_) {
    std::string rows;
    for (const std::string& row : kind.rows) {
      if (!rows.empty()) rows += "; ";
      rows += row;
    }
    if (static_cast<std::size_t>(kind.count) > kind.rows.size()) rows += "; ...";
    lines.push_back(Format(LoadResString(kStrPassedOverKind), kind.count, LoadResString(kind.text), rows));
  }
  return lines;
}

std::string ImportPassedOver::FirstKindText() const {
  return kinds_.empty() ? std::string() : LoadResString(kinds_.front().text);
}

}  // namespace quel
