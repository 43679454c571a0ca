#pragma once
// The exchange's one piece of format work: a style sheet over a file. The
// source and the sheet are parsed first, so that a file that is not
// well-formed is reported with the parser's reason and the text of its
// line; the result is written to the output file only when the whole
// transformation succeeded, so a failure never replaces a file.
#include <filesystem>
#include <string>
#include <vector>

#include "platform/xml/xsl_parameter.h"

namespace quel::cefact {

struct TransformResult {
  enum class Kind {
    Done,
    // The source or the sheet is missing or not well-formed: `message` is
    // "ERROR: <reason>" CR LF "SOURCE: <line text>".
    NotWellFormed,
    // The sheet stopped itself: `message` is its reason.
    Refused,
    // The processor failed: `message` is "ERROR: '<number>'" and the
    // processor's description.
    Failed,
  };
  Kind kind = Kind::Failed;
  std::string message;
  bool Succeeded() const { return kind == Kind::Done; }
};

// Writes the result to `output` (replacing it) when given; else returns it
// in `text`.
TransformResult TransformXmlFile(const std::filesystem::path& source, const std::filesystem::path& styleSheet,
                                 const std::vector<xslParameterStruct>& parameters,
                                 const std::filesystem::path& output, std::string* text = nullptr);

}  // namespace quel::cefact
