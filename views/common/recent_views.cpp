#include "views/common/recent_views.h"

#include <algorithm>
#include <filesystem>

#include "core/application_context.h"
#include "core/prompt.h"
#include "core/resource_strings.h"
#include "core/text_format.h"
#include "document/brenmo_doc.h"
#include "platform/profile/profile.h"
#include "views/common/arrangement_files.h"
#include "views/common/quel_tab_view.h"
#include "views/string_ids.h"

namespace quel {

namespace {

constexpr const char* kSection = "RecentViews";

std::string FileKey(int n) { return Format("RecentView%dFile", n); }
std::string PathKey(int n) { return Format("RecentView%dPath", n); }

// The entry index of a command; -1 for another command.
int EntryOfCommand(int command) {
  const int entry = command - kRecentViewFirstCommand;
  return entry >= 0 && entry < kRecentViewMenuEntries ? entry : -1;
}

}  // namespace

std::vector<RecentViewEntry> ReadRecentViews(const ApplicationContext& context) {
  std::vector<RecentViewEntry> entries(kRecentViewEntries);
  const Profile* profile = context.GetProfile();
  if (profile == nullptr) return entries;
  for (int n = 1; n <= kRecentViewEntries; ++n) {
    RecentViewEntry& entry = entries[static_cast<std::size_t>(n - 1)];
    entry.file = profile->GetProfileString(kSection, FileKey(n));
    entry.folder = profile->GetProfileString(kSection, PathKey(n));
  }
  return entries;
}

void AddRecentView(ApplicationContext& context, const std::string& folder, const std::string& file) {
  Profile* profile = context.GetProfile();
  if (profile == nullptr || file.empty()) return;
  const std::vector<RecentViewEntry> before = ReadRecentViews(context);
  std::vector<RecentViewEntry> entries = before;
  // The same file is listed once. Matching the folder alone would let one
  // folder's views push each other out, so that the library folder, where
  // most view files live, could never show more than one.
  const RecentViewEntry added{file, folder};
  std::erase(entries, added);
  entries.insert(entries.begin(), added);
  entries.resize(kRecentViewEntries);
  // Each write replaces the profile file: only the values that changed.
  for (int n = 1; n <= kRecentViewEntries; ++n) {
    const RecentViewEntry& entry = entries[static_cast<std::size_t>(n - 1)];
    const RecentViewEntry& old = before[static_cast<std::size_t>(n - 1)];
    if (entry.file != old.file) profile->WriteProfileString(kSection, FileKey(n), entry.file);
    if (entry.folder != old.folder) profile->WriteProfileString(kSection, PathKey(n), entry.folder);
  }
}

bool IsRecentViewCommand(int command) { return EntryOfCommand(command) >= 0; }

std::string RecentViewMenuText(const ApplicationContext& context, int command) {
  const int entry = EntryOfCommand(command);
  if (entry < 0) return {};
  // A file name is shown as it stands: its '&' is no mnemonic.
  const std::vector<RecentViewEntry> entries = ReadRecentViews(context);
  std::string text;
  for (const char c : entries[static_cast<std::size_t>(entry)].file) {
    text += c;
    if (c == '&') text += '&';
  }
  return text;
}

bool OpenRecentView(CQuelTabView& window, int command) {
  CBrenmoDoc* plan = window.GetDocument();
  const int entry = EntryOfCommand(command);
  if (plan == nullptr || entry < 0) return false;
  const RecentViewEntry chosen = ReadRecentViews(plan->Context())[static_cast<std::size_t>(entry)];
  if (chosen.file.empty()) return false;
  PromptRequest question;
  question.text = LoadResString(kStrReplaceViewQuestion);
  question.buttons = PromptButtons::YesNo;
  question.icon = PromptIcon::Question;
  question.defaultResult = PromptResult::No;
  if (plan->Context().Prompt().Ask(question).result != PromptResult::Yes) return false;
  ArrangementLoadRequest request;
  request.path = std::filesystem::path(chosen.folder) / chosen.file;
  request.replace = true;
  request.addUndo = true;
  return LoadArrangementFile(window, request);
}

}  // namespace quel
