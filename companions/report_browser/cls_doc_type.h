#pragma once
// The kind of a report, from its file's ending: "HTM" and "HTML" are pages,
// "RPT" a Crystal report, anything else shows nothing.
#include <string>
#include <string_view>

namespace quel::reportbrowser {

class clsDocType {
 public:
  // The text after the last "." in upper case; a file without "." leaves
  // the kind as it was and gives "".
  std::string SetDocumentTypeFromFile(std::string_view strFile);
  void SetDocumentType(std::string_view strExt);
  const std::string& GetDocumentType() const { return kind_; }
  // "html", "Crystal" or "".
  std::string GetDescription() const;
  bool IsHtml() const { return kind_ == "HTM" || kind_ == "HTML"; }
  bool IsCrystal() const { return kind_ == "RPT"; }

 private:
  std::string kind_;
};

}  // namespace quel::reportbrowser
