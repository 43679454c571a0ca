/*
 * Tests how page setups are stored, loaded and repaired, together with the helpers for grid
 * weights, cell pictures and the version marker, and the print options. Store and Load run an
 * object through the same Serialize method in both directions, and Load also requires that every
 * byte is used up. Most damage is made by storing a good object and then swapping some bytes, or
 * by storing values that loading has to correct. The remaining tests look at defaults, body size,
 * kind names, assignment and page counting.
 */
#include "document/print/page_setup.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/archive.h"
#include "platform/value_archive.h"
#include "tests/support/archive_test_support.h"
#include "document/print/print_options.h"

namespace quel {
namespace {

// The object is passed as non-const because one Serialize method both writes and reads it,
// depending on the archive attached to the values.
template <class T>
std::string Store(T& object) {
  CArchive archive = CArchive::ForStoring("test.pge");
  CValueArchive values;
  values.Attach(archive);
  object.Serialize(values);
  return archive.GetBuffer();
}

// The check for the end of the archive catches a loader that reads too little, even when the
// fields it did read are right. A context is passed by the tests that look at the messages shown
// while loading.
template <class T>
void Load(T& object, const std::string& bytes, ApplicationContext* context = nullptr) {
  CArchive archive = CArchive::ForLoading(bytes, "test.pge");
  archive.SetContext(context);
  CValueArchive values;
  values.Attach(archive);
  object.Serialize(values);
  EXPECT_TRUE(archive.AtEnd());
}

// A row and column of -1 mean that the cell points to no merged block.
CHeaderFooterCell Cell(int kind, std::string content, int mergeRow = -1, int mergeColumn = -1) {
  CHeaderFooterCell cell;
  cell.contentKind = kind;
  cell.content = std::move(content);
  cell.mergeRow = mergeRow;
  cell.mergeColumn = mergeColumn;
  return cell;
}

// A 2 x 3 header: a text cell merged over the first row, a picture, a legend
// and bordered cells; the footer stays 0 x 0.
CPageSetupBarchart FilledBarchartSetup() {
  // Many values differ from the defaults, such as a border width of 5 against 8 and 5 fixed
  // columns against 3, so a field lost on the way makes the comparison fail.
  CPageSetupBarchart setup;
  setup.orientation = CPageSetup::kPortrait;
  setup.paperSize = 8;
  setup.scalingMode = CPageSetup::kScalePercent;
  setup.pagesWide = 3;
  setup.pagesTall = 2;
  setup.scalePercent = 75;
  setup.reservedFlag = 0;
  setup.leftMargin = 12;
  setup.rightMargin = 13;
  setup.topMargin = 14;
  setup.bottomMargin = 15;
  setup.borderMode = 1;
  setup.borderWidth = 5;
  setup.header.showOn = CHeaderFooter::kAllPages;
  setup.header.blockHeight = 150;
  setup.header.rowCount = 2;
  setup.header.columnCount = 3;
  setup.header.columnWidths = "120#80#40";
  setup.header.rowHeights = "20#30";
  // Cells run row by row. With three columns, row 1 column 2 is index 1 * 3 + 2 = 5, the cell of
  // kind 0, and the two cells pointing to 0, 0 complete the first row.
  setup.header.cells = {Cell(1, "{\\rtf1 {page}}"),   Cell(1, "", 0, 0), Cell(1, "", 0, 0),
                        Cell(2, EncodeCellPicture("BM\x01\x02")), Cell(3, "legend settings"), Cell(0, "zero kind")};
  setup.header.Cell(1, 2).borderLeft = 1;
  setup.header.Cell(1, 2).borderBottom = 1;
  // Neither 0 nor 1, so the round trip must bring back the stored number and not just whether a
  // border is on.
  setup.header.Cell(1, 0).borderTop = 7;
  setup.footer.blockHeight = 30;
  setup.pageSetupKind = kPageSetupBarchart;
  setup.timeRange = CPageSetupTimeRange::kDateRange;
  setup.rangeStart = 400;
  setup.rangeFinish = 900;
  setup.fixedColumns = 5;
  return setup;
}

TEST(PageSetup, DefaultsOfANewPageSetup) {
  const CPageSetupBarchart setup;
  EXPECT_EQ(setup.orientation, CPageSetup::kLandscape);
  EXPECT_EQ(setup.paperSize, CPageSetup::kPaperA4);
  EXPECT_EQ(setup.header.showOn, CHeaderFooter::kFirstPage);
  EXPECT_EQ(setup.footer.showOn, CHeaderFooter::kLastPage);
  EXPECT_EQ(setup.borderWidth, 8);
  EXPECT_EQ(setup.fixedColumns, 3);
  // A block on its own shows on all pages; it is the page setup that narrows its header to the
  // first page and its footer to the last.
  EXPECT_EQ(CHeaderFooter().showOn, CHeaderFooter::kAllPages);
}

TEST(PageSetup, StoredAndLoadedComparesEqualAndStoresTheSameBytes) {
  CPageSetupBarchart original = FilledBarchartSetup();
  const std::string bytes = Store(original);
  CPageSetupBarchart loaded;
  Load(loaded, bytes);
  EXPECT_EQ(loaded, original);
  EXPECT_TRUE(loaded.footer.cells.empty());
  // Equal bytes also cover what the comparison might not look at, such as the order in which
  // fields are written.
  EXPECT_EQ(Store(loaded), bytes);
}

TEST(PageSetup, PlainAndPertSetupsWriteOneEmptyOptionAndIgnoreItsText) {
  CPageSetup plain;
  CPageSetupPERT pert;
  for (CPageSetup* setup : std::vector<CPageSetup*>{&plain, &pert}) {
    std::string bytes = Store(*setup);
    // The options section comes last in the stored bytes, so it can be checked and replaced as a
    // tail of known length.
    const std::string empty = ArchiveList({"PageSetupOptions", ""});
    ASSERT_EQ(bytes.substr(bytes.size() - empty.size()), empty);
    bytes.replace(bytes.size() - empty.size(), empty.size(), ArchiveList({"PageSetupOptions", "whatever"}));
    CPageSetupPERT loaded;
    Load(loaded, bytes);
    // The foreign text must neither stop the load nor survive it: storing again writes the empty
    // option.
    EXPECT_EQ(Store(loaded), Store(*setup));
  }
}

TEST(PageSetup, AThirteenElementMainSectionKeepsTheKind) {
  CPageSetupResGraph stored;
  stored.pageSetupKind = kPageSetupResGraph;
  stored.scalePercent = 60;
  std::string bytes = Store(stored);
  // The main section starts at byte 0. Reading it and encoding it again yields its exact length,
  // which is what the replacement below needs.
  CArchive reader = CArchive::ForLoading(bytes);
  std::vector<std::string> main = reader.ReadStringArray();
  // The 15 strings are the section name and 14 elements. The kind is the last one, so removing it
  // leaves the 13 of a shorter section.
  ASSERT_EQ(main.size(), 15u);
  const std::string full = ArchiveList(main);
  main.pop_back();
  bytes.replace(0, full.size(), ArchiveList(main));

  CPageSetupResGraph loaded;
  // Set before loading and different from the stored kind: a section without a kind must leave the
  // object's own value alone.
  loaded.pageSetupKind = kPageSetupResSheet;
  Load(loaded, bytes);
  EXPECT_EQ(loaded.pageSetupKind, kPageSetupResSheet);
  EXPECT_EQ(loaded.scalePercent, 60);
}

TEST(PageSetup, BodySizeOfAnA4PageTakesOffMarginsAndBothBlocks) {
  CPageSetup setup;
  setup.header.blockHeight = 150;
  setup.footer.blockHeight = 0;
  // Lengths are in tenths of a millimetre and the default margins are 10 mm. The width is 2100 -
  // 200 = 1900 and the height 2970 - 200 - 150 = 2620.
  EXPECT_EQ(setup.GetBodySize(2100, 2970), (PageRect{0, 0, 1900, 2620}));
  setup.header.showOn = CHeaderFooter::kNoPages;
  setup.footer.blockHeight = 70;
  // The header still takes its 150 although it is shown on no page: 2970 - 200 - 150 - 70 = 2550.
  EXPECT_EQ(setup.GetBodySize(2100, 2970), (PageRect{0, 0, 1900, 2550}));
}

TEST(PageSetup, KindNames) {
  // Names exist for kinds 1 to 9. The entries 0, 10 and -1 check both edges, where the name is
  // empty.
  const std::vector<std::pair<int, std::string>> cases = {
      {0, ""},
      {1, "Gantt Chart"},
      {2, "Resource Graph"},
      {3, "Resource Sheet"},
      {4, "Precence Network"},
      {5, "Distribution Graph"},
      {6, "Tornado Chart"},
      {7, "Scatter Graph"},
      {8, "Probabilistic Cash Flow"},
      {9, "Distribution Analyzer"},
      {10, ""},
      {-1, ""}};
  for (const auto& [kind, name] : cases) {
    CPageSetup setup;
    setup.pageSetupKind = kind;
    EXPECT_EQ(setup.GetKindName(), name) << kind;
  }
}

TEST(PageSetup, BaseAssignmentKeepsTheBarchartFieldsTheBarchartsOwnCopiesThem) {
  const CPageSetupBarchart source = FilledBarchartSetup();
  CPageSetupBarchart target;
  // The cast selects the base class assignment, which copies the shared fields and leaves the
  // members of the derived class at their defaults.
  static_cast<CPageSetup&>(target) = source;
  EXPECT_EQ(target.timeRange, CPageSetupTimeRange::kWholePlan);
  EXPECT_EQ(target.fixedColumns, 3);
  EXPECT_EQ(target.header, source.header);
  EXPECT_EQ(target.scalePercent, 75);

  target = source;
  EXPECT_EQ(target, source);
  EXPECT_EQ(target.rangeFinish, 900);

  // CreateEmpty gives an object of the source's own type behind a base pointer. Assigning through
  // that pointer is again the base assignment, so the fixed columns stay at 3 instead of becoming
  // 5.
  const std::unique_ptr<CPageSetup> copy = source.CreateEmpty();
  *copy = source;
  EXPECT_EQ(dynamic_cast<CPageSetupBarchart&>(*copy).fixedColumns, 3);
}

TEST(PageSetup, BaseCountIsOnePageWithoutMessage) {
  CPageSetupBarchart setup;
  // The starting values 0, 0 and "old" are all wrong on purpose, so the call has to overwrite both
  // counts and clear the message.
  int across = 0;
  int down = 0;
  std::string message = "old";
  EXPECT_TRUE(setup.CountPages(across, down, message));
  EXPECT_EQ(across, 1);
  EXPECT_EQ(down, 1);
  EXPECT_EQ(message, "");
}

TEST(PageSetup, AWrongCheckMarkerIsReportedAndLoadingGoesOn) {
  CPageSetupBarchart original = FilledBarchartSetup();
  std::string bytes = Store(original);
  const std::string marker = ArchiveText("abcdef");
  const std::size_t at = bytes.find(marker);
  ASSERT_NE(at, std::string::npos);
  // The first marker found is swapped for one of equal length, so nothing after it moves and the
  // rest can still be read.
  bytes.replace(at, marker.size(), ArchiveText("abcdeX"));

  PromptedContext context;
  CPageSetupBarchart loaded;
  Load(loaded, bytes, &context.Context());
  EXPECT_EQ(context.ShownTexts(),
            std::vector<std::string>{"Check failed whilst loading in file pagesetup, line 1"});
  // A failed check costs one message and no data: every field must match, including those stored
  // after the marker.
  EXPECT_EQ(loaded, original);
}

// Header blocks as a damaged file may hold them, and what loading makes of them.
struct BlockCase {
  const char* name;
  int rows;
  int columns;
  // The number of cells written may differ from rows times columns. The merges list needs an entry
  // for each stored cell, because the loop below indexes it by cell.
  int storedCells;
  std::string widths;
  std::string heights;
  std::vector<std::pair<int, int>> merges;  // of the stored cells, in order
  int loadedRows;
  int loadedColumns;
  std::string loadedWidths;
  std::string loadedHeights;
  std::vector<std::pair<int, int>> loadedMerges;
};

TEST(PageSetup, HeaderBlocksFromFilesAreMadeDrawable) {
  // A merge pointer survives only if both numbers are set and lead back to an earlier cell inside
  // the grid, so {0, 1} in cell 0 becomes -1, -1. An impossible size such as 101 columns empties
  // the block. Missing weights are filled with 1, so "5" over three columns loads as "5#1#1", and
  // weights that add up to zero all become 1.
  const std::vector<BlockCase> cases = {
      {"valid", 1, 2, 2, "3#4", "9", {{-1, -1}, {0, 0}}, 1, 2, "3#4", "9", {{-1, -1}, {0, 0}}},
      {"negative rows", -2, 3, 0, "", "", {}, 0, 0, "", "", {}},
      {"too many columns", 1, 101, 0, "", "", {}, 0, 0, "", "", {}},
      {"merge down-right", 1, 2, 2, "1#1", "1", {{0, 1}, {-1, -1}}, 1, 2, "1#1", "1", {{-1, -1}, {-1, -1}}},
      {"merge outside", 1, 2, 2, "1#1", "1", {{-1, -1}, {5, 0}}, 1, 2, "1#1", "1", {{-1, -1}, {-1, -1}}},
      {"half a merge", 1, 2, 2, "1#1", "1", {{-1, -1}, {0, -1}}, 1, 2, "1#1", "1", {{-1, -1}, {-1, -1}}},
      {"zero-sum weights", 1, 2, 2, "0#0", "0", {{-1, -1}, {-1, -1}}, 1, 2, "1#1", "1", {{-1, -1}, {-1, -1}}},
      {"missing weights", 1, 3, 3, "5", "", {{-1, -1}, {-1, -1}, {-1, -1}}, 1, 3, "5#1#1", "1",
       {{-1, -1}, {-1, -1}, {-1, -1}}},
  };
  for (const BlockCase& c : cases) {
    CPageSetup stored;
    stored.header.rowCount = c.rows;
    stored.header.columnCount = c.columns;
    stored.header.columnWidths = c.widths;
    stored.header.rowHeights = c.heights;
    for (int i = 0; i < c.storedCells; ++i)
      stored.header.cells.push_back(Cell(1, "c" + std::to_string(i), c.merges[static_cast<std::size_t>(i)].first,
                                         c.merges[static_cast<std::size_t>(i)].second));
    // A valid footer accompanies each damaged header, to show that repairing the header neither
    // shifts the reading position nor touches the other block.
    stored.footer.rowCount = 1;
    stored.footer.columnCount = 1;
    stored.footer.columnWidths = "1";
    stored.footer.rowHeights = "1";
    stored.footer.cells = {Cell(1, "footer")};

    PromptedContext context;
    CPageSetup loaded;
    Load(loaded, Store(stored), &context.Context());
    // Repairs are silent, unlike a wrong check marker, which does show a message.
    EXPECT_TRUE(context.ShownTexts().empty()) << c.name;
    EXPECT_EQ(loaded.header.rowCount, c.loadedRows) << c.name;
    EXPECT_EQ(loaded.header.columnCount, c.loadedColumns) << c.name;
    // Asserted because the loop below indexes the loaded cells by the expected count.
    ASSERT_EQ(loaded.header.cells.size(), c.loadedMerges.size()) << c.name;
    EXPECT_EQ(loaded.header.columnWidths, c.loadedWidths) << c.name;
    EXPECT_EQ(loaded.header.rowHeights, c.loadedHeights) << c.name;
    for (std::size_t i = 0; i < c.loadedMerges.size(); ++i) {
      EXPECT_EQ(loaded.header.cells[i].mergeRow, c.loadedMerges[i].first) << c.name << " cell " << i;
      EXPECT_EQ(loaded.header.cells[i].mergeColumn, c.loadedMerges[i].second) << c.name << " cell " << i;
    }
    EXPECT_EQ(loaded.footer, stored.footer) << c.name;
  }
}

TEST(PageSetup, PagesToFitToAreKeptWithinOneToNinetyNine) {
  // The fields themselves accept any number; the limits apply on the way through the archive,
  // where -5 becomes 1 and 100 becomes 99.
  const std::vector<std::pair<int, int>> cases = {{0, 1}, {-5, 1}, {1, 1}, {99, 99}, {100, 99}, {40, 40}};
  for (const auto& [stored, loaded] : cases) {
    CPageSetup setup;
    setup.pagesWide = stored;
    setup.pagesTall = stored;
    CPageSetup read;
    Load(read, Store(setup));
    EXPECT_EQ(read.pagesWide, loaded) << stored;
    EXPECT_EQ(read.pagesTall, loaded) << stored;
  }
}

TEST(PageSetup, WeightsOfAList) {
  // The result has exactly the requested number of weights. Missing ones become 1 and negative
  // ones 0, and if the sum is then zero all become 1: "-4#6" keeps 0 and 6 because their sum is 6.
  EXPECT_EQ(ReadGridWeights("120#80", 2), (std::vector<int>{120, 80}));
  EXPECT_EQ(ReadGridWeights("7", 3), (std::vector<int>{7, 1, 1}));
  EXPECT_EQ(ReadGridWeights("0#0", 2), (std::vector<int>{1, 1}));
  EXPECT_EQ(ReadGridWeights("-4#6", 2), (std::vector<int>{0, 6}));
  EXPECT_TRUE(ReadGridWeights("1#2", 0).empty());
}

TEST(PageSetup, TheVersionMarkerCountsOnlyWhenTheSectionHeldIt) {
  CArchive storing = CArchive::ForStoring();
  CValueArchive writer;
  writer.Attach(storing);
  writer.BeginSection("TimeScale");
  EXPECT_TRUE(ExchangePageSetupMarker(writer));
  writer.EndSection();
  // The buffer is compared after EndSection, when the section is complete with its name first and
  // the marker second.
  EXPECT_EQ(storing.GetBuffer(), ArchiveList({"TimeScale", "8.0.0030+"}));

  // Loading reports true only for this exact marker. A section that ends after its name and one
  // with other text in that place both give false.
  const std::vector<std::pair<std::vector<std::string>, bool>> cases = {
      {{"TimeScale", "8.0.0030+"}, true}, {{"TimeScale"}, false}, {{"TimeScale", "7.5"}, false}};
  for (const auto& [section, follows] : cases) {
    CArchive loading = CArchive::ForLoading(ArchiveList(section));
    CValueArchive reader;
    reader.Attach(loading);
    reader.BeginSection("TimeScale");
    EXPECT_EQ(ExchangePageSetupMarker(reader), follows) << section.size();
    reader.EndSection();
  }
}

TEST(PageSetup, PictureCellsHoldTheBitmapAsUpperCaseHexadecimal) {
  // The explicit length is needed because the third byte is zero; without it the string would end
  // after "BM".
  const std::string bmp("BM\x00\xff\x10", 5);
  EXPECT_EQ(EncodeCellPicture(bmp), "424D00FF10");
  std::string decoded;
  // Encoding writes upper case, while decoding takes lower case too. An odd number of digits or a
  // character outside 0 to F is refused.
  ASSERT_TRUE(DecodeCellPicture("424d00ff10", decoded));
  EXPECT_EQ(decoded, bmp);
  EXPECT_FALSE(DecodeCellPicture("424", decoded));
  EXPECT_FALSE(DecodeCellPicture("4G", decoded));
}

TEST(PrintOptions, StoresItsRangeKindAsTheCharacterCode) {
  // 97 and 112 are the character codes of 'a' and 'p', stored as decimal text and not as the
  // letters themselves.
  for (const auto& [kind, code] : {std::pair{PrintOptions::kAllPages, "97"}, std::pair{PrintOptions::kPageRange, "112"}}) {
    PrintOptions options;
    options.rangeKind = kind;
    options.fromPage = 2;
    options.toPage = 5;
    options.copies = 3;
    options.printToFile = 1;
    options.outputFile = "quelprint.prn";
    const std::string bytes = Store(options);
    CArchive reader = CArchive::ForLoading(bytes);
    // The check marker comes before the section, so it has to be read first.
    EXPECT_EQ(reader.ReadString(), "abcdef");
    EXPECT_EQ(reader.ReadStringArray(),
              (std::vector<std::string>{"Print Range", code, "2", "5", "3", "1", "quelprint.prn"}));
    PrintOptions loaded;
    Load(loaded, bytes);
    EXPECT_EQ(loaded, options);
  }
}

}  // namespace
}  // namespace quel
