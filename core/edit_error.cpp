/*
 * Turns an edit error code into message text, keeps it as the context's last error and shows it on
 * request; a second function asks a yes, yes to all, no or cancel question. The code is looked up
 * in a sorted table of string numbers, and the loaded text is then either filled in or returned as
 * it is, depending on the code. Both functions put their prompts through the context.
 */
#include "core/edit_error.h"

#include <algorithm>
#include <array>

#include "core/application_context.h"
#include "core/text/code_conversions.h"
#include "core/prompt.h"
#include "core/resource_strings.h"
#include "core/string_ids.h"
#include "core/text_format.h"
#include "core/text/tokens.h"

namespace quel {

namespace {

// Examples of the fifteen date formats, one '#'-separated token per format.

constexpr int kDateRangeCode = 8;
// Codes 10 and 12 share string 6239 and are filled with the number argument.
constexpr int kSubUnitRangeCode = 10;
constexpr int kSubUnitRangeCode2 = 12;
constexpr int kPercentageLagCode = 121;

// Pairs an error code with the number of its resource string.
struct EditErrorMessage {
  int code;
  unsigned int string;
};

// Sorted by code. Codes -22 to -1 are formula errors; codes missing from the
// table (41-91, 100 and anything outside) have no message.
constexpr std::array<EditErrorMessage, 96> kMessages = {{
    {-22, 2181}, {-21, 6182}, {-20, 6181}, {-19, 6164}, {-18, 6168}, {-17, 6167}, {-16, 6178}, {-15, 6166},
    {-14, 6180}, {-13, 6179}, {-12, 6177}, {-11, 6176}, {-10, 6175}, {-9, 6174},  {-8, 6173},  {-7, 6172},
    {-6, 6171},  {-5, 6170},  {-4, 6169},  {-3, 6163},  {-2, 6161},  {-1, 6162},  {0, 6233},   {1, 6292},
    {2, 6254},   {3, 6253},   {4, 6242},   {5, 6291},   {6, 6252},   {7, 6243},   {8, 6299},   {9, 6237},
    {10, 6239},  {11, 6238},  {12, 6239},  {13, 6236},  {14, 6259},  {15, 6248},  {16, 6224},  {17, 6250},
    {18, 6287},  {19, 6223},  {20, 6285},  {21, 6260},  {22, 6249},  {23, 6251},  {24, 6288},  {25, 6257},
    {26, 6258},  {27, 6246},  {28, 6247},  {29, 6275},  {30, 6232},  {31, 6278},  {32, 6279},  {33, 6280},
    {34, 6241},  {35, 6256},  {36, 6297},  {37, 6235},  {38, 6286},  {39, 6274},  {40, 6393},  {92, 6269},
    {93, 6270},  {94, 6267},  {95, 6273},  {96, 6277},  {97, 6281},  {98, 6225},  {99, 6283},  {101, 6268},
    {102, 6264}, {103, 6263}, {104, 6266}, {105, 6265}, {106, 6272}, {107, 6244}, {108, 7293}, {109, 7294},
    {110, 6271}, {111, 6261}, {112, 6240}, {113, 6276}, {114, 6289}, {115, 6234}, {116, 6342}, {117, 6343},
    {118, 6344}, {119, 6534}, {120, 6580}, {121, 6558}, {122, 6190}, {123, 6191}, {124, 7549}, {125, 2219},
}};

// The lookup below is a binary search, so an entry out of order would make codes unfindable; this
// stops the build instead.
static_assert(std::is_sorted(kMessages.begin(), kMessages.end(),
                             [](const EditErrorMessage& a, const EditErrorMessage& b) { return a.code < b.code; }));

// The string number of a code's message; 0 when the code has none.
unsigned int EditErrorMessageString(int code) {
  // Finds the first entry not below the code, which may belong to another one: 50 lands on 92, so
  // the code is compared again and the result is 0.
  const auto it = std::lower_bound(kMessages.begin(), kMessages.end(), code,
                                   [](const EditErrorMessage& entry, int value) { return entry.code < value; });
  return it != kMessages.end() && it->code == code ? it->string : 0;
}

// The valid date range and an example of the plan's date format; without a
// plan there is nothing to name, so the message is empty.
std::string DateRangeMessage(const std::string& format, const IEditErrorDocument* document) {
  if (document == nullptr) return {};
  const std::string first = document->FormatDate(1, false);
  // The range runs from time 1 to the length of the document's time axis, both written by the
  // document itself.
  const std::string last = document->FormatDate(document->GetTimeAxisLength(), true);
  // The document's date format number picks the token from the '#'-separated examples.
  const std::string example = GetToken(LoadResString(kStrDateFormatExamples), document->GetDateFormat(), U'#');
  return Format(format, first, last, example);
}

std::string BuildMessage(int code, int number, std::string_view text, const IEditErrorDocument* document) {
  const unsigned int string = EditErrorMessageString(code);
  if (string == 0) return {};
  const std::string format = LoadResString(string);
  // What number and text mean depends on the code: 10 and 12 insert the number, 121 reads it as a
  // task type and adds the text, and 8 uses only the document.
  switch (code) {
    case kDateRangeCode:
      return DateRangeMessage(format, document);
    case kSubUnitRangeCode:
    case kSubUnitRangeCode2:
      return Format(format, number);
    case kPercentageLagCode:
      return Format(format, GetTaskTypeName(TaskTypeForDisplay(number)), text);
    default:
      // Returned without formatting, so a percent sign in the text stays as it is.
      return format;
  }
}

}  // namespace

int ShowEditError(ApplicationContext& context, int code, bool show, int number, std::string_view text,
                  const IEditErrorDocument* document) {
  // Stored even when nothing is shown, so a caller can pass show as false and read the text from
  // the context. Each call replaces the last one, with an empty text for a code that has no
  // message.
  context.m_strLastError = BuildMessage(code, number, text, document);
  if (show) {
    PromptRequest request;
    request.text = context.m_strLastError;
    request.caption = LoadResString(kStrApplicationTitle);
    request.buttons = PromptButtons::Ok;
    request.icon = PromptIcon::Warning;
    request.defaultResult = PromptResult::Ok;
    context.Prompt().Ask(request);
  }
  // The same result for every code, so it does not tell whether a message was found.
  return 0;
}

PromptResult AskYesYesAllNoCancel(ApplicationContext& context, std::string_view message,
                                  PromptResult defaultResult) {
  PromptRequest request;
  request.text = std::string(message);
  request.caption = LoadResString(kStrApplicationTitle);
  request.buttons = PromptButtons::YesYesAllNoCancel;
  request.icon = PromptIcon::Question;
  request.defaultResult = defaultResult;
  // Hands back the user's choice and leaves the stored last error alone.
  return context.Prompt().Ask(request).result;
}

}  // namespace quel
