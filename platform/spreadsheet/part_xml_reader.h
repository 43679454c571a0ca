#pragma once
// A part of the package read as a stream of XML elements with libxml2's
// streaming reader, whatever the size of the part. No DTD is loaded,
// no entity expanded and nothing fetched from the network: an entity
// reference reads as nothing.
#include <string>
#include <string_view>

#include "platform/spreadsheet/zip_package.h"

typedef struct _xmlTextReader* xmlTextReaderPtr;

namespace quel {

class PartXmlReader {
 public:
  PartXmlReader() = default;
  PartXmlReader(const PartXmlReader&) = delete;
  PartXmlReader& operator=(const PartXmlReader&) = delete;
  ~PartXmlReader();

  bool Open(const ZipPackage& package, std::string_view part, std::string& reason);
  // Moves to the next element start or end; false at the end of the part or
  // on a failure (then Failed() and Reason()).
  bool Next();
  bool Failed() const { return failed_; }
  // The reason of a failure, naming the part.
  std::string Reason() const;

  bool AtStart() const { return atStart_; }
  bool AtEmptyElement() const;
  // The element's name without its prefix.
  std::string_view Name() const;
  int Depth() const;
  // The attribute's value by its name without prefix; empty when absent.
  bool Attribute(std::string_view name, std::string& value);
  // The text inside the element at a start, up to its end (the reader then
  // stands on the end).
  std::string ElementText();
  // Skips to the end of the element at a start.
  void SkipElement();

 private:
  ZipPartStream stream_;
  xmlTextReaderPtr reader_ = nullptr;
  std::string part_;
  bool failed_ = false;
  bool atStart_ = false;
};

}  // namespace quel
