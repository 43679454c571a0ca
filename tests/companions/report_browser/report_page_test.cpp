// The page layer: the parsed original, the copy shown without scripts, and
// the copies printed and exported with nice print.
#include <gtest/gtest.h>

#include "companions/report_browser/report_page.h"
#include "platform/richtext/rich_text_rtf.h"

namespace quel {
namespace {

using reportbrowser::ReportPage;

// Sends a small report through ReportPage::FromHtml and searches the strings it gives back for
// words that must stay or go. One fixture page serves most tests. It has a title, a script
// defining NiceBeforePrint, an onload handler, a header colour and parts marked noprint. Each
// rendering can therefore be checked against the same input, and no test changes the page another
// one uses. The last test follows the export path, from page to RTF blocks to the finished
// document text.
constexpr const char* kNicePage = R"page(<html><head><title>Risk Report</title>
<style>th { background-color: #ECF3F6; }</style>
<script>function NiceBeforePrint() { hide(); } function NiceAfterPrint() { show(); }</script></head>
<body onload="alert(1)"><h1>Risks</h1><table>
<tr><th class="noprint">Bookmark</th><th>ID</th><th bgcolor="#ECF3F6">Description</th></tr>
<tr><td class="noprint"><input type="checkbox" name="bkmk" id="12"></td><td>12</td><td>Dig footings</td></tr>
</table><p class="noprint">Tick to bookmark</p></body></html>)page";

bool PageHolds(const std::string& html, const char* text) { return html.find(text) != std::string::npos; }

TEST(ReportPageLayer, TheShownCopyRunsNoScript) {
  const ReportPage page = ReportPage::FromHtml(kNicePage);
  ASSERT_FALSE(page.Empty());
  EXPECT_EQ(page.Title(), "Risk Report");
  EXPECT_TRUE(page.DefinesNiceBeforePrint());
  const std::string shown = page.DisplayHtml();
  EXPECT_FALSE(PageHolds(shown, "<script"));
  EXPECT_FALSE(PageHolds(shown, "NiceBeforePrint"));
  EXPECT_FALSE(PageHolds(shown, "onload"));
  EXPECT_TRUE(PageHolds(shown, "Dig footings"));
  // The original keeps its scripts.
  EXPECT_TRUE(PageHolds(page.GetDocHtml(), "NiceBeforePrint"));
  // Searching backwards from position 0 can match at the very start alone, so this checks that the
  // kept original begins with its html tag.
  EXPECT_EQ(page.GetDocHtml().rfind("<html", 0), 0u);
}

TEST(ReportPageLayer, NicePrintLeavesOutNoprintAndBookmarksOnlyWhenThePageDefinesIt) {
  const ReportPage page = ReportPage::FromHtml(kNicePage);
  // The first argument asks for nice print, the second for backgrounds.
  const std::string nice = page.PrintHtml(true, true);
  EXPECT_FALSE(PageHolds(nice, "Tick to bookmark"));
  EXPECT_FALSE(PageHolds(nice, "bkmk"));
  // The search is case sensitive: the capital B occurs in the header cell, while the paragraph's
  // "bookmark" is covered by its own check above.
  EXPECT_FALSE(PageHolds(nice, "Bookmark"));
  EXPECT_TRUE(PageHolds(nice, "Dig footings"));
  const std::string plain = page.PrintHtml(false, true);
  EXPECT_TRUE(PageHolds(plain, "Tick to bookmark"));
  EXPECT_TRUE(PageHolds(plain, "bkmk"));

  std::string withoutScript = kNicePage;
  // Cuts the whole script element. The 9 is the length of "</script>", so the count runs from the
  // opening tag to just past the closing one.
  withoutScript.erase(withoutScript.find("<script>"), withoutScript.find("</script>") + 9 - withoutScript.find("<script>"));
  const ReportPage unchanged = ReportPage::FromHtml(withoutScript);
  EXPECT_FALSE(unchanged.DefinesNiceBeforePrint());
  // Nice print is asked for here too, yet the noprint text stays, because the page no longer
  // defines the function.
  EXPECT_TRUE(PageHolds(unchanged.PrintHtml(true, true), "Tick to bookmark"));
}

TEST(ReportPageLayer, WithoutBackgroundsNoColourIsLeft) {
  const ReportPage page = ReportPage::FromHtml(kNicePage);
  EXPECT_TRUE(PageHolds(page.PrintHtml(false, true), "#ECF3F6"));
  const std::string plain = page.PrintHtml(false, false);
  // The fixture names the colour twice, in the style rule and in the bgcolor attribute. Searching
  // without the # catches either one.
  EXPECT_FALSE(PageHolds(plain, "ECF3F6")) << plain;
  EXPECT_FALSE(PageHolds(plain, "bgcolor"));
}

TEST(ReportPageLayer, BadBytesShowAsTextAndAPageCutShortAsFarAsItGoes) {
  // The explicit length of 12 carries the two zero bytes along. Without it the string would end
  // after the first four bytes and the markup behind them would never be tested.
  const ReportPage binary = ReportPage::FromHtml(std::string("PK\x03\x04\0\0<b>zip", 12));
  ASSERT_FALSE(binary.Empty());
  EXPECT_TRUE(PageHolds(binary.DisplayHtml(), "&lt;b&gt;zip"));
  const ReportPage cut = ReportPage::FromHtml("<html><body><h1>Summary</h1><table><tr><td>Dig</td><td>Pour");
  EXPECT_TRUE(PageHolds(cut.DisplayHtml(), "Pour"));
  const ReportPage none;
  EXPECT_EQ(none.GetDocHtml(), "");
  EXPECT_EQ(none.GetAllDocHtml(), "");
  EXPECT_EQ(none.PrintHtml(true, true), "");
}

TEST(ReportPageLayer, ExportsTitleParagraphsAndTableRows) {
  const ReportPage page = ReportPage::FromHtml(kNicePage);
  const std::vector<RtfBlock> blocks = page.ExportBlocks(true);
  // Stops the test here when blocks are missing, as the next check indexes the first block.
  ASSERT_GE(blocks.size(), 4u);
  EXPECT_EQ(blocks[0].paragraph.runs[0].text, "Risk Report");
  // The bookmark cell is left out by nice print, so the three-column row arrives with two cells
  // and the description moves from index 2 to index 1.
  const auto row = std::find_if(blocks.begin(), blocks.end(), [](const RtfBlock& block) {
    return block.isRow && block.cells.size() == 2 && block.cells[1][0].text == "Dig footings";
  });
  EXPECT_NE(row, blocks.end());
  const std::string rtf = WriteRtfDocument(blocks);
  EXPECT_TRUE(PageHolds(rtf, "\\trowd"));
  EXPECT_TRUE(PageHolds(rtf, "Dig footings\\cell"));
  EXPECT_FALSE(PageHolds(rtf, "Tick to bookmark"));
}

}  // namespace
}  // namespace quel
