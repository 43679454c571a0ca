// The Header and Footer tabs driven as a user drives them: the grid a new
// block opens with, merges stored and loaded back, border lines of a
// selection, the contents kinds, the height in millimetres, the text
// editor's cell storage and a picture file that cannot be read.
#include "views/common/ui/printing/page_setup_header.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QImage>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTextCursor>

#include <string>
#include <vector>

#include "document/print/page_setup.h"
#include "document/print/print_legend.h"
#include "platform/richtext/rich_text_rtf.h"
#include "platform/ui/richtext/rich_text_editor.h"
#include "tests/platform/ui/qt_test_app.h"
#include "tests/support/scripted_prompt.h"
#include "views/common/ui/printing/quel_print_dialog.h"

namespace quel {
namespace {

// Exercises one header or footer page against a block it edits: a test fills the block, opens the
// page on it, selects cells with the mouse, works the controls and calls StoreToBlock before
// reading the block back. Much of the page's state follows the selected cell, so selecting another
// cell is a step of its own that puts pending editor text away. Several tests open a second page
// or decode the stored content, which shows that the block alone carries the result. The host is a
// stub without papers, and the fixture's prompt collects messages.
class HeaderPageHost final : public IPrintDialogHost {
 public:
  std::string PrinterName() const override { return "Office"; }
  std::string PrinterPort() const override { return "lpt1"; }
  void SelectPrinter(QWidget*) override {}
  PrinterPaperTable PrinterPapers() const override { return {}; }
  bool AskOutputFile(QWidget*, std::string&) override { return false; }
};

class PageSetupHeaderTest : public ::testing::Test {
 protected:
  void SetUp() override { TestApp(); }

  // Selects the cells from (r0, c0) to (r1, c1) with the mouse: a click,
  // then a shift-click.
  static void SelectCells(CPageSetupHeader& page, int r0, int c0, int r1, int c1) {
    QTableWidget* grid = page.Grid();
    // The rectangles are in viewport coordinates, which is why the clicks go to the viewport and
    // not to the grid itself.
    const QRect first = grid->visualRect(grid->model()->index(r0, c0));
    const QRect last = grid->visualRect(grid->model()->index(r1, c1));
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, first.center());
    // For a single cell the second click is left out; the plain click has already selected it.
    if (r0 != r1 || c0 != c1) QTest::mouseClick(grid->viewport(), Qt::LeftButton, Qt::ShiftModifier, last.center());
  }

  static CHeaderFooter BlockOfTextCells(int rows, int columns) {
    CHeaderFooter block;
    block.rowCount = rows;
    block.columnCount = columns;
    // Counts and cell list have to agree, as cells are addressed by row and column: 2 rows of 4
    // columns need 8 cells. Each cell starts with its default values.
    block.cells.resize(static_cast<std::size_t>(rows * columns));
    return block;
  }

