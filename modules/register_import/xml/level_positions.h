#pragma once
// The position of a level of the register's scheme from the level's short
// or full name, as the workbook gives it: compared without regard to case
// and without trimming, the first level in document order winning; "0"
// when none matches. Each level type is read once from the document and
// kept.
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace quel {
class CXmlDocumentWrapper;
}

namespace quel::regimport {

class LevelPositionLookup {
 public:
  // The document must hold the scheme (its "PID") before the first lookup.
  explicit LevelPositionLookup(const CXmlDocumentWrapper& document) : document_(document) {}

  // `compared` is "ShortName" or "FullName"; "" when the level matched has
  // no "Position".
  std::string Position(std::string_view levelType, std::string_view compared, std::string_view value);
  // Reads the scheme again (after it changed).
  void Forget() { levels_.clear(); }

 private:
  using Levels = std::vector<std::pair<std::string, std::string>>;  // upper-cased name, position
  const Levels& LevelsOf(std::string_view levelType, std::string_view compared);

  const CXmlDocumentWrapper& document_;
  std::map<std::pair<std::string, std::string>, Levels, std::less<>> levels_;
};

}  // namespace quel::regimport
