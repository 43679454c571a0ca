/*
 * Turns the text of a record source into a RecordStatement by recursive-free, left-to-right
 * scanning. ParseRecordStatement first tries the keyword "select"; without it the whole text must
 * be one table name. StatementScanner holds the position, and its Take methods skip leading space
 * and move past what they accept. An optional token returns false when absent, while a missing
 * name or number throws through Refuse.
 */
#include "exchange/msproject/database/record_statement.h"

#include <cctype>
#include <charconv>

#include "core/text.h"
#include "exchange/msproject/database/record_errors.h"

namespace quel {
namespace {

bool IsNameStart(char c) { return std::isalpha(static_cast<unsigned char>(c)) != 0 || c == '_'; }
bool IsNamePart(char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '_'; }

// Views the caller's text without copying it, so that text must outlive the scanner.
class StatementScanner {
 public:
  explicit StatementScanner(std::string_view text) : text_(text) {}

  [[noreturn]] void Refuse() const {
    throw RecordSourceError(E_FAIL, "Syntax error in the statement: " + std::string(text_));
  }
  void SkipSpace() {
    while (at_ < text_.size() && std::isspace(static_cast<unsigned char>(text_[at_])) != 0) ++at_;
  }
  bool AtEnd() {
    SkipSpace();
    return at_ == text_.size();
  }
  bool TakeChar(char c) {
    SkipSpace();
    if (at_ < text_.size() && text_[at_] == c) {
      ++at_;
      return true;
    }
    return false;
  }
  // A plain name, or one in brackets.
  std::string TakeName() {
    SkipSpace();
    if (TakeChar('[')) {
      const std::size_t end = text_.find(']', at_);
      // Empty brackets and a missing ']' are refused. Inside brackets spaces and other characters
      // are kept, as in "[My Table]".
      if (end == std::string_view::npos || end == at_) Refuse();
      std::string name(text_.substr(at_, end - at_));
      at_ = end + 1;
      return name;
    }
    if (at_ >= text_.size() || !IsNameStart(text_[at_])) Refuse();
    const std::size_t start = at_;
    while (at_ < text_.size() && IsNamePart(text_[at_])) ++at_;
    return std::string(text_.substr(start, at_ - start));
  }
  bool TakeKeyword(std::string_view keyword) {
    SkipSpace();
    const std::size_t end = at_ + keyword.size();
    if (end > text_.size() || !EqualsNoCase(text_.substr(at_, keyword.size()), keyword)) return false;
    // A keyword must end at a word boundary, so "selection" is read as a table name and not as
    // "select" plus "ion".
    if (end < text_.size() && IsNamePart(text_[end])) return false;
    at_ = end;
    return true;
  }
  std::int64_t TakeNumber() {
    SkipSpace();
    std::int64_t value = 0;
    const char* first = text_.data() + at_;
    const char* last = text_.data() + text_.size();
    const auto [end, error] = std::from_chars(first, last, value);
    // Overflow and "12abc" are refused here. "1.5" gives 1 and leaves ".5", which the caller's
    // next checks refuse.
    if (error != std::errc() || (end < last && IsNamePart(*end))) Refuse();
    at_ += static_cast<std::size_t>(end - first);
    return value;
  }

 private:
  std::string_view text_;
  std::size_t at_ = 0;
};

}  // namespace

RecordStatement ParseRecordStatement(std::string_view text) {
  StatementScanner scan(text);
  RecordStatement statement;
  if (!scan.TakeKeyword("select")) {
    statement.table = scan.TakeName();
    if (!scan.AtEnd()) scan.Refuse();
    return statement;
  }
  // With "*" the column list stays empty, which means every column.
  if (!scan.TakeChar('*')) {
    do {
      statement.columns.push_back(scan.TakeName());
    } while (scan.TakeChar(','));
  }
  if (!scan.TakeKeyword("from")) scan.Refuse();
  statement.table = scan.TakeName();
  if (scan.TakeKeyword("where")) {
    do {
      std::string column = scan.TakeName();
      if (!scan.TakeChar('=')) scan.Refuse();
      statement.equals.emplace_back(std::move(column), scan.TakeNumber());
    } while (scan.TakeKeyword("and"));
  }
  // Leftover text such as a second statement or an "order by" is refused, not ignored.
  if (!scan.AtEnd()) scan.Refuse();
  return statement;
}

}  // namespace quel