  HeaderPageHost host;
  ScriptedPrompt prompt;
};

struct HeaderContentsCase {
  const char* name;
  std::int32_t kind;
  // How many choices the contents box must offer: 3 with Legend, 2 without.
  int entries;
};

class HeaderContentsByKind : public PageSetupHeaderTest, public ::testing::WithParamInterface<HeaderContentsCase> {};

TEST_P(HeaderContentsByKind, AnEmptyBlockOpensAsFourBySixTextCellsAndLegendOnlyWhereTheKindOffersIt) {
  // The block has no size set by the test, so the 4 by 6 grid is the page's own starting size.
  CHeaderFooter block;
  CPageSetupHeader page(block, GetParam().kind, host, prompt);
  page.show();
  EXPECT_EQ(page.Grid()->rowCount(), 4);
  EXPECT_EQ(page.Grid()->columnCount(), 6);
  EXPECT_EQ(page.ContentsBox()->count(), GetParam().entries);
  EXPECT_EQ(page.ContentsBox()->itemText(0), QStringLiteral("Text"));
  EXPECT_EQ(page.ContentsBox()->itemText(1), QStringLiteral("Picture"));
  // The third entry is checked only where it should exist; for the two-entry kinds the count above
  // already proves that Legend is absent.
  if (GetParam().entries == 3) {
    EXPECT_EQ(page.ContentsBox()->itemText(2), QStringLiteral("Legend"));
  }
  EXPECT_EQ(page.ShownGroup(), CPageSetupHeader::kTextGroup);
  EXPECT_EQ(page.ShowOnBox()->count(), 4);
  EXPECT_EQ(page.ShowOnBox()->itemText(2), QStringLiteral("Last Page"));
}

// The name function puts the kind into the test's name, so a failure reads "Gantt" or "Pert"
// instead of an index. Such names must be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(Kinds, HeaderContentsByKind,
                         ::testing::Values(HeaderContentsCase{"Gantt", kPageSetupBarchart, 3},
                                           HeaderContentsCase{"ResourceGraph", kPageSetupResGraph, 3},
                                           HeaderContentsCase{"ResourceSheet", kPageSetupResSheet, 2},
                                           HeaderContentsCase{"Pert", kPageSetupPert, 3},
                                           HeaderContentsCase{"Tornado", kPageSetupTornado, 2}),
                         [](const ::testing::TestParamInfo<HeaderContentsCase>& kindCase) {
                           return std::string(kindCase.param.name);
                         });

TEST_F(PageSetupHeaderTest, ATwoByTwoMergeIsStoredAgainstItsTopLeftCellAndLoadsBackAsOneSpan) {
  CHeaderFooter block;
  {
    // The inner scope destroys this page before the block is examined, so nothing below can depend
    // on its widgets.
    CPageSetupHeader page(block, kPageSetupPert, host, prompt);
    page.show();
    // Selects rows 1 to 2 and columns 2 to 3, four cells in all.
    SelectCells(page, 1, 2, 2, 3);
    ASSERT_TRUE(page.MergeButton()->isEnabled());
    page.MergeButton()->click();
    page.StoreToBlock();
  }
  EXPECT_EQ(block.rowCount, 4);
  EXPECT_EQ(block.columnCount, 6);
  // The top left cell of a merge carries -1 like an unmerged one; just the cells it covers point
  // at it. Code that looks for merges therefore has to look at the covered cells.
  EXPECT_EQ(block.Cell(1, 2).mergeRow, -1);
  EXPECT_EQ(block.Cell(1, 2).mergeColumn, -1);
  // The three covered cells each hold row 1, column 2, the position of the top left cell.
  for (const auto& [row, column] : {std::pair{1, 3}, std::pair{2, 2}, std::pair{2, 3}}) {
    EXPECT_EQ(block.Cell(row, column).mergeRow, 1) << row << column;
    EXPECT_EQ(block.Cell(row, column).mergeColumn, 2) << row << column;
  }
  EXPECT_EQ(block.Cell(0, 0).mergeRow, -1);

  CPageSetupHeader again(block, kPageSetupPert, host, prompt);
  EXPECT_EQ(again.Grid()->rowSpan(1, 2), 2);
  EXPECT_EQ(again.Grid()->columnSpan(1, 2), 2);
  CHeaderFooter stored;
  // Storing the freshly loaded model into an empty block must reproduce each cell, so loading and
  // storing are inverse for merged cells too.
  again.Model().StoreToBlock(stored);
  EXPECT_EQ(stored.cells, block.cells);

  // De-merge splits it back into single cells.
  again.show();
  // One click on the top left cell is enough to select the merged span and enable De-merge.
  SelectCells(again, 1, 2, 1, 2);
  ASSERT_TRUE(again.DemergeButton()->isEnabled());
  again.DemergeButton()->click();
  EXPECT_EQ(again.Grid()->rowSpan(1, 2), 1);
  again.StoreToBlock();
  // Covers the whole 4 by 6 block, so no covered cell may keep a stale reference to the former top
  // left cell.
  for (const CHeaderFooterCell& cell : block.cells) EXPECT_FALSE(cell.IsMerged());
}

