#pragma once
// A reader of the plain markup this program's own XML writer produces, so
// that the bulk of a large file needs no parser events and no tree node:
// UTF-8, every text kept (the root says xml:space="preserve"), no document
// type, and inside the parts it records no processing instruction, no
// namespace, no carriage return and only ASCII names. It records chosen
// children of the root into a light record, exactly as the full parser's
// capture records them, and hands back the document without those parts
// for the full parser. Whatever it cannot take for certain (another
// encoding, a document type, a character XML forbids, anything not
// well-formed, sizes near the parser's limits) makes it give up: the
// caller then parses the whole document as before, which reports a fault
// with its line as it always did.
#include <functional>
#include <string>
#include <string_view>

namespace quel {

class XmlLightTree;

// The root's start tag ("<Plan a=\"1\">"), a view into `bytes`, when the
// prolog before it is plain: an optional UTF-8 byte-order mark, a
// declaration naming UTF-8 or no encoding (any, with
// `declarationNamesEncoding` false), blanks and comments. Empty otherwise.
std::string_view FindPlainXmlRoot(std::string_view bytes, bool declarationNamesEncoding);

// Asked once for each plain (unprefixed) name of the root's children:
// whether such a child goes into the record. Prefixed children never do.
using XmlPlainPartRule = std::function<bool(std::string_view name)>;

// From the root's start tag (found by FindPlainXmlRoot) to the end: each
// child of the root the rule takes is recorded and left out of `rest`,
// which gets every other byte of the document. False when the document is
// not in the plain form; the record and `rest` then hold part of it.
bool ReadPlainXmlParts(std::string_view bytes, std::string_view rootStartTag, const XmlPlainPartRule& takes,
                       XmlLightTree& record, std::string& rest);

}  // namespace quel
