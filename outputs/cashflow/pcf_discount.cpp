// The cash-flow window's discount settings: what its dialog shows, the
// rule it checks and what its OK takes.
#include "core/prompt.h"
#include "core/resource_strings.h"
#include "core/text_format.h"
#include "document/cashflow/period_types.h"
#include "document/cashflow/plan_cash_flow.h"
#include "outputs/cashflow/pcf_dlg.h"
#include "outputs/cashflow/pcf_plan.h"
#include "outputs/string_ids.h"

namespace quel {

// The rate is held in percent, so it is shown without conversion.
CPCFDlg::DiscountTexts CPCFDlg::GetDiscountTexts() const {
  DiscountTexts texts;
  texts.period = discountPeriod_;
  texts.rate = plan_.FormatTrimmed(discountRate_);
  texts.from = plan_.FormatStartDate(discountStart_);
  return texts;
}

bool CPCFDlg::IsDiscountPeriodAccepted(int period) const {
  return IsPeriodCompatible(plan_.CollectionPeriod(), period);
}

std::string CPCFDlg::DiscountRefusalText(int period) const {
  const std::string chosen = GetPeriodTypeName(period);
  return Format(LoadResString(kStrPcfDiscountIncompatible), chosen, GetPeriodTypeName(plan_.CollectionPeriod()),
                chosen);
}

// A run stopped early may still have left data, so the probabilistic view is switched on whatever
// the result; FillResourceFilterTree turns it off again when it finds no combinations. The
// combinations must be reread before Recalculate picks one of them.
bool CPCFDlg::CollectByDiscountPeriod(int period) {
  const bool completed = plan_.RunRiskAnalysisCollectingBy(period);
  probabilistic_ = true;
  FillResourceFilterTree();
  Recalculate();
  return completed;
}

bool CPCFDlg::ConfirmDiscountSettings(int period, std::string_view rateText) {
  double rate = 0.0;
  if (!plan_.ParseNumber(rateText, rate)) {
    AskPcf(plan_, Format(LoadResString(kStrPcfDiscountRateUnreadable), std::string(rateText)), PromptButtons::Ok);
    return false;
  }
  // True comes back only for a readable rate with a compatible period. After a run started by Yes
  // the answer is still false, and the settings here are not yet taken.
  if (IsDiscountPeriodAccepted(period)) return true;
  if (AskPcf(plan_, DiscountRefusalText(period), PromptButtons::YesNo) == PromptResult::Yes)
    CollectByDiscountPeriod(period);
  return false;
}

bool CPCFDlg::OnDiscountSettings(int period, std::string_view rateText, std::string_view fromText) {
  double rate = 0.0;
  if (!plan_.ParseNumber(rateText, rate)) return false;
  int date = discountStart_;
  plan_.TryParseDate(fromText, date);
  const int unitsPerDay = UnitsPerDay();
  // Rounds down to the start of a day, also for negative dates, where % alone would give a
  // negative remainder. With 24 units a day, 50 has remainder 2 and becomes 48; -5 has remainder
  // 19 and becomes -24.
  discountStart_ = date - ((date % unitsPerDay) + unitsPerDay) % unitsPerDay;
  discountPeriod_ = period;
  discountRate_ = rate;
  // The cached reference has to follow the new start before Recalculate counts discount periods
  // from it.
  plan_.CashFlow().CachePeriodReference(discountStart_);
  Recalculate();
  return true;
}

}  // namespace quel
