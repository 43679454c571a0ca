/*
 * Streams a result tree through a libxml2 output buffer into 64 KiB chunks and on to an atomic
 * file writer. The order matters: the buffer is closed first, then the trailer is added, the last
 * chunk flushed and the file committed. The first write error is remembered and stops later
 * writes, and every failure returns before the commit.
 */
#include "platform/xml/xsl_result_file.h"

#include <libxml/HTMLtree.h>
#include <libxml/tree.h>
#include <libxml/xmlIO.h>
#include <libxslt/imports.h>
#include <libxslt/xsltInternals.h>
#include <libxslt/xsltutils.h>

#include "platform/files/atomic_file_writer.h"
#include "platform/xml/html_result_writer.h"
#include "platform/xml/xml_chars.h"

namespace quel {
namespace {

// Gathers the small pieces of the result into large writes.
class BufferedResultWriter final : public HtmlResultOutput {
 public:
  explicit BufferedResultWriter(AtomicFileWriter& file) : file_(file) { pending_.reserve(kChunk); }

  // The callback libxml2 calls with finished bytes. Returning -1 makes it see a failure that an
  // earlier or the current flush recorded.
  static int Write(void* self, const char* bytes, int length) {
    auto& writer = *static_cast<BufferedResultWriter*>(self);
    writer.Append(std::string_view(bytes, static_cast<std::size_t>(length)));
    return writer.failed_.empty() ? length : -1;
  }

  void Append(std::string_view bytes) override {
    pending_.append(bytes);
    if (pending_.size() >= kChunk) Flush();
  }

  bool Flush() {
    // Once a write has failed, later chunks are discarded without touching the file, so the first
    // error text is kept and memory does not grow.
    const bool written = failed_.empty() && file_.Write(pending_, failed_);
    pending_.clear();
    return written;
  }

  const std::string& Failure() const { return failed_; }

 private:
  static constexpr std::size_t kChunk = std::size_t{1} << 16;
  AtomicFileWriter& file_;
  std::string pending_;
  std::string failed_;
};

// What the processor's own save would write for the result: HTML without
// indentation in UTF-8 goes through our writer, anything else through it.
int SaveResult(xmlOutputBuffer* buffer, xmlDoc* result, xsltStylesheet* sheet, bool utf8,
               BufferedResultWriter& writer) {
  const xmlChar* method = nullptr;
  const xmlChar* encoding = nullptr;
  // The value is -1 when no sheet in the import chain sets it. HTML is indented by default, so
  // only an explicit "no" (0) qualifies for our writer.
  int indent = -1;
  XSLT_GET_IMPORT_PTR(method, sheet, method)
  XSLT_GET_IMPORT_PTR(encoding, sheet, encoding)
  XSLT_GET_IMPORT_INT(indent, sheet, indent)
  const bool html = method != nullptr ? xmlStrEqual(method, XmlChars("html")) != 0
                                      : result->type == XML_HTML_DOCUMENT_NODE;
  if (!html || !utf8 || indent != 0 || sheet->methodURI != nullptr || result->type != XML_HTML_DOCUMENT_NODE ||
      result->intSubset != nullptr)
    return xsltSaveResultTo(buffer, result, sheet);
  // Must precede the writing, since it changes the tree: the head's meta element has to name the
  // encoding.
  htmlSetMetaEncoding(result, encoding != nullptr ? encoding : XmlChars("UTF-8"));
  WriteHtmlResult(result, buffer, writer);
  return xmlOutputBufferFlush(buffer) < 0 ? -1 : 0;
}

}  // namespace

bool SaveStyleSheetResultToFile(xmlDoc* result, xsltStylesheet* sheet, const std::filesystem::path& output,
                                std::string_view trailer, std::string& error) {
  AtomicFileWriter file;
  if (!file.Open(output, error)) return false;
  BufferedResultWriter writer(file);
  if (result->children != nullptr) {
    const xmlChar* encoding = nullptr;
    XSLT_GET_IMPORT_PTR(encoding, sheet, encoding)
    xmlCharEncodingHandler* encoder =
        encoding != nullptr ? xmlFindCharEncodingHandler(reinterpret_cast<const char*>(encoding)) : nullptr;
    // libxml2 holds text as UTF-8 already, so no converter is needed. The null also tells
    // SaveResult that the output is UTF-8.
    if (encoder != nullptr && xmlStrEqual(XmlChars(encoder->name), XmlChars("UTF-8"))) encoder = nullptr;
    xmlOutputBuffer* buffer = xmlOutputBufferCreateIO(BufferedResultWriter::Write, nullptr, &writer, encoder);
    if (buffer == nullptr) {
      error = "The output of " + output.string() + " could not be set up.";
      return false;
    }
    const int saved = SaveResult(buffer, result, sheet, encoder == nullptr, writer);
    // Closing pushes the remaining bytes through Write and frees the buffer, so it has to happen
    // even if saving failed, and before Failure() is consulted.
    if (xmlOutputBufferClose(buffer) < 0 || saved < 0 || !writer.Failure().empty()) {
      error = writer.Failure().empty() ? "The result could not be written to " + output.string() + "."
                                       : writer.Failure();
      return false;
    }
  }
  // Added behind the closed buffer, so these bytes reach the file as given, without encoding
  // conversion.
  writer.Append(trailer);
  if (!writer.Flush()) {
    error = writer.Failure();
    return false;
  }
  return file.Commit(error);
}

}  // namespace quel
