/*
 * Writes rich text, or a list of paragraphs and table rows, as ASCII RTF. WriteRtf wraps each line
 * of a text in a block and hands the blocks to WriteRtfDocument. That function goes over the runs
 * twice: first to collect fonts and colours, then, with both tables written, to write the body
 * through AppendRuns and AppendEscaped. Both passes share the same lookups, so a run gets the
 * number its table entry was written under.
 */
#include <functional>
#include <string>
#include <vector>

#include "core/text.h"
#include "platform/richtext/rich_text_rtf.h"
#include "platform/text/ansi_code_page.h"

namespace quel {

namespace {

constexpr int kTwipsPerHalfPoint = 10;

struct RtfFontEntry {
  std::string face;
  int charSet = 0;
  int pitchAndFamily = 0;
  bool operator==(const RtfFontEntry&) const = default;
};

// Adds a value that is not found, so a lookup can grow the table. Equal values share one entry,
// and numbers follow the order of first use.
template <typename T>
int IndexOf(std::vector<T>& table, const T& value) {
  for (std::size_t i = 0; i < table.size(); ++i)
    if (table[i] == value) return static_cast<int>(i);
  table.push_back(value);
  return static_cast<int>(table.size() - 1);
}

// Writes no delimiter after the number. The caller must follow it with a backslash or a space, or
// a digit in the text would join the number.
void AppendNumber(std::string& out, std::string_view word, int number) {
  out += '\\';
  out += word;
  out += std::to_string(number);
}

void AppendEscaped(std::string& out, std::string_view text) {
  static constexpr char kHex[] = "0123456789abcdef";
  for (std::size_t pos = 0; pos < text.size();) {
    std::size_t length = 1;
    const char32_t code = DecodeUtf8At(text, pos, &length);
    const std::string_view character = text.substr(pos, length);
    pos += std::max<std::size_t>(length, 1);
    if (code == U'\\' || code == U'{' || code == U'}') {
      out += '\\';
      out += static_cast<char>(code);
    } else if (code == U'\t') {
      // The space ends the control word and is not printed; without it, a letter after the tab
      // would become part of the word.
      out += "\\tab ";
    } else if (code >= 0x20 && code < 0x7F) {
      out += static_cast<char>(code);
    } else if (code < 0x20 || code == 0x7F) {
      // Other control characters do not print.
    } else if (FitsAnsiCodePage(character)) {
      // A character of the code page becomes two hex digits: é is byte 0xE9 and gives "\'e9".
      const auto byte = static_cast<unsigned char>(Utf8ToAnsi(character)[0]);
      out += "\\'";
      out += kHex[byte >> 4];
      out += kHex[byte & 0x0F];
    } else {
      const std::u16string units = ToUtf16(character);
      for (const char16_t unit : units) {
        AppendNumber(out, "u", static_cast<std::int16_t>(unit));
        out += '?';
      }
    }
  }
}

}  // namespace

namespace {

// The width a table row's cells share: A4 less margins.
constexpr int kRtfTableWidthTwips = 9000;

void AppendRuns(std::string& out, const std::vector<RichRun>& runs, const std::function<int(const RichCharFormat&)>& fontOf,
                const std::function<int(const RichCharFormat&)>& colourOf) {
  for (const RichRun& run : runs) {
    const RichCharFormat& format = run.format;
    // Resets the character format, so nothing carries over from the run before and only effects
    // that are on need writing.
    out += "\\plain";
    AppendNumber(out, "f", fontOf(format));
    // RTF sizes are whole half-points, so the division drops the remainder: 205 twips become
    // "\fs20".
    AppendNumber(out, "fs", format.height / kTwipsPerHalfPoint);
    if (format.Has(kRichBold)) out += "\\b";
    if (format.Has(kRichItalic)) out += "\\i";
    if (format.Has(kRichUnderline)) out += "\\ul";
    AppendNumber(out, "cf", colourOf(format));
    if (format.offset > 0) AppendNumber(out, "up", format.offset / kTwipsPerHalfPoint);
    if (format.offset < 0) AppendNumber(out, "dn", -format.offset / kTwipsPerHalfPoint);
    // Ends the last control word, so that a text starting with "5" does not turn "\cf0" into
    // "\cf05".
    out += ' ';
    AppendEscaped(out, run.text);
  }
}

}  // namespace

std::string WriteRtf(const RichText& text) {
  std::vector<RtfBlock> blocks;
  // Lines returns a fresh vector, so moving its lines out leaves the text unchanged. Empty text
  // still gives one line, written as a bare \par, which the reader removes again.
  for (RichLine& line : text.Lines()) blocks.push_back(RtfBlock{false, std::move(line), {}});
  return WriteRtfDocument(blocks, text.DefaultFormat());
}

std::string WriteRtfDocument(const std::vector<RtfBlock>& blocks, const RichCharFormat& defaultFormat) {
  std::vector<RtfFontEntry> fonts;
  std::vector<ColourRef> colours;
  // The tables first, so that the body can refer to them.
  const std::function<int(const RichCharFormat&)> fontOf = [&fonts](const RichCharFormat& format) {
    return IndexOf(fonts, RtfFontEntry{format.face, format.charSet, format.pitchAndFamily});
  };
  const std::function<int(const RichCharFormat&)> colourOf = [&colours](const RichCharFormat& format) {
    // Entry 0 of the colour table is the automatic colour, so chosen colours start at 1.
    return format.Has(kRichAutoColour) ? 0 : IndexOf(colours, format.colour) + 1;
  };
  // Called for its effect on the tables. It must see every run the body writes, as an entry first
  // added by the body would come after its table was written.
  const auto collect = [&](const std::vector<RichRun>& runs) {
    for (const RichRun& run : runs) {
      fontOf(run.format);
      colourOf(run.format);
    }
  };
  // Goes first so that the default font is number 0, the one \deff0 names.
  fontOf(defaultFormat);
  for (const RtfBlock& block : blocks) {
    collect(block.paragraph.runs);
    for (const auto& cell : block.cells) collect(cell);
  }

  std::string out = "{\\rtf1\\ansi\\ansicpg1252\\deff0\\uc1{\\fonttbl";
  static constexpr std::string_view kFamilies[] = {"fnil", "froman", "fswiss", "fmodern", "fscript", "fdecor"};
  for (std::size_t i = 0; i < fonts.size(); ++i) {
    out += '{';
    AppendNumber(out, "f", static_cast<int>(i));
    const int family = (fonts[i].pitchAndFamily >> 4) & 0x0F;
    out += '\\';
    // The high four bits name the family, as in the reader: 0x20 gives index 2, "fswiss". Values
    // of 6 and over are written as "fnil".
    out += kFamilies[family < 6 ? family : 0];
    if ((fonts[i].pitchAndFamily & 0x03) != 0) AppendNumber(out, "fprq", fonts[i].pitchAndFamily & 0x03);
    AppendNumber(out, "fcharset", fonts[i].charSet);
    out += ' ';
    AppendEscaped(out, fonts[i].face);
    out += ";}";
  }
  // The bare ';' is entry 0, a colour without components.
  out += "}{\\colortbl ;";
  for (const ColourRef colour : colours) {
    // Red is in the lowest byte: 0x2010FF is written as red 255, green 16, blue 32.
    AppendNumber(out, "red", static_cast<int>(colour & 0xFF));
    AppendNumber(out, "green", static_cast<int>((colour >> 8) & 0xFF));
    AppendNumber(out, "blue", static_cast<int>((colour >> 16) & 0xFF));
    out += ';';
  }
  out += "}\r\n";
  for (const RtfBlock& block : blocks) {
    if (block.isRow) {
      // A row without cells writes nothing, and the division below never meets a zero.
      if (block.cells.empty()) continue;
      out += "\\trowd\\trgaph108";
      const int width = kRtfTableWidthTwips / static_cast<int>(block.cells.size());
      for (std::size_t i = 0; i < block.cells.size(); ++i) {
        out += "\\clbrdrt\\brdrs\\clbrdrl\\brdrs\\clbrdrb\\brdrs\\clbrdrr\\brdrs";
        // \cellx gives the right edge of a cell, not its width: three cells end at 3000, 6000 and
        // 9000.
        AppendNumber(out, "cellx", width * static_cast<int>(i + 1));
      }
      for (const auto& cell : block.cells) {
        out += "\\pard\\intbl";
        AppendRuns(out, cell, fontOf, colourOf);
        out += "\\cell";
      }
      out += "\\row\r\n";
      continue;
    }
    const RichLine& line = block.paragraph;
    // \pard clears the paragraph settings of the block before, such as \intbl after a table row.
    out += "\\pard";
    out += line.alignment == RichAlignment::centre ? "\\qc" : line.alignment == RichAlignment::right ? "\\qr" : "\\ql";
    AppendRuns(out, line.runs, fontOf, colourOf);
    out += "\\par\r\n";
  }
  out += '}';
  return out;
}

}  // namespace quel
