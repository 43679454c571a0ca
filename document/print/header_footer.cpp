#include "document/print/header_footer.h"

#include <cstddef>

#include "core/dates/number_conversion.h"
#include "core/text/tokens.h"
#include "platform/value_archive.h"

namespace quel {

namespace {

constexpr std::string_view kSectionName = "HeaderOrFooter";

bool CountInRange(std::int32_t count) { return count >= 0 && count <= CHeaderFooter::kMaxGridLines; }

std::string JoinWeights(const std::vector<int>& weights) {
  std::string text;
  for (std::size_t i = 0; i < weights.size(); ++i) {
    if (i > 0) text += '#';
    text += std::to_string(weights[i]);
  }
  return text;
}

// A list that a printout could not divide the block by: too few weights, a
// negative one, or nothing to share out.
bool WeightsNeedMending(const std::string& text, int count) {
  if (count <= 0) return false;
  StringArray tokens;
  SplitTokens(tokens, text, U'#');
  if (static_cast<int>(tokens.size()) < count) return true;
  long long total = 0;
  for (int i = 0; i < count; ++i) {
    const int weight = ParseIntPrefix(tokens[static_cast<std::size_t>(i)]);
    if (weight < 0) return true;
    total += weight;
  }
  return total <= 0;
}

}  // namespace

std::vector<int> ReadGridWeights(const std::string& text, int count) {
  std::vector<int> weights;
  if (count <= 0) return weights;
  StringArray tokens;
  SplitTokens(tokens, text, U'#');
  long long total = 0;
  for (int i = 0; i < count; ++i) {
    const std::size_t at = static_cast<std::size_t>(i);
    int weight = at < tokens.size() ? ParseIntPrefix(tokens[at]) : 1;
    if (weight < 0) weight = 0;
    weights.push_back(weight);
    total += weight;
  }
  if (total <= 0) weights.assign(weights.size(), 1);
  return weights;
}

void CHeaderFooterCell::Serialize(CValueArchive& archive) {
  archive.BeginSection(kSectionName);
  archive.SectionDWord(borderLeft);
  archive.SectionDWord(borderRight);
  archive.SectionDWord(borderTop);
  archive.SectionDWord(borderBottom);
  archive.SectionInt(contentKind);
  archive.SectionString(content);
  archive.SectionInt(mergeRow);
  archive.SectionInt(mergeColumn);
  archive.EndSection();
}

CHeaderFooterCell& CHeaderFooter::Cell(int row, int column) {
  return cells.at(static_cast<std::size_t>(row * columnCount + column));
}

const CHeaderFooterCell& CHeaderFooter::Cell(int row, int column) const {
  return cells.at(static_cast<std::size_t>(row * columnCount + column));
}

void CHeaderFooter::Serialize(CValueArchive& archive) {
  archive.BeginSection(kSectionName);
  archive.SectionInt(blockHeight);
  archive.SectionInt(columnCount);
  archive.SectionInt(rowCount);
  archive.SectionInt(showOn);
  archive.SectionString(columnWidths);
  archive.SectionString(rowHeights);
  archive.EndSection();

  if (archive.IsStoring()) {
    for (CHeaderFooterCell& cell : cells) cell.Serialize(archive);
    return;
  }
  cells.clear();
  if (!CountInRange(rowCount) || !CountInRange(columnCount)) {
    // Damaged counts: the cells that follow cannot be told apart from what
    // comes after them, so none is read; the next check marker reports the
    // stream if cells were there.
    rowCount = 0;
    columnCount = 0;
  }
  const std::size_t count = static_cast<std::size_t>(rowCount) * static_cast<std::size_t>(columnCount);
  cells.reserve(count);
  for (std::size_t i = 0; i < count; ++i) {
    CHeaderFooterCell cell;
    cell.Serialize(archive);
    cells.push_back(std::move(cell));
  }
  MendAfterLoad();
}

void CHeaderFooter::MendAfterLoad() {
  for (int row = 0; row < rowCount; ++row) {
    for (int column = 0; column < columnCount; ++column) {
      CHeaderFooterCell& cell = Cell(row, column);
      const bool pointsUpLeftInside =
          cell.mergeRow >= 0 && cell.mergeRow <= row && cell.mergeColumn >= 0 && cell.mergeColumn <= column;
      if (!pointsUpLeftInside) {
        cell.mergeRow = -1;
        cell.mergeColumn = -1;
      }
    }
  }
  if (WeightsNeedMending(columnWidths, columnCount)) columnWidths = JoinWeights(ReadGridWeights(columnWidths, columnCount));
  if (WeightsNeedMending(rowHeights, rowCount)) rowHeights = JoinWeights(ReadGridWeights(rowHeights, rowCount));
}

}  // namespace quel
