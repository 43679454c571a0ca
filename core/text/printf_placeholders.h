#pragma once
// Parsing of printf placeholders as the string-table texts use them. Shared by
// the build-time string compiler and the run-time formatter, so that a text the
// build accepts is a text the formatter understands.
#include <cstddef>
#include <string>
#include <string_view>

namespace quel {

struct PrintfPlaceholder {
  std::size_t offset = 0;  // byte offset of the '%'
  std::size_t length = 0;  // bytes up to and including the conversion letter
  bool leftAlign = false;
  bool plusSign = false;
  bool spaceSign = false;
  bool alternate = false;
  bool zeroPad = false;
  int width = -1;      // -1: none
  int precision = -1;  // -1: none
  char conversion = 0; // one of diouxXcsSfFeEgGp, or '%' for a literal percent sign
};

// Reads the placeholder that starts at text[pos] (which must be '%').
// Returns false when it is malformed.
bool ParsePrintfPlaceholder(std::string_view text, std::size_t pos, PrintfPlaceholder& out);

// The kind of argument a conversion takes: 'i' integer, 'f' real, 's' text,
// 'c' character, 'p' pointer, 0 for "%%".
char PrintfArgumentKind(char conversion);

// Checks every placeholder of a text. On success returns true and, when asked,
// the argument kinds in order (e.g. "si" for "%s has %d tasks").
bool CheckPrintfPlaceholders(std::string_view text, std::string* error, std::string* signature = nullptr);

}  // namespace quel
