#pragma once
// The engine half of the Cash Flow page of the Plan Information dialog: the
// page's discounting settings, and the plan's net present value and
// internal rate of return computed with them and shown as texts. The page
// never writes the plan; the dialog's OK does (plan_information.h).
#include <string>
#include <vector>

namespace quel {

class CBrenmoDoc;

// Cash-flow date states of the page: the discount start text is empty, or
// it is not a date of the plan.
inline constexpr int kCashFlowDateOk = 0;
inline constexpr int kCashFlowDateMissing = 1;
inline constexpr int kCashFlowDateInvalid = 2;

struct NpvPageSettings {
  double ratePercent = 0.0;
  int periodKind = 0;
  int direction = 0;
  bool discountFirstPeriod = false;
  std::string discountStartText;
};

// The plan's discounting settings as the page opens.
NpvPageSettings LoadNpvPageSettings(const CBrenmoDoc& plan);

struct NpvPageResult {
  std::vector<double> cashFlow;
  std::vector<double> discounted;
  double npv = 0.0;
  double irr = 0.0;
  int irrCode = 0;
  int dateStatus = kCashFlowDateOk;
  // The date the periods count from.
  int start = 0;
  // The page's texts: NPV in the cost format, IRR in percent with two
  // decimals (empty when it failed), and the two status lines.
  std::string npvText;
  std::string irrText;
  std::string dateStatusText;
  std::string irrStatusText;
};

// The plan's cost flow (all tasks) in the settings' periods from the
// discount start (the plan's own when the text is empty or no date),
// discounted, with its rate of return. Changes nothing in the plan.
NpvPageResult ComputeNpvPage(CBrenmoDoc& plan, const NpvPageSettings& settings);

// Empty for a rate of return that was found, else "ERROR: " and the reason.
std::string IrrStatusText(int irrCode);

}  // namespace quel
