#pragma once
// One stored view block of the version-7 formats (the views of version-7
// plans, workspace, sheet and view files), read whole into its parts before
// any of it is applied. The reader checks what a damaged block could make
// the views misuse: column counts, colour codes, the outline indents text and
// the view kind.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "views/styles/free_text_item.h"

namespace quel {

class CArchive;
class CFilter;
class CSortSpec;
class CTaskFields;

struct View7Column {
  // The first byte is the column's field id, the rest its title.
  std::string fieldAndTitle;
  std::string heading1;
  std::string heading2;
  std::uint8_t alignment = 0;
  std::int32_t width = 0;
  // 's' shown, anything else hidden.
  std::uint8_t visible = 0;
  // The column entry's values 3, 7, 11 and 2, then its value 5.
  std::array<std::uint8_t, 4> small{};
  std::int32_t value5 = 0;
};

struct View7Criterion {
  // 'o' or, from any other letter, and; 0 marks an empty slot.
  std::uint8_t logic = 0;
  std::uint8_t field = 0;
  std::uint8_t position = 0;
  std::uint8_t test = 0;
  std::string selection;
};

struct View7Filter {
  std::string description;
  std::vector<View7Criterion> criteria;  // the used slots, in order
  std::uint8_t showParentTasks = 0;
  std::uint8_t caseSensitive = 0;
};

struct View7SortKey {
  std::uint8_t field = 0;
  // 'n' ascending (0), any other letter descending (1).
  std::uint8_t direction = 0;
  std::uint8_t option1 = 0;
  std::uint8_t option2 = 0;
};

struct View7Sort {
  std::string name;
  std::vector<View7SortKey> keys;  // the used slots, in order
  std::uint8_t keepSummaryStructure = 0;
  std::uint8_t caseSensitive = 0;
};

struct View7Block {
  std::string settings;
  std::vector<std::string> titles;
  std::int32_t planValue = 0;
  View7Filter filter;
  View7Sort sort;
  // Per default style 1 to 5: two shape styles, two colour codes, the field
  // ids of stored references 5, 6, 3, 1 and 4.
  std::array<std::array<std::uint8_t, 9>, 5> defaultStyles{};
  std::array<std::uint8_t, 12> barStyleBytes{};
  std::string barStyleText;
  std::uint8_t leftColumns = 0;
  std::uint8_t rightColumns = 0;
  std::vector<View7Column> columns;
  std::uint8_t barStyleValue = 0;
  std::uint8_t columnValue = 0;
  std::array<std::int32_t, 2> splitterWidths{};
  std::int32_t graphWidth = 0;
  std::int32_t sheetWidth = 0;
  std::string timescale;       // 19 bytes
  std::string graphStyles;     // 24 bytes: six entries of three values and a colour code
  // The resource graph's values: two small ones, the scale's two ends,
  // three integers, the scale unit, its text, six series switches, the
  // calculation letter and two codes; then the resource sheet's text.
  std::array<std::uint8_t, 2> graphCodes{};
  std::array<float, 2> graphScale{};
  std::array<std::int32_t, 3> graphValues{};
  float graphScaleUnit = 0.0F;
  std::string graphText;
  std::array<std::int32_t, 6> graphSeries{};
  std::uint8_t graphCalculation = 0;
  std::array<std::uint8_t, 2> graphAccumulation{};
  std::string sheetText;
  std::vector<View7Column> sheetColumns;
  std::string pert;            // 90 bytes
  char kind = 0;
  std::array<std::int32_t, 3> barStyleValues{};
  std::array<std::int32_t, 2> sheetValues{};
  // The text boxes and pictures, in stored order.
  std::vector<CFreeTextItem> freeText;
  std::int32_t ignoreFilter = 0;
};

// The most columns a Gantt chart and a resource sheet hold.
inline constexpr int kView7ColumnCapacity = 100;
inline constexpr int kView7SheetColumnCapacity = 7;

// Why a block was refused; empty when it was read.
struct View7Refusal {
  std::string reason;
  bool refused() const { return !reason.empty(); }
};

// Reads one block at the archive's position. A block that ends early or
// whose stored lengths run past the data throws CArchiveException; one that
// breaks a check is refused, with the reason, once read whole.
View7Refusal ReadView7Block(CArchive& archive, View7Block& block);

// The little-endian 32-bit value at the offset of one of the block's fixed
// byte parts (timescale, network).
std::int32_t View7Int32(const std::string& bytes, std::size_t at);
// The timescale part's zoom level (its bytes 1 to 4).
inline std::int32_t View7ZoomLevel(const View7Block& block) { return View7Int32(block.timescale, 1); }

// Colour code c (0 to 15, the classic text-mode palette) as a colour;
// black for a code outside it.
std::uint32_t View7Colour(int code);
// A shifted code: c stands for code c - 1, 0 for black.
std::uint32_t View7ShiftedColour(int code);

// The settings text of a block: '#'-separated tokens numbered from 0 (a
// token past the end reads as empty). Token 0 counts the custom bar
// definitions that follow it; the fixed tokens start after them.
class View7Settings {
 public:
  explicit View7Settings(const std::string& settings);

  bool Empty() const { return tokens_.empty(); }
  int Count() const { return static_cast<int>(tokens_.size()); }
  const std::string& At(int index) const;
  // The token's decimal integer; 0 when it holds none.
  int Int(int index) const;
  bool Given(int index) const { return !At(index).empty(); }
  int CustomBars() const { return Int(0); }
  // K: the first fixed token.
  int First() const { return CustomBars() + 1; }
  // The bar font numbers from K+84: the font variant (bits bold, italic,
  // underline) of the six task kinds' texts, then of the resource sheet's
  // line kinds; the group is one shorter in a string of exactly 157 tokens.
  int BarFontNumbers() const { return First() + 84; }
  int BarFontNumberCount() const;
  // The tokens after the bar font numbers, whose group is one shorter in a
  // string of exactly 157 tokens: the network's summary colour (K+139 in a
  // full string), the outline text colours (10), the graph style colours
  // (6) and default task style 6.
  int NetworkSummaryColour() const;
  int OutlineTextColours() const { return NetworkSummaryColour() + 1; }
  int GraphStyleColours() const { return OutlineTextColours() + 10; }
  int DefaultStyle6() const { return GraphStyleColours() + 6; }

 private:
  std::vector<std::string> tokens_;
};

// The stored filter replaces the filter's criteria ('o' is Or, any other
// letter And), description and options.
void ApplyView7Filter(CFilter& filter, const View7Filter& stored, CTaskFields& fields);
// The stored sort replaces the sort's keys ('n' ascending, any other letter
// descending), name and options.
void ApplyView7Sort(CSortSpec& sort, const View7Sort& stored, CTaskFields& fields);

// A narrow text of the block: its bytes as stored (not converted).
std::string ReadView7NarrowText(CArchive& archive);

}  // namespace quel
