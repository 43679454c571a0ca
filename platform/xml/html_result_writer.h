#pragma once
// An HTML result tree written as libxml2's HTML serialiser writes it
// without indentation: the plain parts reports are made of (elements and
// attributes without namespaces, text and values of printable ASCII) here,
// every other node by the serialiser itself. The bytes are the same; the
// serialiser's own cost per node was most of a large report's writing.
#include <string_view>

struct _xmlDoc;
struct _xmlOutputBuffer;

namespace quel {

class HtmlResultOutput {
 public:
  virtual ~HtmlResultOutput() = default;
  virtual void Append(std::string_view bytes) = 0;
};

// Writes the document's nodes to `output`; the nodes the serialiser writes
// go through `serialiser`, which must write into the same output (it is
// flushed after each of them, so that the order holds).
void WriteHtmlResult(_xmlDoc* result, _xmlOutputBuffer* serialiser, HtmlResultOutput& output);

}  // namespace quel
