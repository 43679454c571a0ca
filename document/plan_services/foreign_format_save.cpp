// Saving the plan in a foreign file type chosen by the path's ending. This
// program writes none of them: each is refused with the reason.
#include <filesystem>
#include <string>

#include "core/resource_strings.h"
#include "core/text.h"
#include "core/text_format.h"
#include "document/brenmo_doc.h"
#include "document/document_messages.h"
#include "document/string_ids.h"

namespace quel {

bool CBrenmoDoc::SaveAsForeignFormat(const std::filesystem::path& path, bool warn) {
  const std::string text = path.string();
  if (text.find('\'') != std::string::npos) {
    ShowDocumentMessage(context_, Format(LoadResString(kStrNameHasQuote), text));
    return false;
  }
  const std::string lower = MakeLower(text);
  const std::string ending = lower.size() >= 3 ? lower.substr(lower.size() - 3) : lower;
  if (warn && ShowDocumentMessage(context_, LoadResString(kStrFeaturesMayBeLost), PromptButtons::YesNo,
                                  PromptIcon::Question, PromptResult::No)
                      .result != PromptResult::Yes)
    return false;
  if (ending == "mpp") {
    // The export went through another program's automation, which this
    // system does not have; Project XML through the custom XML export serves.
    ShowDocumentMessage(context_, Format(LoadResString(kStrMppExportRoute), ending));
  } else if (ending == "mpd" || ending == "mdb") {
    ShowDocumentMessage(context_, LoadResString(kStrNoLongerSupported));
  } else if (ending == "mpx") {
    ShowDocumentMessage(context_, LoadResString(kStrMpxNotSupported));
  } else {
    // No other format is written this way: say so rather than fail silently.
    ShowDocumentMessage(context_, Format(LoadResString(kStrFormatNotAvailable), ending));
  }
  return false;
}

int CBrenmoDoc::CompareMitigationActionDates(const int* a, const int* b) const {
  if (a == nullptr || b == nullptr) return 0;
  // Undated rows follow every dated one: they count as this plan's last date.
  const int last = GetTimeAxisLength();
  const int first = *a < 0 ? last : *a;
  const int second = *b < 0 ? last : *b;
  return first < second ? -1 : (first > second ? 1 : 0);
}

}  // namespace quel
