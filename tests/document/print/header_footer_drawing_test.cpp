/*
 * Draws page headers and footers onto a canvas that records its commands, then compares the
 * recorded clips, lines, texts and images with positions worked out by hand. Lengths are tenths of
 * a millimetre, and a measurer with fixed character sizes makes the text positions exact. Block
 * tests look at how weights, merges and margins place the cells, and cell tests at the text or
 * picture inside one. Token tests skip the canvas and compare the plain text after expansion.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/app/clock.h"
#include "document/brenmo_doc.h"
#include "document/plan_settings.h"
#include "document/print/page_setup.h"
#include "document/print/page_setup_owner.h"
#include "document/print/print_tokens.h"
#include "model/dates/plan_dates.h"
#include "platform/drawing/recording_canvas.h"
#include "platform/drawing/text_measurer.h"
#include "platform/richtext/our_rich_edit_ctrl.h"
#include "platform/richtext/rich_text_rtf.h"
#include "tests/document/document_test_context.h"

namespace quel {
namespace {

// Widths and heights are weights separated by "#", not lengths, and only the block height is a
// real measure. The cell list has to hold rows x columns entries before a test reaches for a
// single cell.
CHeaderFooter MakeTextBlock(int rows, int columns, std::string widths, std::string heights, int height) {
  CHeaderFooter block;
  block.rowCount = rows;
  block.columnCount = columns;
  block.columnWidths = std::move(widths);
  block.rowHeights = std::move(heights);
  block.blockHeight = height;
  block.cells.resize(static_cast<std::size_t>(rows * columns));
  return block;
}

// One clip is pushed for each cell drawn, so the list shows which cells were drawn, where and in
// what order.
std::vector<CanvasRect> PushedClips(const RecordingCanvas& canvas) {
  std::vector<CanvasRect> clips;
  for (const CanvasCommand& command : canvas.Commands())
    if (command.kind == CanvasCommandKind::pushClip) clips.push_back(command.rect);
  return clips;
}

// The weights 1, 2, 1 split 1900 into 475, 950 and 475, with edges at 475 and 1425. The row
// weights 3 and 1 split 200 at 150. Taking 5 off each side gives, for the middle cell of the first
// row, 480 to 1420 and 5 to 145.
TEST(HeaderFooterBlock, ColumnWidthsAndRowHeightsFollowTheirWeights) {
  const FixedTextMeasurer measurer;
  RecordingCanvas canvas(measurer);
  CPageSetup setup;
  const CHeaderFooter block = MakeTextBlock(2, 3, "1#2#1", "3#1", 200);
  setup.DrawBlock(canvas, block, 1900, 1, 1, false, 0);
  // Each cell is clipped 0.5 mm inside its rectangle.
  const std::vector<CanvasRect> expected = {{5, 5, 470, 145},      {480, 5, 1420, 145},   {1430, 5, 1895, 145},
                                            {5, 155, 470, 195},    {480, 155, 1420, 195}, {1430, 155, 1895, 195}};
  EXPECT_EQ(PushedClips(canvas), expected);
}

TEST(HeaderFooterBlock, AMergedRangeIsOneCellAndItsMembersBordersAreIgnored) {
  const FixedTextMeasurer measurer;
  RecordingCanvas canvas(measurer);
  CPageSetup setup;
  CHeaderFooter block = MakeTextBlock(2, 3, "1#2#1", "3#1", 200);
  // These three cells point to cell 0,0 as their owner. Their own top and left borders are
  // switched on only to prove that a merged cell draws none.
  for (const auto& [r, c] : {std::pair{0, 1}, std::pair{1, 0}, std::pair{1, 1}}) {
    block.Cell(r, c).mergeRow = 0;
    block.Cell(r, c).mergeColumn = 0;
    block.Cell(r, c).borderTop = block.Cell(r, c).borderLeft = 1;
  }
  block.Cell(0, 0).borderRight = 1;
  block.Cell(0, 0).borderBottom = 1;
  // The last argument moves the block down, so 100 is added to each vertical position below.
  setup.DrawBlock(canvas, block, 1900, 1, 1, false, 100);
  const std::vector<CanvasRect> clips = PushedClips(canvas);
  // Six cells less the three absorbed ones. The owner covers two columns and both rows, 1425 by
  // 200 before the inset.
  ASSERT_EQ(clips.size(), 3u);
  EXPECT_EQ(clips[0], (CanvasRect{5, 105, 1420, 295}));
  EXPECT_EQ(clips[1], (CanvasRect{1430, 105, 1895, 245}));
  EXPECT_EQ(clips[2], (CanvasRect{1430, 255, 1895, 295}));
  // Two border lines, both of the owner, on its unshrunk rectangle and after
  // its content.
  std::vector<CanvasCommand> lines;
  // Set by the first clip that is taken off, which belongs to the owner as the first cell drawn.
  // Its border at 1425 lies outside its clip, which ends at 1420, and would be cut away if drawn
  // earlier.
  bool afterPop = false;
  for (const CanvasCommand& command : canvas.Commands()) {
    if (command.kind == CanvasCommandKind::popClip) afterPop = true;
    if (command.kind == CanvasCommandKind::line) {
      EXPECT_TRUE(afterPop);
      lines.push_back(command);
    }
  }
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0].points, (std::vector<CanvasPoint>{{0, 300}, {1425, 300}}));
  EXPECT_EQ(lines[1].points, (std::vector<CanvasPoint>{{1425, 100}, {1425, 300}}));
}

// Positions count from the margins. 2970 less two margins of 100 leaves a width of 2770, so the
// clip ends at 2765; the block runs from 1750 to 1900.
TEST(HeaderFooterBlock, FooterEndsAtTheBottomMargin) {
  const FixedTextMeasurer measurer;
  RecordingCanvas canvas(measurer);
  CPageSetup setup;
  setup.footer = MakeTextBlock(1, 1, "1", "1", 150);
  setup.DrawFooter(canvas, 2970, 2100, 1, 1, false, 0);
  // 2100 - 150 - 10 x (10 + 10) = 1750 below the top margin.
  EXPECT_EQ(PushedClips(canvas), (std::vector<CanvasRect>{{5, 1755, 2765, 1895}}));
}

// The name becomes part of the test name, where GoogleTest takes only letters, digits and
// underscores.
struct TokenCase {
  const char* name;
  const char* text;
  const char* expected;
};

class HeaderTokensTest : public ::testing::TestWithParam<TokenCase> {
 protected:
  // Title and company contain tokens themselves, which shows whether inserted text is expanded
  // again. The page is 2 of 5.
  std::string Expand(const char* text) {
    plan_ = context_.MakeNewPlan();
    plan_->PlanInfo().Title = "{title}";
    plan_->PlanInfo().Company = "Acme {page}";
    plan_->GetDates().Settings().m_eDateFormat = 9;  // "%m/%d/%Y"
    // Noon plus 65 minutes is 13:05, an hour that tells a 12-hour clock from a 24-hour one.
    context_.Context().SetClock(std::make_shared<FixedClock>(
        DocumentTestContext::LocalNoon(std::chrono::sys_days{std::chrono::year{2024} / 3 / 5}) +
        std::chrono::minutes{65}));
    CPageSetup setup;
    setup.document = plan_.get();
    COurRichEditCtrl control;
    control.Text().Insert(0, text, RichCharFormat{});
    setup.ExpandTokens(control, 2, 5);
    return control.Text().PlainText();
  }

  DocumentTestContext context_;
  std::unique_ptr<CBrenmoDoc> plan_;
};

TEST_P(HeaderTokensTest, ReplacesWhatTheTokenStandsFor) { EXPECT_EQ(Expand(GetParam().text), GetParam().expected); }

// Tokens are replaced one kind after another, ignoring case. The company comes before the page, so
// the "{page}" it brings in still becomes 2, while a title containing "{title}" is not expanded
// again, which would never end. The page count brings its own trailing blank, hence "5 " at the
// end. View tokens stay as typed when no view can supply them.
INSTANTIATE_TEST_SUITE_P(
    Tokens, HeaderTokensTest,
    ::testing::Values(TokenCase{"PageOfPagesIgnoresCase", "Page {page} of {NUMPAGES}", "Page 2 of 5 "},
                      TokenCase{"TitleHoldingItsToken", "[{title}]", "[{title}]"},
                      TokenCase{"EarlierTokenLaterExpanded", "{company}", "Acme 2"},
                      TokenCase{"ViewTokensStayWithoutAView", "{view} {sortName} {filterName}",
                                "{view} {sortName} {filterName}"},
                      TokenCase{"TimeOnTwelveHours", "{time}", "01:05 PM"},
                      TokenCase{"DateInThePlansFormat", "{date}", "03/05/2024"},
                      TokenCase{"EveryOccurrence", "{page}{page}-{Page}", "22-2"}),
    [](const auto& param) { return std::string(param.param.name); });

class FakePageSetupOwner final : public IPageSetupOwner {
 public:
  std::string PrintSortName() const override { return "By ID"; }
  std::string PrintFilterName() const override { return "All Tasks"; }
  std::string PrintViewTitle() const override { return "Sheet 1"; }
  std::vector<PrintLegendEntry> PrintLegendEntries() const override { return entries; }
  std::vector<PrintLegendEntry> entries;
};

// The same three tokens that stay untouched in a plain page setup are filled in here, because this
// kind of setup has an owner to ask for them.
TEST(HeaderTokens, AViewsPageSetupNamesItsSortFilterAndSheet) {
  FakePageSetupOwner owner;
  CPageSetupPERT setup;
  setup.owner = &owner;
  COurRichEditCtrl control;
  control.Text().Insert(0, "{view}: {sortName}, {filterName}", RichCharFormat{});
  setup.ExpandTokens(control, 1, 1);
  EXPECT_EQ(control.Text().PlainText(), "Sheet 1: By ID, All Tasks");
}

// Only the token is bold. Both characters of "12" must take that format, though the replacement is
// shorter than the token, and the blank after it at position 4 must stay plain.
TEST(HeaderTokens, ReplacementsTakeTheFormatAtTheMatch) {
  COurRichEditCtrl control;
  control.SetRTF(R"({\rtf1 a \b\{page\}\b0  z\par})");
  ReplaceToken(control, "{page}", "12");
  EXPECT_EQ(control.Text().PlainText(), "a 12 z");
  EXPECT_TRUE(control.Text().FormatAt(2).Has(kRichBold));
  EXPECT_TRUE(control.Text().FormatAt(3).Has(kRichBold));
  EXPECT_FALSE(control.Text().FormatAt(4).Has(kRichBold));
}

CHeaderFooterCell TextCell(const char* rtf) {
  CHeaderFooterCell cell;
  cell.contentKind = CHeaderFooterCell::kText;
  cell.content = rtf;
  return cell;
}

// The pointers lead into the canvas's own list, so nothing more may be drawn while they are in
// use.
std::vector<const CanvasCommand*> TextCommands(const RecordingCanvas& canvas) {
  std::vector<const CanvasCommand*> texts;
  for (const CanvasCommand& command : canvas.Commands())
    if (command.kind == CanvasCommandKind::text) texts.push_back(&command);
  return texts;
}

// The cell is inset to 5 through 1000, and a digit is 7 wide. Left text starts at 5 + 7 = 12. The
// centred word is 6 x 7 = 42 wide and starts at 5 + 497 - 21 = 481. Right text of 35 ends 7 before
// the edge and starts at 958.
TEST(HeaderFooterCellText, LinesAreLaidOutByAlignmentWithOneDigitOfMargin) {
  const FixedTextMeasurer measurer(7, 14);
  RecordingCanvas canvas(measurer);
  CPageSetup setup;
  setup.DrawCell(canvas, {0, 0, 1005, 300},
                 TextCell(R"({\rtf1\pard\ql left\par\pard\qc\b mid\b0 dle\par\pard\qr right\par})"), 1, 1, false);
  const std::vector<const CanvasCommand*> texts = TextCommands(canvas);
  // Three lines give four texts, because the change from bold to plain splits "middle" into two
  // runs. They must be centred as one word, with the second starting 3 x 7 = 21 after the first.
  ASSERT_EQ(texts.size(), 4u);
  // The fixed measurer's ascent: its line height, no descent.
  EXPECT_EQ(texts[0]->text, "left");
  EXPECT_EQ(texts[0]->rect.left, 5 + 7);
  EXPECT_EQ(texts[1]->text, "mid");
  EXPECT_EQ(texts[1]->rect.left, 5 + 995 / 2 - 42 / 2);
  EXPECT_EQ(texts[2]->text, "dle");
  EXPECT_EQ(texts[2]->rect.left, texts[1]->rect.left + 21);
  EXPECT_EQ(canvas.FontOf(*texts[1]).lfWeight, 700);
  EXPECT_EQ(canvas.FontOf(*texts[2]).lfWeight, 400);
  EXPECT_EQ(texts[3]->text, "right");
  EXPECT_EQ(texts[3]->rect.left, 1000 - 35 - 7);
  EXPECT_LT(texts[0]->rect.top, texts[1]->rect.top);
  EXPECT_LT(texts[1]->rect.top, texts[3]->rect.top);
  // 12 points by RTF's default: 42 tenths of a millimetre.
  EXPECT_EQ(canvas.FontOf(*texts[0]).lfHeight, 42);
}

// Builds the smallest complete 24-bit bitmap, so the picture tests need no file. The number fields
// are written low byte first, as the format demands, whatever the byte order of the machine.
std::string OnePixelBmp() {
  std::string bmp = "BM";
  const auto put32 = [&bmp](std::uint32_t v) {
    for (int i = 0; i < 4; ++i) bmp += static_cast<char>((v >> (8 * i)) & 0xFF);
  };
  const auto put16 = [&bmp](std::uint16_t v) {
    bmp += static_cast<char>(v & 0xFF);
    bmp += static_cast<char>(v >> 8);
  };
  // The whole size is 14 bytes of file header, 40 of info header and 4 of pixels. The pixels start
  // at 14 + 40 = 54, and a row of one 3-byte pixel is padded to 4.
  put32(58);
  put32(0);
  put32(54);
  put32(40);
  put32(1);
  put32(1);
  put16(1);
  put16(24);
  put32(0);
  put32(4);
  put32(2835);
  put32(2835);
  put32(0);
  put32(0);
  // The length is given because the data begins with a zero byte; without it the string would be
  // empty.
  bmp += std::string("\x00\x00\xFF\x00", 4);
  return bmp;
}

struct PictureCase {
  const char* name;
  std::string content;
  bool drawn;
};

class HeaderPictureCellTest : public ::testing::TestWithParam<PictureCase> {};

// A good picture fills the inset cell of 390 by 90 whatever its own size, here a single pixel.
// Content that cannot be decoded draws no image at all.
TEST_P(HeaderPictureCellTest, DrawsOnlyADecodableBitmapStretchedOverTheCell) {
  const FixedTextMeasurer measurer;
  RecordingCanvas canvas(measurer);
  CPageSetup setup;
  CHeaderFooterCell cell;
  cell.contentKind = CHeaderFooterCell::kPicture;
  cell.content = GetParam().content;
  setup.DrawCell(canvas, {0, 0, 400, 100}, cell, 1, 1, false);
  int images = 0;
  for (const CanvasCommand& command : canvas.Commands())
    if (command.kind == CanvasCommandKind::image) {
      ++images;
      EXPECT_EQ(command.rect, (CanvasRect{5, 5, 395, 95}));
    }
  EXPECT_EQ(images, GetParam().drawn ? 1 : 0);
}

// The odd length is a good picture with one extra character, which must spoil the whole picture
// and not just its end. The last case decodes properly but is no bitmap, so the bytes themselves
// are checked too.
INSTANTIATE_TEST_SUITE_P(Pictures, HeaderPictureCellTest,
                         ::testing::Values(PictureCase{"Bitmap", EncodeCellPicture(OnePixelBmp()), true},
                                           PictureCase{"Empty", "", false},
                                           PictureCase{"OddLength", EncodeCellPicture(OnePixelBmp()) + "A", false},
                                           PictureCase{"NotABitmap", EncodeCellPicture("GIF89a not a bitmap"), false}),
                         [](const auto& param) { return std::string(param.param.name); });

}  // namespace
}  // namespace quel
