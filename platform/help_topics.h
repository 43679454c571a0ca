#pragma once
// The one table from the help topics that windows and dialogs ask for (each
// by the name it has always had) to the pages of the user guide, which is
// laid out by what a user does rather than by dialog.
#include <span>
#include <string>
#include <string_view>

namespace quel {

struct HelpTopicPage {
  std::string_view topic;
  std::string_view page;  // a file of the guide's folder
};

// Every topic the program asks for, with the guide page that answers it.
std::span<const HelpTopicPage> HelpTopicPages();

// The guide page of a topic: its table entry, or the topic itself when the
// table has none (a page of the guide asked for by its own name).
std::string GuidePageOfTopic(std::string_view topic);

}  // namespace quel
