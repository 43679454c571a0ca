#pragma once
// How the register numbers new risks, edited as one text such as "R001+1":
// a prefix, the next number with its count of digits, a plus sign and the
// increment. The dialog's engine: it reads the register's four values,
// parses the text the user typed and writes them back on OK.
#include <string>
#include <string_view>

namespace quel {

class ApplicationContext;
class CRiskRegisterDlg;

// The most digits the number of a risk id may have.
inline constexpr int kMaxRiskIdDigits = 9;

struct RiskIdFormat {
  std::string prefix;
  int number = 1;
  int digits = 3;
  int increment = 1;
  bool operator==(const RiskIdFormat&) const = default;
};

// The text of the format: the prefix, the number padded with zeros to the
// digit count (a longer number is not cut), "+", the increment.
std::string RiskIdFormatText(const RiskIdFormat& format);
// The last plus sign parts the number from the increment; the digits just
// before it are the number and give the digit count; the rest before them is
// the prefix, in upper case. False (the format untouched) without a plus
// sign, with an increment of 0 or no number after it, or with more digits
// than the id form holds.
bool ParseRiskIdFormat(std::string_view text, RiskIdFormat& format);

class CRiskRegisterRiskID {
 public:
  explicit CRiskRegisterRiskID(CRiskRegisterDlg& reg);

  // The caption, prompt and format text from the register's values.
  void OnInitDialog();
  // Parses `m_strFormat`: on success it is put back in upper case and the
  // members take the values; otherwise edit error 27 and the members stay.
  bool ParseFormat();
  // Parses, then writes the values last parsed into the register.
  void OnOK();

  CRiskRegisterDlg* m_pRegister;
  std::string m_strCaption;
  std::string m_strPrompt;
  std::string m_strFormat;
  std::string m_strPrefix;
  int m_nNumber = 1;
  int m_nIncrement = 1;
  int m_nDigits = 3;
};

}  // namespace quel
