/*
 * Turns a caller's filter text into an SQL condition with bound parameters, by recursive descent.
 * Run starts at Or, which calls And, which calls Term for a parenthesis or one comparison; all of
 * them move the shared position at_ forward through the text. Field names are replaced by the
 * mapping's SQL and values go into params_, so no text of the caller is copied into the SQL.
 * Anything outside this small grammar throws FilterError.
 */
#include "exchange/enterprise/export/where_clause.h"

#include <cctype>

namespace quel::enterprise {
namespace {

// Deep enough for any filter a caller writes, shallow enough for the stack.
constexpr int kMaxDepth = 64;

class Parser {
 public:
  Parser(std::string_view text, const ObjectMapping& mapping, int firstParameter)
      : text_(text), mapping_(mapping), next_(firstParameter) {}

  WhereSql Run() {
    SkipBlanks();
    // A blank filter gives empty SQL and no parameters, which the caller must take as no
    // condition.
    if (at_ == text_.size()) return {};
    WhereSql result;
    // The result has no outer parentheses, so a caller joining it to other conditions with AND
    // must add them when it holds an OR.
    result.sql = Or(0);
    SkipBlanks();
    if (at_ != text_.size()) Fail("unexpected text");
    result.params = std::move(params_);
    return result;
  }

 private:
  [[noreturn]] void Fail(std::string_view what) const {
    // Positions in messages count from 1.
    throw FilterError("unsupported filter: " + std::string(what) + " at position " + std::to_string(at_ + 1));
  }

  void SkipBlanks() {
    while (at_ < text_.size() && std::isspace(static_cast<unsigned char>(text_[at_]))) ++at_;
  }

  // A keyword standing alone (not the start of a longer word).
  bool Keyword(std::string_view word) {
    SkipBlanks();
    if (text_.size() - at_ < word.size()) return false;
    // The text is raised to upper case but the word is not, so callers must pass capitals.
    for (std::size_t i = 0; i < word.size(); ++i)
      if (std::toupper(static_cast<unsigned char>(text_[at_ + i])) != word[i]) return false;
    const std::size_t end = at_ + word.size();
    // Without this check the OR in a word such as "ORDER" would be taken as the operator.
    if (end < text_.size() && (std::isalnum(static_cast<unsigned char>(text_[end])) || text_[end] == '_')) return false;
    at_ = end;
    return true;
  }

  bool Symbol(char c) {
    SkipBlanks();
    if (at_ < text_.size() && text_[at_] == c) {
      ++at_;
      return true;
    }
    return false;
  }

  // Or calls And for its operands, so AND binds tighter, as it does in SQL; the joined text keeps
  // that grouping without added parentheses.
  std::string Or(int depth) {
    std::string sql = And(depth);
    while (Keyword("OR")) sql += " OR " + And(depth);
    return sql;
  }

  std::string And(int depth) {
    std::string sql = Term(depth);
    while (Keyword("AND")) sql += " AND " + Term(depth);
    return sql;
  }

  std::string Term(int depth) {
    if (Symbol('(')) {
      // Only parentheses deepen the recursion: 64 nested ones are accepted, the 65th is refused.
      if (depth + 1 > kMaxDepth) Fail("too many parentheses");
      std::string inner = Or(depth + 1);
      if (!Symbol(')')) Fail("a missing ')'");
      return "(" + inner + ")";
    }
    const FieldMapping& field = Field();
    if (Keyword("IS")) {
      const bool negated = Keyword("NOT");
      if (!Keyword("NULL")) Fail("IS without NULL");
      return std::string(field.sql) + (negated ? " IS NOT NULL" : " IS NULL");
    }
    if (!Symbol('=')) Fail("a condition other than '=' or IS NULL");
    const std::string literal = Literal();
    const std::optional<std::string> stored = StoredOfExported(literal, field.translation);
    // A value the translation does not know matches nothing.
    if (!stored) return "1 = 0";
    // The parameter and its number must advance together. With a first parameter of 3, two
    // comparisons give $3 and $4 for params 0 and 1; a "1 = 0" or an IS NULL uses neither.
    params_.emplace_back(*stored);
    return std::string(field.sql) + " = $" + std::to_string(next_++);
  }

  const FieldMapping& Field() {
    SkipBlanks();
    const std::size_t start = at_;
    while (at_ < text_.size() && (std::isalnum(static_cast<unsigned char>(text_[at_])) || text_[at_] == '_')) ++at_;
    if (start == at_ || std::isdigit(static_cast<unsigned char>(text_[start]))) {
      // Going back to the start makes the message point at the word itself rather than behind it.
      at_ = start;
      Fail("a field name expected");
    }
    const std::string_view name = text_.substr(start, at_ - start);
    const FieldMapping* field = mapping_.Find(name);
    if (field == nullptr) {
      at_ = start;
      Fail("the field " + std::string(name) + " is not one of " + std::string(mapping_.element));
    }
    return *field;
  }

  std::string Literal() {
    SkipBlanks();
    if (at_ < text_.size() && text_[at_] == '\'') {
      std::string value;
      for (++at_; at_ < text_.size(); ++at_) {
        if (text_[at_] != '\'') {
          value += text_[at_];
          continue;
        }
        // A doubled quote stands for one quote inside the text: 'it''s' gives it's. A single one
        // ends the literal.
        if (at_ + 1 < text_.size() && text_[at_ + 1] == '\'') {
          value += '\'';
          ++at_;
          continue;
        }
        ++at_;
        return value;
      }
      Fail("an unclosed quote");
    }
    // An unquoted value is an optional minus and digits. In "1.5" the literal ends after the 1,
    // and the rest is then refused as unexpected text.
    const std::size_t start = at_;
    if (at_ < text_.size() && text_[at_] == '-') ++at_;
    const std::size_t digits = at_;
    while (at_ < text_.size() && std::isdigit(static_cast<unsigned char>(text_[at_]))) ++at_;
    if (at_ == digits) {
      at_ = start;
      Fail("a quoted text or a whole number expected");
    }
    return std::string(text_.substr(start, at_ - start));
  }

  // The text and the mapping are borrowed, so both must outlive the parser; ParseWhereClause keeps
  // it for one call.
  std::string_view text_;
  const ObjectMapping& mapping_;
  int next_;
  std::size_t at_ = 0;
  SqlParams params_;
};

}  // namespace

WhereSql ParseWhereClause(std::string_view clause, const ObjectMapping& mapping, int firstParameter) {
  return Parser(clause, mapping, firstParameter).Run();
}

}  // namespace quel::enterprise
