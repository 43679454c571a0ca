// Compiling a formula text into tokens, its bracketed date and duration
// literals, and the bracketing of operators by priority.
#include <array>
#include <charconv>
#include <climits>

#include "core/dates/numbers_dates.h"
#include "core/text.h"
#include "document/brenmo_doc.h"
#include "document/formulas/calc.h"
#include "document/formulas/formula_functions.h"
#include "model/dates/plan_dates.h"
#include "model/fields/task_fields.h"

namespace quel {

namespace {

// Turns formula text into a token list and then makes operator priority explicit with brackets.
// CompileTokens scans the text once from left to right, sending names to ResolveFieldName and
// bracketed literals to the date and duration parsers, and gathers quoted texts in a separate
// pool. AddPrecedenceBrackets then works on the tokens alone. The end token closes the list and
// stops the later scans, so it must stay last. The plan's time axis and units per day are copied
// into members before scanning, and the literal parsers read them from there.
constexpr int kNameFieldId = 188;
constexpr int kTaskIdFieldId = 0;

bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
char Upper(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

// The value of the leading digits (after leading blanks), saturating.
long long LeadingNumber(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size() && text[i] == ' ') ++i;
  long long value = 0;
  for (; i < text.size() && IsDigit(text[i]); ++i) value = std::min(value * 10 + (text[i] - '0'), 1'000'000'000LL);
  return value;
}

// Day number in the Gregorian calendar, counted in years that start in March so that the leap day
// falls at the end. The starting point of the count does not matter, because only differences are
// used: 1 March 2024 less 1 January 2024 gives 60.
long long DaysFromCivil(long long y, long long m, long long d) {
  y -= m <= 2 ? 1 : 0;
  const long long era = (y >= 0 ? y : y - 399) / 400;
  const long long yoe = y - era * 400;
  const long long doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const long long doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + doe;
}

// These ids cannot be used in a formula even when the field is offered as a column.
bool IsFieldRefused(int id) { return id == 40 || id == 41 || (id >= 66 && id <= 72); }

// The field a name (upper case) names: 0 with the token, or an error.
int ResolveFieldName(const CTaskFields& fields, std::string name, FormulaToken& token) {
  if (name.size() < 4) name.resize(4, ' ');
  for (int id = 0; id < fields.GetCount(); ++id) {
    std::string code = fields.GetField(id).Code;
    if (code.size() < 4) code.resize(4, ' ');
    if (code != name) continue;
    // The token carries id 0 in place of 188, and the checks below apply to field 0 as well.
    const int fieldId = id == kNameFieldId ? kTaskIdFieldId : id;
    const CTaskField& field = fields.GetField(fieldId);
    // Tested before the refusals, so a field without a type compiles to a blank value whether or
    // not it is offered.
    if (field.Type == kFieldTypeNone) {
      token = FormulaToken::Operand(kValBlank, 0.0);
      return 0;
    }
    if (!field.OfferColumn || IsFieldRefused(fieldId)) return kFormulaBadField;
    token = FormulaToken{kTokField, 2, true, static_cast<double>(fieldId), 0, 0};
    return 0;
  }
  return kFormulaSyntax;
}

// Added brackets hold ' ' in `sub`, where brackets typed in the formula hold '0'.
FormulaToken Bracket(std::uint8_t kind) { return FormulaToken{kind, ' ', false, 0.0, 0, 0}; }

// Index of the ')' matching the '(' at `open`; the end token's index when
// there is none.
std::size_t MatchForward(const FormulaTokens& tokens, std::size_t open) {
  int depth = 0;
  std::size_t i = open;
  for (; i < tokens.size() && !tokens[i].Is(kTokEnd); ++i) {
    if (tokens[i].Is(kTokOpen)) ++depth;
    if (tokens[i].Is(kTokClose) && --depth == 0) return i;
  }
  return i;
}

// Index of the '(' matching the ')' at `close`; 0 when there is none.
std::size_t MatchBackward(const FormulaTokens& tokens, std::size_t close) {
  int depth = 0;
  for (std::size_t i = close + 1; i-- > 0;) {
    if (tokens[i].Is(kTokClose)) ++depth;
    if (tokens[i].Is(kTokOpen) && --depth == 0) return i;
  }
  return 0;
}

bool InLevel(const FormulaToken& token, std::initializer_list<std::uint8_t> codes) {
  if (!token.Is(kTokOperator)) return false;
  for (std::uint8_t code : codes)
    if (token.sub == code) return true;
  return false;
}

}  // namespace

CCalc::CCalc(CBrenmoDoc& document, FormulaColumns& sheet) : sheet_(sheet), document_(document) { CopyAxis(); }

void CCalc::CopyAxis() {
  const PlanDateSettings& settings = document_.GetDates().Settings();
  unitsPerDay_ = document_.GetDates().GetUnitsPerDay();
  axisFirstYear_ = settings.timeAxisStartYear;
  axisFirstMonth_ = settings.timeAxisStartMonth;
  axisLastYear_ = settings.timeAxisEndYear;
  axisLastMonth_ = settings.timeAxisEndMonth;
}

// Gives the unbracketed tokens. CheckTypes needs AddPrecedenceBrackets run on them first.
int CCalc::Compile(std::string_view formula, std::string& tokens, std::string& pool) {
  FormulaTokens list;
  const int result = CompileTokens(formula, list, pool);
  tokens = EncodeFormulaTokens(list);
  return result;
}

int CCalc::CompileAndBracket(std::string_view formula, FormulaTokens& tokens, std::string& pool) {
  const int result = CompileTokens(formula, tokens, pool);
  if (result != 0 || tokens.empty()) return result;
  const int bracketed = AddPrecedenceBrackets(tokens);
  // AddPrecedenceBrackets empties only the tokens, so the pool is cleared here to leave both empty
  // on failure.
  if (bracketed != 0) pool.clear();
  return bracketed;
}

int CCalc::CompileTokens(std::string_view formula, FormulaTokens& tokens, std::string& pool) {
  tokens.clear();
  pool.clear();
  std::string text;
  text.reserve(formula.size() + 8);
  // Line breaks are dropped, not turned into blanks, so a name split over two lines is read as
  // one.
  for (char c : formula)
    if (c != '\n' && c != '\r') text.push_back(c);
  if (text.find_first_not_of(' ') == std::string::npos) return 0;
  // Taken again for each formula that is not blank, so a change to the plan's dates after
  // construction is picked up. A direct call to a literal parser uses the values of the last copy.
  CopyAxis();
  const std::size_t length = text.size();
  // The added blanks let the '<' and '>' branches read text[i + 1] at the end of the formula.
  // `length` still marks the real end, and the text must not change from here on because the views
  // below point into it.
  text.append(8, ' ');

  auto fail = [&](int code) {
    tokens.clear();
    pool.clear();
    return code;
  };
  auto push = [&](const FormulaToken& token) { tokens.push_back(token); };
  auto op = [&](std::uint8_t code) { push(FormulaToken{kTokOperator, code, true, 0.0, 0, 0}); };

  bool negation = true;
  int balance = 0;
  int literals = 0;
  std::size_t i = 0;
  while (i < length) {
    const char c = Upper(text[i]);
    // A '-' at the start, or directly after an operator, '(', ',' or a function name, is a
    // negation. So 2*-3 gives 2, multiply, negate, 3, while 2-3 gives a subtraction.
    const bool negate = c == '-' && negation;
    negation = false;
    if (c == ' ' || c == '\t') {
      ++i;
    } else if (IsDigit(c) || c == '.') {
      std::size_t end = i;
      int points = 0;
      while (end < length && (IsDigit(text[end]) || text[end] == '.')) points += text[end++] == '.' ? 1 : 0;
      const std::string_view run(text.data() + i, end - i);
      // Both 5. and .5 are numbers; a lone point or a second point is not.
      if (points > 1 || run == ".") return fail(kFormulaSyntax);
      double value = 0.0;
      std::from_chars(run.data(), run.data() + run.size(), value);
      push(FormulaToken::Operand(kValNumber, value));
      i = end;
    } else if (IsLetter(c)) {
      std::size_t end = i;
      std::string name;
      while (end < length && (IsLetter(text[end]) || IsDigit(text[end]))) name.push_back(Upper(text[end++]));
      i = end;
      // Tested before the field names, so a name that starts with COL is never looked up as a
      // field. The number must fit the one-byte `sub`, hence the limit of 255; whether the sheet
      // has that column is left to CheckLoops.
      if (name.compare(0, 3, "COL") == 0) {
        const long long n = LeadingNumber(std::string_view(name).substr(3));
        const bool digitsOnly = name.size() > 3 && IsDigit(name[3]);
        if (!digitsOnly || n < 1 || n > 255) return fail(kFormulaBadColumn);
        push(FormulaToken{kTokColumn, static_cast<std::uint8_t>(n), true, 0.0, 0, 0});
      } else if (name.compare(0, 6, "ERRCOL") == 0 &&
                 name.find_first_not_of("0123456789", 6) == std::string::npos) {
        // Keeps a formula compiling after a column it names was deleted; the reference becomes an
        // error token.
        push(FormulaToken{kTokError, 255, true, 0.0, 0, 0});
      } else if (name == "AND" || name == "OR" || name == "NOT") {
        op(name == "AND" ? kOpAnd : name == "OR" ? kOpOr : kOpNot);
        negation = true;
      } else if (name.size() == 1) {
        // A one-letter name is a letter operand and never reaches the field lookup.
        push(FormulaToken::Operand(kValLetter, static_cast<unsigned char>(name[0])));
      } else {
        FormulaToken field;
        const int result = ResolveFieldName(document_.GetTaskFields(), name, field);
        if (result != 0) return fail(result);
        push(field);
      }
    } else if (c == '+' || c == '*' || c == '/' || c == '=' || c == '-') {
      // These operators use their own character as the code, so the kOp constants compared in
      // AddPrecedenceBrackets must have the same values. Negation needs a separate code because
      // '-' already means subtraction.
      op(negate ? kOpNegate : static_cast<std::uint8_t>(c));
      negation = true;
      ++i;
    } else if (c == '<') {
      const char next = text[i + 1];
      op(next == '=' ? kOpLessEqual : next == '>' ? kOpNotEqual : kOpLess);
      i += (next == '=' || next == '>') ? 2 : 1;
      negation = true;
    } else if (c == '>') {
      const char next = text[i + 1];
      op(next == '=' ? kOpGreaterEqual : kOpGreater);
      i += next == '=' ? 2 : 1;
      negation = true;
    } else if (c == '(') {
      push(FormulaToken{kTokOpen, '0', true, 0.0, 0, 0});
      ++balance;
      negation = true;
      ++i;
    } else if (c == ')') {
      push(FormulaToken{kTokClose, '0', true, 0.0, 0, 0});
      --balance;
      ++i;
    } else if (c == ',') {
      push(FormulaToken{kTokComma, '0', true, 0.0, 0, 0});
      negation = true;
      ++i;
    } else if (c == '"') {
      const std::size_t close = text.find('"', i + 1);
      if (close == std::string::npos || close >= length) return fail(kFormulaNoQuote);
      const std::string_view literal(text.data() + i + 1, close - i - 1);
      const int characters = Utf16Length(literal);
      if (characters > kMaxFormulaText) return fail(kFormulaTooLong);
      // The thirtieth literal is refused, so a formula holds at most 29.
      if (++literals >= 30) return fail(kFormulaInternal);
      pool.append(literal);
      // The pool has no separators. The operand's value is the literal's length as counted by
      // Utf16Length, not in bytes, so a reader must take the texts in order and measure them the
      // same way.
      push(FormulaToken::Operand(kValText, characters));
      i = close + 1;
    } else if (c == '@') {
      std::size_t end = i + 1;
      std::string name = "@";
      while (end < length && IsLetter(text[end])) name.push_back(Upper(text[end++]));
      const int number = FindFormulaFunction(name);
      if (name.size() == 1 || number < 0) return fail(kFormulaSyntax);
      push(FormulaToken{kTokFunction, static_cast<std::uint8_t>(number), true, 0.0, 0, 0});
      negation = true;
      i = end;
    } else if (c == '[') {
      const std::size_t close = text.find(']', i + 1);
      if (close == std::string::npos || close >= length) return fail(kFormulaNoCloseBracket);
      const std::string_view inner(text.data() + i + 1, close - i - 1);
      double value = 0.0;
      // No text fits both forms, since a date needs '/' or '-' after the month and a duration
      // allows only digits and ':'. An out-of-range literal still compiles, with the sentinel as
      // its value.
      if (ParseDateLiteral(inner, value) == 0) {
        push(FormulaToken::Operand(kValDate, value));
      } else if (ParseDurationLiteral(inner, value) == 0) {
        push(FormulaToken::Operand(kValDuration, value));
      } else {
        return fail(kFormulaSyntax);
      }
      i = close + 1;
    } else {
      return fail(kFormulaSyntax);
    }
    // The end token needs the last place of the evaluator's working copy.
    if (static_cast<int>(tokens.size()) >= kMaxFormulaTokens) return fail(kFormulaTooLong);
  }
  // More '(' than ')' shares its error code with a missing ']'.
  if (balance > 0) return fail(kFormulaNoCloseBracket);
  if (balance < 0) return fail(kFormulaNoOpenBracket);
  push(FormulaToken{kTokEnd, '0', true, 0.0, 0, 0});
  return 0;
}

// Reads day, month and year, then an optional sub-unit of the day after ':', counted from 1.
// Malformed text is an error, but a well-formed date outside the plan's limits returns 0 with a
// sentinel in `planTime`.
int CCalc::ParseDateLiteral(std::string_view raw, double& planTime) const {
  std::string s;
  for (char c : raw) s.push_back(Upper(c));
  const std::size_t length = s.size();
  // The shortest form is like 1/1/24.
  if (length < 6) return kFormulaBadDateFormat;
  if (!(IsDigit(s[0]) || IsDigit(s[1]) || s[1] == '/')) return kFormulaBadDateFormat;
  const std::size_t dayLength = (s[1] == '/' || s[1] == '-') ? 1 : 2;
  const long long day = LeadingNumber(std::string_view(s).substr(0, dayLength));
  std::size_t pos = dayLength + 1;
  if (pos + 1 >= length) return kFormulaBadDateFormat;
  if (!(IsDigit(s[pos]) || IsDigit(s[pos + 1]))) return kFormulaBadDateFormat;
  const std::size_t monthLength = (s[pos + 1] == '/' || s[pos + 1] == '-') ? 1 : 2;
  const long long month = LeadingNumber(std::string_view(s).substr(pos, monthLength));
  if (month < 1 || month > 12) return kFormulaBadDateFormat;
  pos += monthLength;
  if (pos >= length || (s[pos] != '/' && s[pos] != '-')) return kFormulaBadDateFormat;
  ++pos;
  if (pos >= length) return kFormulaBadDateFormat;
  const std::size_t yearStart = pos;
  std::size_t yearLength = 0;
  while (yearLength < 4 && yearStart + yearLength < length) {
    const char c = s[yearStart + yearLength];
    if (c == ':') break;
    if (!IsDigit(c) && c != ' ') return kFormulaBadDateFormat;
    ++yearLength;
  }
  long long year = LeadingNumber(std::string_view(s).substr(yearStart, yearLength));
  const std::size_t separator = yearStart + yearLength;
  long long subUnit = 0;
  if (separator < length) {
    const std::string_view rest = std::string_view(s).substr(separator + 1);
    if (rest.empty() || rest.size() > 2 || !IsDigit(rest[0]) || (rest.size() == 2 && !IsDigit(rest[1])))
      return kFormulaBadDateFormat;
    // Typed sub-units start at 1 and plan times at 0. A typed 0 becomes -1 and ends as the
    // sentinel below.
    subUnit = LeadingNumber(rest) - 1;
  }
  // Short years belong to the 2000s, so 24 means 2024. This must come before the day check, which
  // needs the full year to know whether 29 February exists.
  if (year < 900) year += 2000;
  if (day < 0 || day > DaysInMonth(static_cast<int>(year), static_cast<int>(month))) return kFormulaBadDateFormat;
  // Tested before the axis, so a literal that breaks both limits gets kSubUnitOutOfRange.
  if (subUnit < 0 || subUnit >= unitsPerDay_) {
    planTime = kSubUnitOutOfRange;
    return 0;
  }
  if (year > axisLastYear_ || (year == axisLastYear_ && month > axisLastMonth_) || year < axisFirstYear_ ||
      (year == axisFirstYear_ && month < axisFirstMonth_)) {
    planTime = kDateOutOfRange;
    return 0;
  }
  // Days since the first day of the axis, then sub-units. With an axis from January 2024 and 8
  // units a day, 3/2/2024:4 gives 31 + 3 - 1 = 33 days and 33 * 8 + 3 = 267.
  const long long days = DaysFromCivil(year, month, 1) - DaysFromCivil(axisFirstYear_, axisFirstMonth_, 1) + day - 1;
  planTime = static_cast<double>(days * unitsPerDay_ + subUnit);
  return 0;
}

// Accepts days, or days:sub-units. Here the part after ':' is an amount and is not reduced by 1 as
// in a date: with 8 units a day, 2:3 gives 19. 2:8 gives the sentinel, because a full day may not
// be written as sub-units.
int CCalc::ParseDurationLiteral(std::string_view text, double& subUnits) const {
  if (text == " ") return kFormulaSyntax;
  for (char c : text)
    if (!IsDigit(c) && c != ':') return kFormulaSyntax;
  const std::size_t colon = text.find(':');
  if (colon == std::string_view::npos) {
    subUnits = static_cast<double>(LeadingNumber(text)) * unitsPerDay_;
    return 0;
  }
  const std::string_view rest = text.substr(colon + 1);
  if (rest.size() > 2 || rest.find(':') != std::string_view::npos) return kFormulaSyntax;
  const double days = static_cast<double>(LeadingNumber(text.substr(0, colon))) * unitsPerDay_;
  const long long extra = LeadingNumber(rest);
  subUnits = extra < unitsPerDay_ ? days + static_cast<double>(extra) : kSubUnitOutOfRange;
  return 0;
}

int CCalc::AddPrecedenceBrackets(std::string& bytes) {
  FormulaTokens tokens = DecodeFormulaTokens(bytes);
  const int result = AddPrecedenceBrackets(tokens);
  bytes = EncodeFormulaTokens(tokens);
  return result;
}

// Goes through the levels from the tightest binding to the loosest and puts a pair of brackets
// round each operator with its operands: 1+2*3 becomes (1+(2*3)). Within a level it works from
// left to right, so 8-3-2 becomes ((8-3)-2). Run it once per compiled formula, as a second run
// would add more pairs.
int CCalc::AddPrecedenceBrackets(FormulaTokens& tokens) {
  if (tokens.empty()) return 0;
  if (!tokens.back().Is(kTokEnd)) tokens.push_back(FormulaToken{kTokEnd, '0', true, 0.0, 0, 0});
  // NOT binds tighter than comparisons, so NOT COL1=2 is read as (NOT COL1)=2. Division and
  // subtraction appear in two levels and get two pairs, which CheckGroup accepts as a group of one
  // operand; they use four places of the token limit where '+' uses two.
  const std::array<std::initializer_list<std::uint8_t>, 14> levels{{{kOpNot},
                                                                    {kOpNegate},
                                                                    {kOpMultiply, kOpDivide},
                                                                    {kOpDivide},
                                                                    {kOpAdd, kOpSubtract},
                                                                    {kOpSubtract},
                                                                    {kOpGreater},
                                                                    {kOpGreaterEqual},
                                                                    {kOpLess},
                                                                    {kOpLessEqual},
                                                                    {kOpEqual},
                                                                    {kOpNotEqual},
                                                                    {kOpAnd},
                                                                    {kOpOr}}};
  for (const auto& level : levels) {
    for (std::size_t i = 0; !tokens[i].Is(kTokEnd); ++i) {
      if (!InLevel(tokens[i], level)) continue;
      const bool unary = tokens[i].sub == kOpNot || tokens[i].sub == kOpNegate;
      // A unary operator opens its bracket at itself. So does a binary one at the very start, and
      // CheckGroup then refuses the group.
      std::size_t start = i;
      if (!unary && i > 0) {
        start = i - 1;
        if (tokens[start].Is(kTokClose)) start = MatchBackward(tokens, start);
        // Keeps a function name together with its argument list; otherwise the new bracket would
        // come between the two.
        if (start > 0 && tokens[start - 1].Is(kTokFunction)) --start;
      }
      tokens.insert(tokens.begin() + static_cast<std::ptrdiff_t>(start), Bracket(kTokOpen));
      // The insertion moved the operator one place right. Without this step the loop would meet
      // the same operator again.
      ++i;
      std::size_t last = i + 1;
      if (tokens[last].Is(kTokEnd)) {
        last = i;  // nothing to the right: the closing bracket goes before the end token
      } else if (tokens[last].Is(kTokOpen)) {
        last = MatchForward(tokens, last);
      } else if (tokens[last].Is(kTokFunction) && tokens[last + 1].Is(kTokOpen)) {
        last = MatchForward(tokens, last + 1);
      }
      // MatchForward returns the end token's index when no ')' matches; stepping back keeps the
      // end token last.
      if (tokens[last].Is(kTokEnd)) --last;
      tokens.insert(tokens.begin() + static_cast<std::ptrdiff_t>(last + 1), Bracket(kTokClose));
    }
  }
  // Measured after all brackets are in, so a formula that passed the limit in CompileTokens can
  // still fail here.
  if (static_cast<int>(tokens.size()) > kMaxFormulaTokens) {
    tokens.clear();
    return kFormulaTooLong;
  }
  return 0;
}

}  // namespace quel
