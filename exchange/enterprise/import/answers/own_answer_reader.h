#pragma once
// A reader of the bridge's own answers, straight from their UTF-16 bytes
// into light records: the bridge writes plain markup (a declaration,
// elements, escaped texts), which this reads in one pass without a general
// parser. Anything else (a comment, a section, a document type, an entity,
// a namespace by default, a prefixed element, a character XML refuses, or
// markup that is not well formed) is not read here: the caller then parses
// the answer with the general parser, which also reports what is wrong.
#include <cstddef>
#include <string>
#include <string_view>

namespace quel {
class XmlLightTree;
}

namespace quel::enterprise {

// Records every element named so (not in a namespace) with all below it,
// as the general parser's capture would: texts with their references
// replaced and line ends made single line feeds, blanks between elements
// dropped. False, with the record left in part, when the bytes are not
// UTF-16 with its mark or hold anything this reader leaves to the parser.
// The bytes are lent for the read (a few zeros are put after them) and
// given back as they were.
bool ReadOwnAnswer(std::string& bytes, std::string_view elementName, XmlLightTree& record);

// Answers from this size on are read in two parts at once.
inline constexpr std::size_t kAnswerSplitFrom = 1u << 20;

// As ReadOwnAnswer, a large answer read in two parts at the same time: the
// elements of its second half, from a child of the document element near
// the middle, go into `second`, the others into `first` (document order is
// `first`'s, then `second`'s). An answer smaller than `splitFrom`, or one
// with no such child there, is read whole into `first`. The result is the
// one ReadOwnAnswer gives.
bool ReadOwnAnswerInTwo(std::string& bytes, std::string_view elementName, XmlLightTree& first,
                        XmlLightTree& second, std::size_t splitFrom = kAnswerSplitFrom);

}  // namespace quel::enterprise
