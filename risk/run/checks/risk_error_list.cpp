// The risk error list: browsing and the saved text file.
#include "risk/run/checks/risk_error_list.h"

#include <utility>

#include "core/resource_strings.h"
#include "core/text_format.h"
#include "platform/files/atomic_file.h"
#include "risk/string_ids.h"

namespace quel {

namespace {

// Appends the text with every line break as CR LF: a CR LF pair stays one
// line break, a lone LF or CR becomes one.
void AppendWithCrLf(std::string& out, const std::string& text) {
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '\r') {
      out += "\r\n";
      if (i + 1 < text.size() && text[i + 1] == '\n') ++i;
    } else if (c == '\n') {
      out += "\r\n";
    } else {
      out += c;
    }
  }
}

}  // namespace

CRiskErrorList::CRiskErrorList(std::vector<std::string> texts) : texts_(std::move(texts)) {}

const std::string& CRiskErrorList::GetCurrentText() const {
  static const std::string empty;
  return texts_.empty() ? empty : texts_[static_cast<std::size_t>(current_)];
}

std::string CRiskErrorList::GetPositionText() const {
  return Format(LoadResString(kStrRecordOf), texts_.empty() ? 0 : current_ + 1, GetCount());
}

void CRiskErrorList::Prev() {
  if (CanGoPrev()) --current_;
}

void CRiskErrorList::Next() {
  if (CanGoNext()) ++current_;
}

std::string BuildRiskErrorListFile(const std::vector<std::string>& texts) {
  std::string out;
  AppendWithCrLf(out, LoadResString(kStrRiskErrorsTitle));
  const std::string separator = LoadResString(kStrSeparator);
  for (const std::string& text : texts) {
    AppendWithCrLf(out, separator);
    AppendWithCrLf(out, text);
  }
  return out;
}

bool SaveRiskErrorList(const std::filesystem::path& file, const std::vector<std::string>& texts, std::string& error) {
  return WriteFileAtomically(file, BuildRiskErrorListFile(texts), error);
}

}  // namespace quel
