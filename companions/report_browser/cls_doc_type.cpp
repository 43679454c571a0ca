#include "companions/report_browser/cls_doc_type.h"

#include "core/text.h"

namespace quel::reportbrowser {

std::string clsDocType::SetDocumentTypeFromFile(std::string_view strFile) {
  const std::size_t dot = strFile.rfind('.');
  if (dot == std::string_view::npos) return {};
  SetDocumentType(strFile.substr(dot + 1));
  return kind_;
}

void clsDocType::SetDocumentType(std::string_view strExt) { kind_ = MakeUpper(strExt); }

std::string clsDocType::GetDescription() const {
  if (IsHtml()) return "html";
  if (IsCrystal()) return "Crystal";
  return {};
}

}  // namespace quel::reportbrowser
