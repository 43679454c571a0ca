#include "register/commands/risk_id_dialog.h"

#include <cctype>

#include "core/application_context.h"
#include "core/edit_error.h"
#include "core/resource_strings.h"
#include "core/text.h"
#include "document/brenmo_doc.h"
#include "register/string_ids.h"
#include "register/window/risk_register_dlg.h"

namespace quel {
namespace {

constexpr int kRiskIdFormatError = 27;

bool IsDigitChar(char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; }

// A whole number at the start of the text: an optional sign and the digits
// after it; 0 when there are none.
long long LeadingWholeNumber(std::string_view text) {
  std::size_t i = 0;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  long long value = 0;
  for (; i < text.size() && IsDigitChar(text[i]); ++i) {
    value = value * 10 + (text[i] - '0');
    if (value > 1000000000LL) break;
  }
  return negative ? -value : value;
}

}  // namespace

std::string RiskIdFormatText(const RiskIdFormat& format) {
  std::string number = std::to_string(format.number);
  if (static_cast<int>(number.size()) < format.digits) number.insert(0, static_cast<std::size_t>(format.digits) - number.size(), '0');
  return format.prefix + number + "+" + std::to_string(format.increment);
}

bool ParseRiskIdFormat(std::string_view text, RiskIdFormat& format) {
  const std::size_t plus = text.rfind('+');
  if (plus == std::string_view::npos) return false;
  const long long increment = LeadingWholeNumber(text.substr(plus + 1));
  if (increment == 0 || increment > 1000000000LL || increment < -1000000000LL) return false;
  std::size_t first = plus;
  while (first > 0 && IsDigitChar(text[first - 1])) --first;
  const std::string_view digits = text.substr(first, plus - first);
  // The id form pads the number to one digit's worth of width.
  if (static_cast<int>(digits.size()) > kMaxRiskIdDigits) return false;
  RiskIdFormat parsed;
  parsed.prefix = MakeUpper(std::string(text.substr(0, first)));
  parsed.digits = static_cast<int>(digits.size());
  parsed.number = digits.empty() ? 0 : static_cast<int>(LeadingWholeNumber(digits));
  parsed.increment = static_cast<int>(increment);
  format = parsed;
  return true;
}

CRiskRegisterRiskID::CRiskRegisterRiskID(CRiskRegisterDlg& reg) : m_pRegister(&reg) {}

void CRiskRegisterRiskID::OnInitDialog() {
  m_strCaption = LoadResString(kStrRiskId);
  m_strPrompt = LoadResString(kStrRiskIdPrompt);
  m_strPrefix = m_pRegister->m_strRiskIDPref;
  m_nNumber = m_pRegister->m_nRiskIDNum;
  m_nIncrement = m_pRegister->m_nRiskIDInc;
  m_nDigits = m_pRegister->m_nRiskIDNumLen;
  m_strFormat = RiskIdFormatText({m_strPrefix, m_nNumber, m_nDigits, m_nIncrement});
}

bool CRiskRegisterRiskID::ParseFormat() {
  RiskIdFormat format{m_strPrefix, m_nNumber, m_nDigits, m_nIncrement};
  if (!ParseRiskIdFormat(m_strFormat, format)) {
    ShowEditError(m_pRegister->m_pDoc->Context(), kRiskIdFormatError, true);
    return false;
  }
  m_strFormat = MakeUpper(m_strFormat);
  m_strPrefix = format.prefix;
  m_nNumber = format.number;
  m_nDigits = format.digits;
  m_nIncrement = format.increment;
  return true;
}

void CRiskRegisterRiskID::OnOK() {
  ParseFormat();
  m_pRegister->m_strRiskIDPref = m_strPrefix;
  m_pRegister->m_nRiskIDInc = m_nIncrement;
  m_pRegister->m_nRiskIDNum = m_nNumber;
  m_pRegister->m_nRiskIDNumLen = m_nDigits;
}

}  // namespace quel
