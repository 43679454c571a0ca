/*
 * Tests reading RTF into rich text, writing it back, and an edit control that loads and returns
 * RTF. Small hand-written documents check the reader's text, fonts, colours and alignment. One
 * mixed sample then serves the writer, an outside converter and the control, so that escapes,
 * non-ASCII text and several formats meet in one document. The control tests load RTF, select a
 * range, change it and look at single characters, since the setters act on the current selection.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

#include "platform/richtext/our_rich_edit_ctrl.h"
#include "platform/richtext/rich_text_rtf.h"
#include "tests/support/program_output.h"

namespace quel {
namespace {

struct RtfReadCase {
  const char* name;
  const char* rtf;
  const char* text;
};

class RtfReadTextTest : public ::testing::TestWithParam<RtfReadCase> {};

TEST_P(RtfReadTextTest, GivesTheDocumentText) {
  EXPECT_EQ(ReadRtf(GetParam().rtf).PlainText(), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(
    Rtf, RtfReadTextTest,
    ::testing::Values(
        RtfReadCase{"AnsiEscapes", R"({\rtf1\ansi caf\'e9 \'80 \'93x\'94\par})", "caf\xC3\xA9 \xE2\x82\xAC \xE2\x80\x9Cx\xE2\x80\x9D"},
        RtfReadCase{"UnicodeSkipsFallback", R"({\rtf1\uc1 a\u8364?b\u-3913?c\par})", "a\xE2\x82\xAC" "b\xEF\x82\xB7" "c"},
        RtfReadCase{"UnicodeSkipsTwoFallbacks", R"({\rtf1\uc2 x\u945\'3f\'3fy\par})", "x\xCE\xB1y"},
        RtfReadCase{"SurrogatePair", R"({\rtf1 \u-10179?\u-8704?\par})", "\xF0\x9F\x98\x80"},
        RtfReadCase{"UnknownGroupsSkipped",
                    R"({\rtf1{\*\generator Riched20 10.0;}{\stylesheet{\s0 Normal;}}{\*\unknown secret}A\foo12 B\par})", "AB"},
        RtfReadCase{"EscapedSymbols", R"({\rtf1 a\\b\{c\}\tab d\par})", "a\\b{c}\td"},
        RtfReadCase{"Paragraphs", R"({\rtf1 one\par two\par})", "one\ntwo"},
        RtfReadCase{"EmptyLastParagraph", R"({\rtf1 one\par\par})", "one\n"},
        RtfReadCase{"CutShort", R"({\rtf1\ansi Hello \b Wor)", "Hello Wor"},
        RtfReadCase{"CutInsideEscape", R"({\rtf1 ab\')", "ab"},
        RtfReadCase{"ExtraClosingBrace", R"({\rtf1 A}}B)", "A"},
        RtfReadCase{"NotRtf", "Page {page}", "Page {page}"},
        RtfReadCase{"Empty", "", ""}),
    [](const auto& param) { return std::string(param.param.name); });

TEST(RtfReader, ReadsFontsColoursEffectsAndAlignment) {
  const RichText text = ReadRtf(
      R"({\rtf1\ansi\deff0{\fonttbl{\f0\fswiss\fcharset0 Arial;}{\f1\froman Times New Roman;}})"
      R"({\colortbl ;\red255\green0\blue0;}\pard\qc\f1\fs32\b\i\ul\cf1 Big\b0\i0\ulnone\cf0\f0\fs16  small\par)"
      R"(\pard\qr right\par})");
  const std::vector<RichLine> lines = text.Lines();
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0].alignment, RichAlignment::centre);
  EXPECT_EQ(lines[1].alignment, RichAlignment::right);
  ASSERT_EQ(lines[0].runs.size(), 2u);
  const RichCharFormat& big = lines[0].runs[0].format;
  EXPECT_EQ(lines[0].runs[0].text, "Big");
  EXPECT_EQ(big.face, "Times New Roman");
  // Heights are in twips, a twentieth of a point, while \fs counts half points: 32 is 16 points,
  // or 320.
  EXPECT_EQ(big.height, 320);
  EXPECT_EQ(big.effects & (kRichBold | kRichItalic | kRichUnderline), kRichBold | kRichItalic | kRichUnderline);
  EXPECT_FALSE(big.Has(kRichAutoColour));
  // Red sits in the lowest byte. \cf1 picks the second table entry; the first, empty one is the
  // automatic colour that \cf0 returns to.
  EXPECT_EQ(big.colour, 0x0000FFu);
  const RichCharFormat& small = lines[0].runs[1].format;
  // Of the two blanks after \fs16 the first only ends the control word; the second is text.
  EXPECT_EQ(lines[0].runs[1].text, " small");
  EXPECT_EQ(small.face, "Arial");
  EXPECT_EQ(small.height, 160);
  EXPECT_EQ(small.effects, kRichAutoColour);
}

// Gives four lines: the first centred, the second right-aligned, the third empty, the last "done".
// The third insertion spans line ends, so its format has to carry across them.
RichText BuildMixedRichText() {
  RichText text;
  RichCharFormat plain;
  RichCharFormat bold = plain;
  bold.effects |= kRichBold;
  RichCharFormat red;
  red.face = "Courier New";
  red.height = 280;
  // Assigned, not added, so kRichAutoColour stays out and the explicit colour below applies.
  red.effects = kRichItalic | kRichUnderline;
  red.colour = 0x0000FF;
  red.pitchAndFamily = 0x31;
  text.Insert(0, "Plan {title}\n", plain);
  text.Insert(text.Length(), "caf\xC3\xA9 \xE2\x82\xAC \xCE\xB1\xCE\xB2 ", bold);
  text.Insert(text.Length(), "{braces} \\ \xF0\x9F\x98\x80\n\ndone", red);
  text.SetAlignment(0, RichAlignment::centre);
  text.SetAlignment(1, RichAlignment::right);
  return text;
}

// A font name may hold a character beyond 16 bits as a \u surrogate pair, as
// the text may; a surrogate without its partner is dropped there too (it was
// kept as bytes no UTF-8 text holds, and the name changed on every write).
TEST(RtfReader, FontNamesJoinSurrogatePairsAndDropLoneSurrogates) {
  const RichText read = ReadRtf(R"({\rtf1\ansi{\fonttbl{\f0\fnil A\u-10179?\u-8704?B;}{\f1\fnil C\u-8704?D;}})"
                                R"(\f0 x\f1 y})");
  const std::vector<RichLine> lines = read.Lines();
  ASSERT_EQ(lines.size(), 1u);
  ASSERT_EQ(lines[0].runs.size(), 2u);
  // The literal is split because B is a hex digit and would be read as part of the \x80 escape.
  EXPECT_EQ(lines[0].runs[0].format.face, "A\xF0\x9F\x98\x80"
                                          "B");
  EXPECT_EQ(lines[0].runs[1].format.face, "CD");
  EXPECT_EQ(ReadRtf(WriteRtf(read)), read);
}

TEST(RtfWriter, WriteReadWriteGivesTheSameTextAndRuns) {
  const RichText original = BuildMixedRichText();
  const std::string written = WriteRtf(original);
  const RichText read = ReadRtf(written);
  EXPECT_EQ(read, original);
  EXPECT_EQ(WriteRtf(read), written);
  // Plain ASCII: the code page never matters to a reader.
  for (const char c : written) EXPECT_LT(static_cast<unsigned char>(c), 0x80u);
}

TEST(RtfWriter, UnrtfReadsTheSameText) {
  const RichText original = BuildMixedRichText();
  const std::filesystem::path file =
      std::filesystem::temp_directory_path() / ("quel_rtf_" + std::to_string(::getpid()) + ".rtf");
  // The unnamed stream closes at the end of this statement, so the file is complete before unrtf
  // starts.
  std::ofstream(file, std::ios::binary) << WriteRtf(original);
  // Its HTML form names every character outside ASCII as an entity.
  const std::optional<std::string> out = ProgramOutput("unrtf", {"--html", file.string()});
  // Removed before the skip below, which leaves the test at once and would keep the file behind.
  std::filesystem::remove(file);
  if (!out) GTEST_SKIP() << "unrtf is not installed";
  for (const char* expected : {"Plan {title}", "caf&eacute; &euro; &alpha;&beta;", "{braces} \\", "done",
                               "<center>", "<div align=\"right\">", "<b>", "<i>", "<u>"})
    EXPECT_NE(out->find(expected), std::string::npos) << expected << " in\n" << *out;
}

TEST(OurRichEditCtrl, FontSizeIsKeptInTwips) {
  COurRichEditCtrl control;
  control.SetRTF(R"({\rtf1 abc\par})");
  control.SetSel(0, -1);
  control.SetFontSize(8);
  // 8 points times 20 twips is 160.
  EXPECT_EQ(control.Text().FormatAt(1).height, 160);
  EXPECT_EQ(control.GetFontSize(), 8);
  control.SetFontName("Liberation Serif");
  EXPECT_EQ(control.GetFontName(), "Liberation Serif");
  control.SetTextColor(0x00FF00);
  EXPECT_EQ(control.GetTextColor(), 0x00FF00u);
  EXPECT_FALSE(control.Text().FormatAt(0).Has(kRichAutoColour));
}

TEST(OurRichEditCtrl, BoldOnAPartlyBoldSelectionMakesAllBoldThenAllPlain) {
  COurRichEditCtrl control;
  control.SetRTF(R"({\rtf1 ab\b cd\b0 ef\par})");
  // Selects b, c, d and e, of which only c and d are bold. On such a mix the bold bit of the mask
  // is clear, and the first toggle turns bold on for all four.
  control.SetSel(1, 5);
  std::uint32_t mask = 0;
  control.GetSelectionCharFormat(&mask);
  EXPECT_EQ(mask & kRichMaskBold, 0u);
  control.ToggleBold();
  for (int i = 1; i < 5; ++i) EXPECT_TRUE(control.Text().FormatAt(i).Has(kRichBold)) << i;
  EXPECT_TRUE(control.IsBold());
  control.ToggleBold();
  for (int i = 0; i < 6; ++i) EXPECT_FALSE(control.Text().FormatAt(i).Has(kRichBold)) << i;
  // Only the selection changed.
  control.SetSel(0, 0);
  // An empty selection holds no characters to change, so the toggle must leave the first one
  // plain.
  control.ToggleItalic();
  EXPECT_FALSE(control.Text().FormatAt(0).Has(kRichItalic));
}

TEST(OurRichEditCtrl, SetRtfOfGetRtfKeepsTheRunsAndAlignment) {
  COurRichEditCtrl control;
  control.SetRTF(WriteRtf(BuildMixedRichText()));
  COurRichEditCtrl copy;
  copy.SetRTF(control.GetRTF());
  EXPECT_EQ(copy.Text(), control.Text());
  copy.SetSel(0, 2);
  EXPECT_TRUE(copy.IsAlignedCenter());
  copy.AlignRight();
  EXPECT_TRUE(copy.IsAlignedRight());
  // The text ends in "done", so the last four characters are selected; -1 stands for the end of
  // the text.
  copy.SetSel(copy.Text().Length() - 4, -1);
  EXPECT_EQ(copy.GetSelectedText(), "done");
  EXPECT_TRUE(copy.IsItalic());
  // Position 20 lies in the bold run and the selection in the italic one, so the formats differ
  // and == gives false; the helper must agree.
  EXPECT_TRUE(COurRichEditCtrl::SameCharFormat(copy.GetSelectionCharFormat(), control.Text().FormatAt(20)) ==
              (copy.GetSelectionCharFormat() == control.Text().FormatAt(20)));
}

TEST(OurRichEditCtrl, EmptyRtfEmptiesTheControl) {
  COurRichEditCtrl control;
  control.SetRTF(R"({\rtf1 abc\par})");
  // Loaded over earlier text, so this shows that empty input clears the control, not just that a
  // new one starts empty.
  control.SetRTF("");
  EXPECT_TRUE(control.Text().Empty());
  EXPECT_EQ(control.GetSelectedText(), "");
}

TEST(OurRichEditCtrl, ReplaceSelKeepsTheFormatAtTheMatch) {
  COurRichEditCtrl control;
  control.SetRTF(R"({\rtf1 a\b \{page\}\b0 z\par})");
  // Characters 1 to 6 are "{page}". Two characters replace them, so the selection start ends at 1
  // + 2 = 3, just behind the new text.
  control.SetSel(1, 7);
  control.ReplaceSel("12");
  EXPECT_EQ(control.Text().PlainText(), "a12z");
  EXPECT_TRUE(control.Text().FormatAt(1).Has(kRichBold));
  EXPECT_TRUE(control.Text().FormatAt(2).Has(kRichBold));
  EXPECT_FALSE(control.Text().FormatAt(3).Has(kRichBold));
  EXPECT_EQ(control.SelectionStart(), 3);
}

}  // namespace
}  // namespace quel
