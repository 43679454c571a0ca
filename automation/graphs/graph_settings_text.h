#pragma once
// A settings text a script hands a graph, checked before the graph reads
// it: the graphs' own readers take a broken text for their built-in
// defaults, and a mistyped text must not wipe a graph's look.
#include <string>
#include <string_view>

namespace quel {

// True when the text is an XML document whose root is `root`; otherwise
// `problem` holds the parser's message, or says that the document is not
// one of these settings.
bool CheckGraphSettingsText(std::string_view text, std::string_view root, std::string& problem);

}  // namespace quel
