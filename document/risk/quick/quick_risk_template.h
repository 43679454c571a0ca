#pragma once
// A quick-risk template: the rule rows of the templated page, its filters
// and two settings, held as one INI-form text. The text is stored in the
// plan ("QUICKRISK"), in the profile as the default for new plans, and in
// ".qrt" files.
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "model/filters/filter.h"

namespace quel {

class CFileException;
class CTaskFields;

inline constexpr int kQuickRiskColumnCount = 10;
inline constexpr std::string_view kQuickRiskTemplateTitle = "Quick Risk Template";
inline constexpr std::string_view kQuickRiskTemplateVersion = "1.0";
// The file extension of template files.
inline constexpr std::string_view kQuickRiskTemplateExtension = "qrt";
// What a line break inside a row becomes in the text.
inline constexpr std::string_view kQuickRiskLineBreakCode = "<CRLF>";

// One filter of the page's filter table; its description is its name.
struct QuickRiskFilterEntry {
  CFilter filter;
  bool local = false;
};

struct QuickRiskTemplate {
  bool overwrite = false;
  // The template changed since it was last saved to a file.
  int isSaved = 0;
  // Grid columns 0 to 9 of each rule row, as shown.
  std::vector<std::array<std::string, kQuickRiskColumnCount>> rows;
  std::vector<QuickRiskFilterEntry> filters;
};

// The text; within each section the keys stand in the reverse of the
// order written, and keys with empty values are left out.
std::string WriteQuickRiskTemplate(const QuickRiskTemplate& quickTemplate);
// False, leaving `out` as it was, for a text that is no template (wrong or
// missing title). Filters are made over `fields`; a filter's criteria are
// read up to the first empty key.
bool ReadQuickRiskTemplate(std::string_view text, const CTaskFields* fields, QuickRiskTemplate& out);

// Files hold the text in the 8-bit code page, one line per INI line. False
// with the failure to report on an open or write failure.
bool SaveQuickRiskTemplateFile(const std::string& path, std::string_view text, CFileException& error);
// The file's text with CR LF between lines; false with the failure on an
// open failure.
bool LoadQuickRiskTemplateFile(const std::string& path, std::string& text, CFileException& error);

}  // namespace quel
