#pragma once
// Selecting elements by their names as a document writes them: "z:row"
// finds the elements written with the prefix "z", and "ItemSummary/ID" finds
// "ID" children of "ItemSummary" elements written without a prefix, whatever
// default namespace they stand in (where an XPath name without a prefix finds
// nothing). Web-service answers are read this way: their readers know the
// names the answers use, not the namespaces behind them.
//
// A path is one or more names joined by "/"; a leading "//" looks for the
// first name anywhere in the node's document, otherwise it names a child of
// the node. Nothing else of XPath is understood.
#include <libxml/tree.h>

#include <string_view>
#include <vector>

namespace quel {

// True when the path has the form above.
bool IsWrittenNamePath(std::string_view path);

// The matching elements in document order; false (and `out` empty) when the
// path is not of the form above.
bool SelectByWrittenNames(xmlNode* node, std::string_view path, std::vector<xmlNode*>& out);

}  // namespace quel