TEST_F(PageSetupHeaderTest, ABorderBoxSetsAllFourFlagsOfEachSelectedCellFromTheBoxes) {
  CHeaderFooter block = BlockOfTextCells(2, 4);
  block.Cell(0, 1).borderLeft = 1;
  CPageSetupHeader page(block, kPageSetupPert, host, prompt);
  page.show();
  // Selecting a single cell loads its border flags into the boxes; box 0 is Left, box 2 is Top.
  SelectCells(page, 0, 1, 0, 1);
  EXPECT_TRUE(page.BorderBox(0)->isChecked());
  // Extending the selection leaves the boxes as they were.
  SelectCells(page, 0, 1, 0, 3);
  EXPECT_TRUE(page.BorderBox(0)->isChecked());
  page.BorderBox(2)->click();  // Top, with Left still checked
  page.StoreToBlock();
  // Only Top was clicked, yet the state of all four boxes is written to columns 1 to 3. Left was
  // still checked from column 1, so columns 2 and 3 gain a left border as well.
  for (int column = 1; column < 4; ++column) {
    const CHeaderFooterCell& cell = block.Cell(0, column);
    EXPECT_EQ(cell.borderLeft, 1U) << column;
    EXPECT_EQ(cell.borderTop, 1U) << column;
    EXPECT_EQ(cell.borderRight, 0U) << column;
    EXPECT_EQ(cell.borderBottom, 0U) << column;
  }
  // The neighbours to the left and below lie outside the selection and stay without a top border.
  EXPECT_EQ(block.Cell(0, 0).borderTop, 0U);
  EXPECT_EQ(block.Cell(1, 1).borderTop, 0U);
}

TEST_F(PageSetupHeaderTest, TheHeightIsTypedInMillimetresAndAnUntouchedHeightKeepsItsTenths) {
  CHeaderFooter block;
  block.blockHeight = 125;
  {
    CPageSetupHeader page(block, kPageSetupPert, host, prompt);
    // The block counts tenths of a millimetre: 125 is 12.5 mm and shows as 12. Writing the shown
    // text back would turn it into 120, so a store must leave the height alone unless the user
    // changed the edit.
    EXPECT_EQ(page.HeightEdit()->text(), QStringLiteral("12"));
    page.StoreToBlock();
  }
  EXPECT_EQ(block.blockHeight, 125);
  CPageSetupHeader page(block, kPageSetupPert, host, prompt);
  page.show();
  QLineEdit* edit = page.HeightEdit();
  edit->setFocus();
  edit->selectAll();
  QTest::keyClicks(edit, "14");
  QTest::keyClick(edit, Qt::Key_Return);
  // Return alone commits the height, without StoreToBlock: 14 mm becomes 140 tenths.
  EXPECT_EQ(block.blockHeight, 140);
}

TEST_F(PageSetupHeaderTest, ATextCellTurnedPictureKeepsItsTextUntilAPictureIsChosen) {
  CHeaderFooter block = BlockOfTextCells(1, 2);
  // The escaped braces are literal characters in RTF, so the placeholder reaches the editor as
  // "{page}" instead of opening a group.
  const std::string rtf = R"({\rtf1\ansi{\fonttbl{\f0 Arial;}}\f0\fs16 Page \{page\}\par})";
  block.Cell(0, 0).content = rtf;
  CPageSetupHeader page(block, kPageSetupPert, host, prompt);
  page.show();
  SelectCells(page, 0, 0, 0, 0);
  EXPECT_EQ(page.Editor()->toPlainText(), QStringLiteral("Page {page}"));
  page.ContentsBox()->setCurrentIndex(1);
  // Setting the index from code does not emit activated in Qt, which is kept for a user's choice,
  // so the test emits it itself.
  emit page.ContentsBox()->activated(1);
  EXPECT_EQ(page.ShownGroup(), CPageSetupHeader::kPictureGroup);
  EXPECT_EQ(page.Grid()->item(0, 0)->text(), QStringLiteral("Picture"));
  // Leaving the cell is the moment when editor content could be written over it; the text has to
  // survive that and the store although the kind is now Picture.
  SelectCells(page, 0, 1, 0, 1);
  page.StoreToBlock();
  EXPECT_EQ(block.Cell(0, 0).contentKind, CHeaderFooterCell::kPicture);
  EXPECT_EQ(ReadRtf(block.Cell(0, 0).content).PlainText(), "Page {page}");
}

