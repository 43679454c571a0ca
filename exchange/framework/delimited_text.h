#pragma once
// Reading delimited text line by line and taking fields out of a line by
// position or by header name, as the readers of comma-separated files do.
// A field may be enclosed in double quotes, which let it hold separators;
// inside a field a doubled quote stands for one quote.
#include <istream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace quel {

// A field as it stands between separators, cleaned: one that begins and ends
// with a quote loses both; then every quote is dropped and the character
// after it kept, so a doubled quote gives one.
std::string UnquoteDelimitedField(std::string_view field);

class DelimitedTextReader {
 public:
  // Reads the next line that is not blank into the current line (without
  // its line break, a CR before the LF included). False when the file has
  // no further line; the end flag is then set, and it is also set when
  // nothing at all follows the line read.
  bool ReadNextLine(std::istream& file);
  const std::string& GetCurrentLine() const { return line_; }
  // A line read by the caller becomes the current line.
  void SetCurrentLine(std::string line) { line_ = std::move(line); }
  bool IsEndOfFile() const { return endOfFile_; }

  // The field separator; "," unless set. An ASCII character.
  void SetSeparator(char separator) { separator_ = separator; }
  char GetSeparator() const { return separator_; }

  // Field n (from 0) of the current line; empty for a negative n and for a
  // field beyond the last. A field that begins and ends with a quote loses
  // both; then every quote is dropped and the character after it kept, so a
  // doubled quote gives one.
  std::string GetDelimitedField(int n) const;

  // The column names the reader looks for, in its order: the list split at
  // every ",", each part taken as it stands.
  void SetExpectedColumns(std::string_view list);
  const std::vector<std::string>& GetExpectedColumns() const { return expected_; }
  // Treats the current line as a header: each expected column gets the
  // position of the (last) field whose upper-cased text equals its name, or
  // -1. True when at least one was found.
  bool MapHeaderColumns();
  // The field position of expected column i; -1 when the header lacks it
  // or i names no expected column (GetDelimitedField(-1) is empty).
  int GetColumnPosition(int expected) const;

 private:
  std::string line_;
  bool endOfFile_ = false;
  char separator_ = ',';
  std::vector<std::string> expected_;
  std::vector<int> columnMap_;
};

}  // namespace quel
