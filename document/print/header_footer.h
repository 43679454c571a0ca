#pragma once
// The header and footer blocks of a page setup: a small grid of cells (text,
// picture or legend) printed above or below the body of every page, or of the
// first or last one.
#include <cstdint>
#include <string>
#include <vector>

namespace quel {

class CValueArchive;

struct CHeaderFooterCell {
  static constexpr std::int32_t kText = 1;
  static constexpr std::int32_t kPicture = 2;
  static constexpr std::int32_t kLegend = 3;

  // Text (rich text with tokens), picture (BMP bytes as hexadecimal text) or
  // legend settings; any other kind draws nothing.
  std::int32_t contentKind = kText;
  std::string content;
  // Nonzero: a line on that edge.
  std::uint32_t borderLeft = 0;
  std::uint32_t borderRight = 0;
  std::uint32_t borderTop = 0;
  std::uint32_t borderBottom = 0;
  // Row and column of the cell this one is merged into; -1 when not merged.
  std::int32_t mergeRow = -1;
  std::int32_t mergeColumn = -1;

  bool IsMerged() const { return mergeRow >= 0 && mergeColumn >= 0; }
  // One "HeaderOrFooter" section of eight elements, in the archive's direction.
  void Serialize(CValueArchive& archive);

  friend bool operator==(const CHeaderFooterCell&, const CHeaderFooterCell&) = default;
};

struct CHeaderFooter {
  // Pages that carry the block.
  static constexpr std::int32_t kNoPages = 0;
  static constexpr std::int32_t kFirstPage = 1;
  static constexpr std::int32_t kLastPage = 2;
  static constexpr std::int32_t kAllPages = 3;
  // Grids larger than this are not met in real files; a larger count read
  // from a file is taken as damage.
  static constexpr std::int32_t kMaxGridLines = 100;

  std::int32_t showOn = kAllPages;
  // 0.1 mm.
  std::int32_t blockHeight = 0;
  std::int32_t rowCount = 0;
  std::int32_t columnCount = 0;
  // Relative sizes, one decimal weight per column or row, joined by '#'.
  std::string columnWidths;
  std::string rowHeights;
  // rowCount x columnCount cells, row-major.
  std::vector<CHeaderFooterCell> cells;

  // The cell at (row, column); both must lie inside the grid.
  CHeaderFooterCell& Cell(int row, int column);
  const CHeaderFooterCell& Cell(int row, int column) const;

  // The block's section, then one section per cell. Loading replaces the
  // cells and leaves a drawable block whatever the file holds: a row or
  // column count outside 0 to kMaxGridLines empties the grid (no cells are
  // read), a merge that does not point inside the grid at or up-left of its
  // own cell is dropped, and a weight list with too few weights or a total
  // that is not positive is mended (missing weights 1; all 1 when the total
  // is not positive).
  void Serialize(CValueArchive& archive);

  friend bool operator==(const CHeaderFooter&, const CHeaderFooter&) = default;

 private:
  void MendAfterLoad();
};

// The weights of a '#'-joined list, `count` of them: missing or unreadable
// ones 1, negative ones 0, and every one 1 when their total is not positive.
std::vector<int> ReadGridWeights(const std::string& text, int count);

}  // namespace quel