TEST_F(PageSetupHeaderTest, TextTypedIntoTheEditorGoesIntoItsCellWhenAnotherCellIsSelected) {
  CHeaderFooter block;
  CPageSetupHeader page(block, kPageSetupResSheet, host, prompt);
  page.show();
  SelectCells(page, 0, 1, 0, 1);
  page.Editor()->setFocus();
  QTest::keyClicks(page.Editor(), "Plan {title}");
  // Selecting a far cell moves the typed text into cell (0, 1) and loads the new cell, whose empty
  // content clears the editor.
  SelectCells(page, 3, 5, 3, 5);
  EXPECT_TRUE(page.Editor()->toPlainText().isEmpty());
  page.StoreToBlock();
  // The content is stored as RTF, so it is compared after reading it back as plain text.
  EXPECT_EQ(ReadRtf(block.Cell(0, 1).content).PlainText(), "Plan {title}");
  // Cells nobody touched keep what they held: nothing.
  EXPECT_TRUE(block.Cell(3, 5).content.empty());
  // An untouched cell must stay truly empty; an RTF shell around no text would count as a change
  // to the block.
  EXPECT_TRUE(block.Cell(0, 0).content.empty());
}

TEST_F(PageSetupHeaderTest, BoldOnAPartlyBoldSelectionMakesItAllBoldThenAllPlain) {
  CHeaderFooter block = BlockOfTextCells(1, 1);
  // "ab" is plain and "cd" is bold, which makes the selection mixed.
  block.Cell(0, 0).content = R"({\rtf1\ansi{\fonttbl{\f0 Arial;}}\f0\fs16 ab\b cd\b0\par})";
  CPageSetupHeader page(block, kPageSetupPert, host, prompt);
  page.show();
  page.Editor()->selectAll();
  page.BoldBox()->click();
  page.StoreToBlock();
  const std::vector<RichLine> bold = ReadRtf(block.Cell(0, 0).content).Lines();
  ASSERT_EQ(bold.size(), 1U);
  // Once "ab" and "cd" share the same format they come back as one run "abcd".
  EXPECT_EQ(bold.front().runs.size(), 1U);
  for (const RichRun& run : bold.front().runs) EXPECT_TRUE(run.format.Has(kRichBold)) << run.text;
  // The selection is now wholly bold, so the same click takes bold away from all of it.
  page.Editor()->selectAll();
  page.BoldBox()->click();
  page.StoreToBlock();
  const std::vector<RichLine> plain = ReadRtf(block.Cell(0, 0).content).Lines();
  // The size is asserted before front() is used, which would be undefined on an empty list.
  ASSERT_EQ(plain.size(), 1U);
  for (const RichRun& run : plain.front().runs) EXPECT_FALSE(run.format.Has(kRichBold)) << run.text;
}

TEST_F(PageSetupHeaderTest, ACustomLegendChoiceIsStoredAsAutoGenerateOne) {
  CHeaderFooter block = BlockOfTextCells(1, 2);
  // The legend cell has no content yet, and the page then starts on the automatic legend with
  // Define disabled.
  block.Cell(0, 0).contentKind = CHeaderFooterCell::kLegend;
  CPageSetupHeader page(block, kPageSetupBarchart, host, prompt);
  page.show();
  SelectCells(page, 0, 0, 0, 0);
  EXPECT_EQ(page.ShownGroup(), CPageSetupHeader::kLegendGroup);
  EXPECT_FALSE(page.DefineButton()->isEnabled());
  page.CustomLegendRadio()->click();
  EXPECT_TRUE(page.DefineButton()->isEnabled());
  page.StoreToBlock();
  // The stored value runs against the button names: the custom choice is written as 1, the
  // automatic one as 0.
  EXPECT_EQ(ReadLegendAutoGenerate(block.Cell(0, 0).content), 1);
  page.AutoLegendRadio()->click();
  page.StoreToBlock();
  EXPECT_EQ(ReadLegendAutoGenerate(block.Cell(0, 0).content), 0);
  // Switching there and back leaves the font at its defaults.
  EXPECT_EQ(ReadLegendFont(block.Cell(0, 0).content), LegendFont{});
}

