/*
 * Offers the code pages of a fixed table that can be converted here as a prompt and keeps the
 * user's pick in the profile as a code page number. The request builder fills a list of texts and
 * a parallel list of numbers, and the runner uses the position in the answer to find the number to
 * store. Both lists must therefore keep the same order and length from the building of the request
 * until its answer is read.
 */
#include "exchange/xer/xer_code_pages.h"

#include <algorithm>
#include <array>
#include <numeric>
#include <string_view>

#include "core/application_context.h"
#include "core/app/choice_prompt.h"
#include "core/resource_strings.h"
#include "core/text.h"
#include "exchange/string_ids.h"
#include "exchange/xer/xer_profile.h"
#include "platform/text/code_page_text.h"
#include "platform/profile/profile.h"

namespace quel {
namespace {

constexpr std::string_view kOptionsCaption = "Varendel Import Options";
constexpr std::string_view kOptionsLabel = "Codepage used for your varendel projects:";

struct CodePageRow {
  int number;
  std::string_view name;
};

// The code pages the enterprise planner's exports are written in.
constexpr std::array kCodePages{
    CodePageRow{437, "437   (OEM - United States)"},
    CodePageRow{850, "850   (OEM - Multilingual Latin I)"},
    CodePageRow{852, "852   (OEM - Latin II)"},
    CodePageRow{866, "866   (OEM - Russian)"},
    CodePageRow{874, "874   (ANSI/OEM - Thai)"},
    CodePageRow{932, "932   (ANSI/OEM - Japanese Shift-JIS)"},
    CodePageRow{936, "936   (ANSI/OEM - Simplified Chinese GBK)"},
    CodePageRow{949, "949   (ANSI/OEM - Korean)"},
    CodePageRow{950, "950   (ANSI/OEM - Traditional Chinese Big5)"},
    CodePageRow{1250, "1250  (ANSI - Central Europe)"},
    CodePageRow{1251, "1251  (ANSI - Cyrillic)"},
    CodePageRow{1252, "1252  (ANSI - Latin I)"},
    CodePageRow{1253, "1253  (ANSI - Greek)"},
    CodePageRow{1254, "1254  (ANSI - Turkish)"},
    CodePageRow{1255, "1255  (ANSI - Hebrew)"},
    CodePageRow{1256, "1256  (ANSI - Arabic)"},
    CodePageRow{1257, "1257  (ANSI - Baltic)"},
    CodePageRow{1258, "1258  (ANSI/OEM - Viet Nam)"},
    CodePageRow{20127, "20127 (US-ASCII)"},
    CodePageRow{20932, "20932 (JIS X 0208-1990 & 0212-1990)"},
    CodePageRow{28591, "28591 (ISO 8859-1 Latin I)"},
    CodePageRow{28592, "28592 (ISO 8859-2 Central Europe)"},
    CodePageRow{28595, "28595 (ISO 8859-5 Cyrillic)"},
    CodePageRow{28597, "28597 (ISO 8859-7 Greek)"},
    CodePageRow{28599, "28599 (ISO 8859-9 Latin 5)"},
    CodePageRow{65001, "65001 (UTF-8)"},
};

}  // namespace

std::vector<XerCodePage> GetInstalledCodePages() {
  std::vector<XerCodePage> pages;
  for (const CodePageRow& row : kCodePages)
    if (IsCodePageAvailable(row.number)) pages.push_back({row.number, std::string(row.name)});
  return pages;
}

int ReadXerImportCodePage(const ApplicationContext& context) {
  // 0 is also the number of the entry for the current setting, so a profile without a stored value
  // opens the list on that entry.
  const Profile* profile = context.GetProfile();
  return profile == nullptr ? 0 : profile->GetProfileInt(kXerSection, kXerCodePageKey, 0);
}

ChoicePromptRequest MakeXerCodePageRequest(const ApplicationContext& context, std::vector<int>& numbers) {
  std::vector<XerCodePage> entries{{0, LoadResString(kStrUseCurrentSetting)}};
  for (XerCodePage& page : GetInstalledCodePages()) entries.push_back(std::move(page));
  // Names compare as text, not by number: "1250  (ANSI - Central Europe)" comes before "437   (OEM
  // - United States)" because '1' sorts before '4'. The entry numbered 0 is sorted with the rest,
  // so its place follows from its text.
  std::stable_sort(entries.begin(), entries.end(), [](const XerCodePage& a, const XerCodePage& b) {
    return CompareNoCase(a.name, b.name) < 0;
  });
  const int stored = ReadXerImportCodePage(context);
  ChoiceGroup list{std::string(kOptionsLabel), {}, -1};
  numbers.clear();
  for (const XerCodePage& entry : entries) {
    // The size before the push is the index this entry is about to get in both lists. With no
    // match the selection stays -1.
    if (list.selected < 0 && entry.number == stored) list.selected = static_cast<int>(numbers.size());
    list.options.push_back(entry.name);
    numbers.push_back(entry.number);
  }
  ChoicePromptRequest request;
  request.dialogId = kXerCodePageOptionsDialog;
  request.caption = std::string(kOptionsCaption);
  // Must be worked out before the list is moved into the request below.
  request.defaultResult = list.selected >= 0 ? kChoicePromptOk : kChoicePromptCancel;
  request.groups.push_back(std::move(list));
  return request;
}

bool RunXerCodePageOptions(ApplicationContext& context) {
  std::vector<int> numbers;
  const ChoicePromptRequest request = MakeXerCodePageRequest(context, numbers);
  const ChoicePromptAnswer answer = AskChoiceThroughContext(context, request);
  // Leaving here on any result but OK keeps the stored number as it was.
  if (answer.result != kChoicePromptOk) return false;
  const int chosen = answer.selections.empty() ? -1 : answer.selections.front();
  Profile* profile = context.GetProfile();
  // The position is checked against the list before it is used as an index, -1 standing for no
  // selection. Without a profile nothing is written, and the result is still true.
  if (chosen >= 0 && chosen < static_cast<int>(numbers.size()) && profile != nullptr)
    profile->WriteProfileInt(kXerSection, kXerCodePageKey, numbers[static_cast<std::size_t>(chosen)]);
  return true;
}

}  // namespace quel
