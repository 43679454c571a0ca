/*
 * Replaces tokens such as {title} in a header or footer's rich text with values from the plan, the
 * page numbers and the owner view. ExpandTokens gathers the texts and runs ReplaceToken once for
 * each token, directly on the control. Dates and times go through a small formatter with fixed
 * English names.
 */
#include <array>
#include <string>
#include <utility>

#include "core/application_context.h"
#include "core/dates/ole_date_time.h"
#include "core/text/code_conversions.h"
#include "document/brenmo_doc.h"
#include "document/plan_settings.h"
#include "document/print/page_setup.h"
#include "document/print/page_setup_owner.h"
#include "document/print/print_tokens.h"
#include "platform/richtext/our_rich_edit_ctrl.h"
#include "scheduling/analysis/time_analysis.h"

namespace quel {

namespace {

// Indexed by month number less one, so the order must stay January to December.
constexpr std::array<std::string_view, 12> kMonthNames = {"January", "February", "March", "April", "May", "June",
                                                          "July", "August", "September", "October", "November",
                                                          "December"};
// Sunday comes first because the formatter uses the day of the week less one as the index, with 1
// for Sunday.
constexpr std::array<std::string_view, 7> kDayNames = {"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday",
                                                       "Friday", "Saturday"};

std::string TwoDigits(int value) {
  std::string text = std::to_string(value);
  return text.size() < 2 ? "0" + text : text;
}

}  // namespace

// Positions and lengths count code points rather than UTF-8 bytes, so the selection covers exactly
// the token that was found. The text is replaced through the selection, which the call leaves
// changed.
void ReplaceToken(COurRichEditCtrl& control, std::string_view token, std::string_view replacement) {
  const std::u32string what = Utf8ToCodePoints(token);
  const auto length = static_cast<int>(what.size());
  for (int at = control.Text().Find(what, 0); at >= 0; at = control.Text().Find(what, at)) {
    control.SetSel(at, at + length);
    control.ReplaceSel(replacement);
    // The search goes on behind the inserted text. A replacement that contains its own token, such
    // as a title holding {title}, is therefore not expanded again and cannot loop forever.
    at = control.SelectionEnd();
  }
}

// Works like strftime for a limited set of conversions. An invalid date gives an empty string,
// which also keeps the name lookups below from using a month or weekday that does not exist.
std::string FormatDateTimePattern(std::string_view pattern, const OleDateTime& when) {
  std::string out;
  if (!when.IsValid()) return out;
  for (std::size_t i = 0; i < pattern.size(); ++i) {
    // A percent sign at the very end has no conversion after it and is copied as it stands.
    if (pattern[i] != '%' || i + 1 == pattern.size()) {
      out += pattern[i];
      continue;
    }
    const char conversion = pattern[++i];
    // Hours 0 and 12 both become 12, and hour 13 becomes 1.
    const int hour12 = when.GetHour() % 12 == 0 ? 12 : when.GetHour() % 12;
    const std::string_view month = kMonthNames[static_cast<std::size_t>(when.GetMonth() - 1)];
    const std::string_view day = kDayNames[static_cast<std::size_t>(when.GetDayOfWeek() - 1)];
    switch (conversion) {
      case 'd': out += TwoDigits(when.GetDay()); break;
      case 'm': out += TwoDigits(when.GetMonth()); break;
      // The year 2005 leaves 5, which is padded to 05.
      case 'y': out += TwoDigits(when.GetYear() % 100); break;
      case 'Y': out += std::to_string(when.GetYear()); break;
      case 'b': out += month.substr(0, 3); break;
      case 'B': out += month; break;
      case 'a': out += day.substr(0, 3); break;
      case 'A': out += day; break;
      case 'H': out += TwoDigits(when.GetHour()); break;
      case 'I': out += TwoDigits(hour12); break;
      case 'M': out += TwoDigits(when.GetMinute()); break;
      case 'S': out += TwoDigits(when.GetSecond()); break;
      case 'p': out += when.GetHour() < 12 ? "AM" : "PM"; break;
      case 'j': {
        std::string text = std::to_string(when.GetDayOfYear());
        // Pads to three digits, so day 7 gives 007. The min keeps the unsigned subtraction from
        // wrapping round.
        out += std::string(3 - std::min<std::size_t>(text.size(), 3), '0') + text;
        break;
      }
      case '%': out += '%'; break;
      // An unknown conversion is kept with its percent sign, so %q prints as %q.
      default:
        out += '%';
        out += conversion;
        break;
    }
  }
  return out;
}

void CPageSetup::ExpandTokens(COurRichEditCtrl& control, int page, int pageCount) {
  if (document != nullptr) {
    const CBrenmoDoc& plan = *document;
    const PlanInformation& info = plan.PlanInfo();
    // The clock is read once, so {date} and {time} describe the same moment even around midnight.
    const OleDateTime now = OleDateTime::FromTimePoint(plan.Context().Clock().Now(), true);
    const int finish = plan.GetTimeAnalysis().GetPlanFinish();
    const std::pair<std::string_view, std::string> tokens[] = {
        {"{title}", info.Title},
        {"{subTitle1}", info.SubTitle1},
        {"{subTitle2}", info.SubTitle2},
        {"{planner}", info.Planner},
        {"{company}", info.Company},
        {"{manager}", info.Manager},
        {"{start}", plan.FormatDate(info.StartDate, false)},
        {"{end}", plan.FormatDate(info.FinishDateCalculated, false)},
        {"{timeNow}", plan.FormatDate(info.TimeNow, false)},
        {"{date}", FormatDateTimePattern(GetDateFormatPattern(plan.GetDateFormat()), now)},
        {"{time}", FormatDateTimePattern("%I:%M %p", now)},
        {"{page}", std::to_string(page)},
        {"{numPages}", std::to_string(pageCount) + " "},
        {"{file}", plan.GetTitle()},
        {"{endCalc}", plan.FormatDate(finish, false)},
        {"{finish}", plan.FormatDate(finish, false)},
        {"{path}", plan.GetPathName().string()},
    };
    // Tokens are replaced in table order, each over the whole text. A title that contains {page}
    // gets the page number too, because {page} comes later; moving rows changes such results.
    for (const auto& [token, text] : tokens) ReplaceToken(control, token, text);
  } else {
    // Without a plan the page numbers are still known; the other plan tokens stay in the text as
    // typed.
    ReplaceToken(control, "{page}", std::to_string(page));
    ReplaceToken(control, "{numPages}", std::to_string(pageCount) + " ");
  }
  // Without an owner the three view tokens also stay as typed.
  if (owner == nullptr) return;
  ReplaceToken(control, "{sortName}", owner->PrintSortName());
  ReplaceToken(control, "{filterName}", owner->PrintFilterName());
  ReplaceToken(control, "{view}", owner->PrintViewTitle());
}

}  // namespace quel