TEST_F(PageSetupHeaderTest, RowsAndColumnsGrowAndShrinkButTheLastStays) {
  CHeaderFooter block = BlockOfTextCells(1, 1);
  CPageSetupHeader page(block, kPageSetupPert, host, prompt);
  // The block is 1 by 1, so both deletions must be without effect.
  page.DeleteRowButton()->click();
  page.DeleteColumnButton()->click();
  EXPECT_EQ(page.Grid()->rowCount(), 1);
  EXPECT_EQ(page.Grid()->columnCount(), 1);
  page.AddRowButton()->click();
  page.AddColumnButton()->click();
  page.AddColumnButton()->click();
  page.StoreToBlock();
  EXPECT_EQ(block.rowCount, 2);
  EXPECT_EQ(block.columnCount, 3);
  // One added row and two added columns make 2 by 3, hence 6 cells, and the column widths must
  // list 3 weights to match.
  EXPECT_EQ(block.cells.size(), 6U);
  EXPECT_EQ(ReadGridWeights(block.columnWidths, 3).size(), 3U);
}

TEST_F(PageSetupHeaderTest, AnUnreadablePictureKeepsTheCellAndTellsTheUserAReadableOneIsStoredAsBitmap) {
  CHeaderFooter block = BlockOfTextCells(1, 1);
  block.Cell(0, 0).contentKind = CHeaderFooterCell::kPicture;
  // A marker that is no real picture: any rewriting of the cell would show at once.
  block.Cell(0, 0).content = "kept";
  CPageSetupHeader page(block, kPageSetupPert, host, prompt);
  page.show();
  QTemporaryDir folder;
  const QString broken = folder.filePath(QStringLiteral("broken.bmp"));
  {
    // The file object's scope closes it, so the bytes are on disk before the page reads them.
    QFile file(broken);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("not a picture");
  }
  EXPECT_FALSE(page.LoadPictureFile(broken.toStdString()));
  ASSERT_EQ(prompt.Shown().size(), 1U);
  EXPECT_NE(prompt.Shown().front().text.find("could not be read"), std::string::npos);
  page.StoreToBlock();
  // A failed load leaves the content as it was, even after a store.
  EXPECT_EQ(block.Cell(0, 0).content, "kept");

  // A JPEG is stored as a bitmap whatever its name says.
  QImage image(8, 4, QImage::Format_RGB32);
  image.fill(Qt::red);
  const QString picture = folder.filePath(QStringLiteral("logo.bmp"));
  // The format argument outranks the file suffix, so this writes JPEG data under a .bmp name and a
  // loader that trusts the name would store the wrong bytes.
  ASSERT_TRUE(image.save(picture, "JPG"));
  EXPECT_TRUE(page.LoadPictureFile(picture.toStdString()));
  page.StoreToBlock();
  std::string bytes;
  ASSERT_TRUE(DecodeCellPicture(block.Cell(0, 0).content, bytes));
  // Bitmap files begin with the letters BM.
  EXPECT_EQ(bytes.substr(0, 2), "BM");
  QImage back;
  ASSERT_TRUE(back.loadFromData(reinterpret_cast<const uchar*>(bytes.data()), static_cast<int>(bytes.size())));
  // Only the size is compared; JPEG is lossy, so exact colours could not be relied on.
  EXPECT_EQ(back.size(), QSize(8, 4));
}

}  // namespace
}  // namespace quel
