#include "risk/correlation/correlation_map_text.h"

#include <vector>

#include "core/dates/number_conversion.h"
#include "risk/risk.h"

namespace quel {

std::string GetCorrelationMapText(const CRisk& risk) {
  std::string text;
  for (const auto& [key, coefficient] : risk.m_mapCorrelations) {
    if (!text.empty()) text += '#';
    text += key;
    text += '#';
    text += FormatDouble(coefficient);
  }
  return text;
}

void SetCorrelationMapText(CRisk& risk, std::string_view text) {
  risk.m_mapCorrelations.clear();
  if (text.empty()) return;
  std::vector<std::string_view> fields;
  for (std::size_t start = 0;;) {
    const std::size_t hash = text.find('#', start);
    fields.push_back(text.substr(start, hash == std::string_view::npos ? std::string_view::npos : hash - start));
    if (hash == std::string_view::npos) break;
    start = hash + 1;
  }
  for (std::size_t k = 0; k + 1 < fields.size(); k += 2)
    risk.m_mapCorrelations.Set(std::string(fields[k]), ParseDoublePrefix(fields[k + 1]));
}

}  // namespace quel
