/*
 * Shortens a plan's path or title to the text that starts its window captions, and builds one
 * caption per window from that text. The overload taking the plan only chooses between path and
 * title and hands the choice to the text version. BuildFrameCaptions uses its base as given and
 * does not shorten it.
 */
#include "document/plan_services/frame_captions.h"

#include "core/text.h"
#include "document/brenmo_doc.h"

namespace quel {

namespace {

bool IsSeparator(char c) { return c == '/' || c == '\\'; }

}  // namespace

std::string FrameCaptionBase(std::string_view pathOrTitle) {
  if (Utf16Length(pathOrTitle) <= kFrameCaptionWholeLength) return std::string(pathOrTitle);
  std::size_t last = pathOrTitle.size();
  while (last > 0 && !IsSeparator(pathOrTitle[last - 1])) --last;
  if (last == 0) return std::string(pathOrTitle);
  // last - 1 is the separator before the file name, so this search looks only at the characters in
  // front of it.
  std::size_t folder = last - 1;
  while (folder > 0 && !IsSeparator(pathOrTitle[folder - 1])) --folder;
  // The last folder with its leading separator, then the file with its own.
  const std::size_t tail = folder > 0 ? folder - 1 : last - 1;
  // C:\Projects\North\Harbour\Stage one.plan has 40 characters and becomes C:\... \Harbour\Stage
  // one.plan.
  return Utf16Left(pathOrTitle, 3) + "... " + std::string(pathOrTitle.substr(tail));
}

std::vector<std::string> BuildFrameCaptions(std::string_view base, const std::vector<std::string>& activeSheets,
                                            bool modified) {
  std::vector<std::string> captions;
  const bool numbered = activeSheets.size() > 1;
  for (std::size_t i = 0; i < activeSheets.size(); ++i) {
    std::string caption(base);
    if (numbered) caption += ":" + std::to_string(i + 1);
    caption += " - " + activeSheets[i];
    if (modified) caption += "*";
    captions.push_back(std::move(caption));
  }
  return captions;
}

std::string FrameCaptionBase(const CBrenmoDoc& plan) {
  const std::string path = plan.GetPathName().string();
  return FrameCaptionBase(path.empty() ? plan.GetTitle() : path);
}

}  // namespace quel
