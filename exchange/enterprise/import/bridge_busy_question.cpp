#include "exchange/enterprise/import/bridge_busy_question.h"

#include "core/application_context.h"
#include "core/resource_strings.h"
#include "core/text_format.h"
#include "document/document_messages.h"
#include "exchange/enterprise/settings/import_mappings.h"
#include "exchange/string_ids.h"
#include "platform/profile/profile.h"

namespace quel::enterprise {

namespace {
constexpr int kDefaultPatienceSeconds = 120;
}

std::chrono::milliseconds BridgeCallPatience(const Profile& profile) {
  int seconds = profile.GetProfileInt(kVantrySection, "JavaAPIConnectionTimeout", kDefaultPatienceSeconds);
  if (seconds < 1) seconds = kDefaultPatienceSeconds;
  return std::chrono::seconds(seconds);
}

PendingCallWatch BridgeBusyQuestion(ApplicationContext& context) {
  const Profile* profile = context.GetProfile();
  const std::chrono::milliseconds patience =
      profile != nullptr ? BridgeCallPatience(*profile) : std::chrono::seconds(kDefaultPatienceSeconds);
  const int seconds = static_cast<int>(std::chrono::duration_cast<std::chrono::seconds>(patience).count());
  return {patience, [&context, seconds] {
            const DocumentMessage answer =
                ShowDocumentMessage(context, Format(LoadResString(kStrVantryBridgeNotAnswering), seconds),
                                    PromptButtons::RetryCancel, PromptIcon::Question, PromptResult::Cancel);
            return answer.result == PromptResult::Cancel ? PendingCallChoice::Cancel : PendingCallChoice::KeepWaiting;
          }};
}

}  // namespace quel::enterprise
