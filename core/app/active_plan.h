#pragma once
// What engine code that serves the whole application (XML readers, style
// sheet parameters, the report browser) reads of the plan in the active view.
// The application hands out the open plan through its context; headless
// there is none.
#include <string>
#include <string_view>

namespace quel {

class ActivePlan {
 public:
  virtual ~ActivePlan() = default;

  // The plan's lenient number reader, without mapping its regional
  // separators: "1,5" reads as 15 and "(2.5)" as -2.5.
  virtual double TextToDouble(std::string_view text) const = 0;
  virtual std::string ThousandsSeparator() const = 0;
  virtual std::string DecimalSymbol() const = 0;
  virtual std::string CurrencySymbol() const = 0;
  // Decimals of costs.
  virtual int CostDecimals() const = 0;
  // True when the currency symbol follows amounts.
  virtual bool CurrencyFollowsAmounts() const = 0;
  // The title of the plan's information.
  virtual std::string Title() const = 0;
};

}  // namespace quel
