// Sheet cells as clipboard text: the copied form read back by an RFC 4180
// reader, and the measuring and reading of pasted text.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "views/barchart/commands/cell_clipboard_text.h"

namespace quel {
namespace {

// An RFC 4180 reader (tab-separated, CR LF lines, "" inside quotes).
std::vector<std::vector<std::string>> ReadTabRecords(const std::string& text) {
  std::vector<std::vector<std::string>> records;
  std::vector<std::string> record;
  std::string field;
  bool quoted = false;
  for (std::size_t at = 0; at < text.size(); ++at) {
    const char c = text[at];
    if (quoted) {
      if (c == '"' && at + 1 < text.size() && text[at + 1] == '"') {
        field += '"';
        ++at;
      } else if (c == '"') {
        quoted = false;
      } else {
        field += c;
      }
    } else if (c == '"') {
      quoted = true;
    } else if (c == '\t') {
      record.push_back(field);
      field.clear();
    } else if (c == '\r' && at + 1 < text.size() && text[at + 1] == '\n') {
      record.push_back(field);
      field.clear();
      records.push_back(record);
      record.clear();
      ++at;
    } else {
      field += c;
    }
  }
  return records;
}

TEST(CellClipboardText, AFieldWithALineBreakIsQuotedAndReadsBackAsOneField) {
  std::string text;
  AppendCellField(text, "first\nsecond");
  text += '\t';
  AppendCellField(text, "plain");
  text += "\r\n";
  EXPECT_EQ(ReadTabRecords(text), (std::vector<std::vector<std::string>>{{"first\nsecond", "plain"}}));
  std::size_t position = 0;
  EXPECT_EQ(ReadCellField(text, position, false), "first\nsecond");
  EXPECT_EQ(ReadCellField(text, position, false), "plain");
  EXPECT_EQ(MeasureCellText(text).columns, 2);
  EXPECT_EQ(MeasureCellText(text).lines, 1);
}

TEST(CellClipboardText, ALeadingLineFeedIsNotQuoted) {
  std::string text;
  AppendCellField(text, "\nx");
  EXPECT_EQ(text, "\nx");
}

TEST(CellClipboardText, MeasuresColumnsOnTheFirstLineAndLinesOutsideQuotes) {
  const struct {
    const char* text;
    int columns;
    int lines;
  } cases[] = {
      {"", 0, 0},
      {"\n", 1, 1},
      {"a\tb\r\nc\r\n", 2, 2},
      {"a\tb\tc\nd\te\tf\tg\n", 3, 2},
      {"\"x\ny\"\tz\n", 2, 1},
      {"\"open\tstill\nopen", 2, 0},
  };
  for (const auto& entry : cases) {
    SCOPED_TRACE(entry.text);
    const CellTextSize size = MeasureCellText(entry.text);
    EXPECT_EQ(size.columns, entry.columns);
    EXPECT_EQ(size.lines, entry.lines);
  }
}

TEST(CellClipboardText, ReadsFieldsToTheLineEndAndSkipsToTheNextLine) {
  const std::string text = "a\tb\r\nc\n";
  std::size_t position = 0;
  EXPECT_EQ(ReadCellField(text, position, false), "a");
  EXPECT_EQ(ReadCellField(text, position, false), "b");
  // The line end stays: a short line gives empty fields.
  EXPECT_EQ(ReadCellField(text, position, false), "");
  ReadCellField(text, position, true);
  EXPECT_EQ(ReadCellField(text, position, false), "c");
  ReadCellField(text, position, true);
  EXPECT_EQ(ReadCellField(text, position, false), "");
  EXPECT_EQ(position, kCellTextEnd);
  ReadCellField(text, position, true);
  EXPECT_EQ(position, kCellTextEnd);
}

TEST(CellClipboardText, UnbalancedQuotesReadToTheEndOfTheText) {
  const std::string text = "\"open\nstill";
  std::size_t position = 0;
  EXPECT_EQ(ReadCellField(text, position, false), "open\nstill");
  EXPECT_EQ(position, kCellTextEnd);
}

TEST(CellClipboardText, DoubledQuotesGiveOneQuote) {
  const std::string text = "say \"\"hi\"\"\n";
  std::size_t position = 0;
  EXPECT_EQ(ReadCellField(text, position, false), "say \"hi\"");
}

}  // namespace
}  // namespace quel
