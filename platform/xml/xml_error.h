#pragma once
// The XML layer's error (raised by writing operations for a bad name, a node
// from another document, a second root and the like) and the record of why a
// document did not load.
#include <stdexcept>
#include <string>

namespace quel {

class XmlError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Why the last load or parse failed: the parser's code and reason, where it
// stopped (1-based line and position, and the same as a character position
// in the file), the text of that line and the document's address.
struct XmlParseError {
  int code = 0;
  std::string reason;
  int line = 0;
  int linePosition = 0;
  int filePosition = 0;
  std::string sourceText;
  std::string url;
};

}  // namespace quel
