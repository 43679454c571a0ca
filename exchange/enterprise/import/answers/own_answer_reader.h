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

// Zero bytes the readers need after the answer's bytes in memory.
inline constexpr std::size_t kOwnAnswerPadding = 16;

// One part of an answer cut while it is written, with the bytes its
// reading needs, padded: read on any thread. Its units are counted past
// its own mark.
struct OwnAnswerPart {
  std::string bytes;
  // The bytes without the padding.
  std::size_t size = 0;
  // Where the reading starts (0: the answer's start) and the start tag
  // it must stop at, in units past the mark.
  std::size_t from = 0;
  std::size_t stop = 0;
  std::size_t rootLength = 0;
};

// As ReadOwnAnswer, an answer read in parts while it is still being
// written: it is cut at children of the document element that start a
// line, each part read apart (at the same time as others) into a record of
// its own, and the rest once the answer is whole. A part counts only where
// its reading stops exactly at the next cut with nothing but the document
// element open, so the records in order are the one ReadOwnAnswer makes
// of the whole answer.
class OwnAnswerCuts {
 public:
  explicit OwnAnswerCuts(std::string elementName);

  // The answer's next bytes as written go into the room, so many at a time.
  char* Room(std::size_t bytes);
  void Added(std::size_t bytes);
  // The next part, from the last cut up to the last such child within
  // about `partBytes`. False when there is none yet, or once the answer is
  // one this reader leaves to the parser.
  bool NextPart(std::size_t partBytes, OwnAnswerPart& part);
  // Reads a part into `record`; false unless it stops at its cut.
  bool ReadPart(const OwnAnswerPart& part, XmlLightTree& record) const;
  // Once the whole answer is added: reads the rest after the last cut.
  bool ReadRest(XmlLightTree& record) const;
  bool Failed() const { return failed_; }

 private:
  bool Fail();

  std::string elementName_;
  // The mark, then the answer from its start until the first cut; after
  // it, the document element's name and the answer from the last cut.
  // Followed by the readers' padding.
  std::string pending_;
  std::size_t size_ = 0;
  bool cut_ = false;
  // The document element's name in pending_, in units past the mark.
  std::size_t rootAt_ = 0;
  std::size_t rootLength_ = 0;
  bool failed_ = false;
};

}  // namespace quel::enterprise
