#pragma once
// The plan's number settings and the services that write and read every
// number a plan shows (costs, quantities, percentages, user numbers) by
// them. Texts are built with the point and the comma and then mapped to the
// plan's decimal symbol and thousands separator when the plan uses others;
// parsing maps them back. The plan document forwards its number services
// here.
#include <string>
#include <string_view>
#include <utility>

#include "core/text/user_locale.h"

namespace quel {

struct PlanNumberSettings {
  std::string currencySymbol = "$";
  std::string thousandsSeparator = ",";
  std::string decimalSymbol = ".";
  // Set when the separators are not "," and "."; see CheckNumberSeparators.
  bool regional = false;
  // Decimals of costs.
  int costDecimals = 2;
  // 0: the currency symbol stands before amounts; otherwise after them.
  int currencyPosition = 0;
};

class PlanNumberFormat {
 public:
  // Number styles of fields and columns; any other value writes as plain.
  enum NumberStyle : int {
    kStylePlain = 0,     // sign and digits
    kStyleGrouped = 1,   // thousands separators
    kStyleCurrency = 2,  // grouped, currency symbol, negatives in parentheses
    kStylePercent = 4,   // "%" appended (the value is not scaled)
  };

  PlanNumberFormat() = default;
  // The settings as given; the regional flag is taken as it stands.
  explicit PlanNumberFormat(PlanNumberSettings settings);

  // Defaults of a new plan: the user's locale symbols, the given cost
  // decimals and currency position, and the regional flag they imply.
  static PlanNumberSettings DefaultSettings(const UserLocale& locale, int costDecimals = 2,
                                            int currencyPosition = 0);

  const PlanNumberSettings& Settings() const { return settings_; }
  // Run CheckNumberSeparators after changing the separators.
  void SetSettings(const PlanNumberSettings& settings) { settings_ = settings; }
  void SetCurrencySymbol(std::string symbol) { settings_.currencySymbol = std::move(symbol); }
  void SetThousandsSeparator(std::string separator) { settings_.thousandsSeparator = std::move(separator); }
  void SetDecimalSymbol(std::string symbol) { settings_.decimalSymbol = std::move(symbol); }
  void SetCostDecimals(int decimals) { settings_.costDecimals = decimals; }
  void SetCurrencyPosition(int position) { settings_.currencyPosition = position; }
  // Writers and readers of files clear the flag while they convert numbers
  // and set it again afterwards.
  void SetRegional(bool regional) { settings_.regional = regional; }
  bool IsRegional() const { return settings_.regional; }

  // The text of a value in a number style with 0-9 decimals (outside that
  // range the nearest is used).
  std::string FormatNumber(double value, int style, int decimals) const;
  // Currency style with the plan's cost decimals.
  std::string FormatCost(double value) const;
  // Grouped with up to six decimals, trailing zeros and a trailing decimal
  // symbol removed: 2.5 gives "2.5", 1234 gives "1,234".
  std::string FormatDecimal(double value) const;
  std::string FormatDecimalTrimmed(double value) const;
  // 0 from magnitude 1000, 1 from 100, 2 from 10, else 3.
  static int GetAutoDecimals(double value);
  std::string FormatNumberAutoDecimals(double value, int style) const;
  // "%f" with the point, no plan settings.
  static std::string DoubleToText(double value);

  // Lenient reading: the number at the start of the text after the plan's
  // separators are mapped back (when regional is asked and the plan uses
  // them), leading blanks and zeros, a "(...)" negative, a leading currency
  // symbol and grouping commas are dealt with; 0 for anything unreadable or
  // longer than 30 characters.
  double ParseNumber(std::string_view text, bool regional) const;
  // ParseNumber without mapping the plan's separators.
  double TextToDouble(std::string_view text) const;
  // Strict reading: the whole text must be a number (optional "-", digits,
  // optional "." and digits, after the same clean-up as ParseNumber, with the
  // plan's separators always mapped); an empty text reads as 0. False, with
  // out unchanged, otherwise.
  bool TryParseNumber(std::string_view text, double& out) const;

  // Sets the regional flag when the separators are not "," and "."; never
  // clears it. Returns the flag.
  bool CheckNumberSeparators();

 private:
  // The number text with the plan's separators in place of "." and ",".
  std::string MapToPlanSeparators(const std::string& text) const;
  // The plan's separators mapped back to "." (thousands removed), leaving
  // the currency symbol as it is.
  std::string MapFromPlanSeparators(std::string_view text) const;
  // Steps shared by both parsers: separators (when mapping), blanks and
  // zeros, parentheses, currency symbol. Sets negative for "(...)".
  std::string CleanNumberText(std::string_view text, bool mapSeparators, bool dropClosingParenthesis,
                              bool& negative, bool& droppedZeros) const;
  const std::string& EffectiveDecimalSymbol() const;

  PlanNumberSettings settings_;
};

}  // namespace quel
