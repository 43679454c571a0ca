/*
 * Asks the planner for what an enterprise import needs: a database with user and password, and the
 * list of project ids. Both questions go through the application context and start from the last
 * answers. An empty optional means that the planner cancelled or that the answer could not be
 * used, and callers get no distinction between the two.
 */
#include "exchange/enterprise/import/import_prompts.h"


#include "core/app/choice_prompt.h"
#include "core/app/text_prompt.h"
#include "core/resource_strings.h"
#include "core/text.h"
#include "core/text_format.h"
#include "document/document_messages.h"
#include "exchange/enterprise/import/project_filter.h"
#include "exchange/string_ids.h"

namespace quel::enterprise {
namespace {

// Cuts one resource string at each '#': "A#B" gives "A" and "B", and a text without '#' gives one
// label. Empty pieces are kept, so the positions stay fixed for the caller.
std::vector<std::string> SplitLabels(unsigned int id) {
  std::vector<std::string> labels;
  const std::string all = LoadResString(id);
  std::string_view text = all;
  while (true) {
    const std::size_t hash = text.find('#');
    labels.emplace_back(text.substr(0, hash));
    if (hash == std::string_view::npos) return labels;
    text.remove_prefix(hash + 1);
  }
}

}  // namespace

std::optional<LoginAnswer> AskLogin(ApplicationContext& context, const std::vector<BridgeClient::Database>& databases,
                                    const std::string& lastDatabase, const std::string& lastUser) {
  if (databases.empty()) return std::nullopt;
  // The string must hold at least two labels, database first and user second; at() throws if one
  // is missing.
  const std::vector<std::string> labels = SplitLabels(kStrVantryLogonFields);
  ChoicePromptRequest request;
  request.caption = LoadResString(kStrVantryLogonCaption);
  ChoiceGroup group{labels.at(0), {}, 0};
  for (std::size_t i = 0; i < databases.size(); ++i) {
    group.options.push_back(databases[i].name);
    // Without a match the selection stays at 0, the first database.
    if (EqualsNoCase(databases[i].name, lastDatabase)) group.selected = static_cast<int>(i);
  }
  request.groups.push_back(std::move(group));
  request.edits.push_back({labels.at(1), lastUser});
  request.defaultResult = lastUser.empty() ? kChoicePromptCancel : kChoicePromptOk;
  const ChoicePromptAnswer answer = AskChoiceThroughContext(context, request);
  if (answer.result != kChoicePromptOk || answer.texts.empty() || answer.selections.empty()) return std::nullopt;
  const int chosen = answer.selections[0];
  // The selection indexes the database list, so a value such as -1 for no choice must be stopped
  // here.
  if (chosen < 0 || chosen >= static_cast<int>(databases.size())) return std::nullopt;
  LoginAnswer login{databases[static_cast<std::size_t>(chosen)], Trim(answer.texts[0]), {}};
  // A name of blanks only is empty after trimming and ends the login before the password is asked
  // for.
  if (login.user.empty()) return std::nullopt;

  TextPromptRequest password;
  password.caption = request.caption;
  password.label = Format(LoadResString(kStrVantryPasswordLabel), login.user);
  password.masked = true;
  const TextPromptAnswer typed = AskTextThroughContext(context, password);
  if (typed.result != kTextPromptOk) return std::nullopt;
  // Unlike the user name, the password is kept exactly as typed, since blanks may belong to it.
  login.password = typed.text;
  return login;
}

std::optional<std::vector<int>> AskProjectIds(ApplicationContext& context, const std::vector<int>& remembered) {
  TextPromptRequest request;
  request.caption = LoadResString(kStrVantryProjectsCaption);
  request.label = LoadResString(kStrVantryProjectsLabel);
  request.initialText = FormatProjectIdList(remembered);
  // OK is the default only when there are remembered ids to confirm.
  request.defaultResult = remembered.empty() ? kTextPromptCancel : kTextPromptOk;
  const TextPromptAnswer answer = AskTextThroughContext(context, request);
  if (answer.result != kTextPromptOk) return std::nullopt;
  std::optional<std::vector<int>> ids = ParseProjectIdList(answer.text);
  // A list that cannot be parsed is shown back to the planner and the question is not repeated;
  // the caller gets the same empty result as after Cancel.
  if (!ids) ShowDocumentMessage(context, Format(LoadResString(kStrVantryBadProjectList), answer.text));
  return ids;
}

}  // namespace quel::enterprise
