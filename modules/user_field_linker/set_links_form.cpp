/*
 * Builds the category entries from the XML kept in the plan's custom data, and sets or clears
 * Ignore on the succeeding links of the plan's tasks. An entry's position in the list is the
 * category number that is compared with a link's LinkCategory, so the two numberings must stay the
 * same. A chosen entry of -1 stops an action for one category but not one for all links.
 */
#include "modules/user_field_linker/set_links_form.h"

#include "modules/common/automation_calls.h"
#include "modules/common/module_message.h"
#include "modules/user_field_linker/link_change_pause.h"
#include "modules/user_field_linker/link_data.h"
#include "modules/user_field_linker/link_user_field_form.h"
#include "platform/xml/xml_document_wrapper.h"
#include "platform/xml/xml_node_wrapper.h"

namespace quel::userfields {

std::vector<std::string> PlanCategoryEntries(Dispatch& plan) {
  std::vector<std::string> entries;
  const std::string stored = CallMethod(plan, "GetCustomData", {Variant::Text(kLinkDataName)}).TextValue();
  CXmlDocumentWrapper document;
  const CXmlNodeWrapper names = !stored.empty() && document.LoadXml(stored)
                                    ? document.AsNode().SelectNode("/UserFieldLinker/UserTypeDescriptions")
                                    : CXmlNodeWrapper();
  if (!names.IsValid()) {
    for (int category = 0; category < kCategoryCount; ++category) entries.push_back(std::to_string(category));
    return entries;
  }
  for (int i = 0; i < names.GetChildCount(); ++i) {
    const CXmlNodeWrapper name = names.GetChildAt(i);
    if (name.GetTypeString() != "element" || name.GetBaseName() != "UserTypeDescription") continue;
    // Taken from the list and not from i, so a skipped node leaves no gap. An empty name still
    // takes a number: "" and then "Steel" give "0" and "1 - Steel".
    const std::string number = std::to_string(entries.size());
    entries.push_back(name.GetText().empty() ? number : number + " - " + name.GetText());
  }
  return entries;
}

SetLinksForm::SetLinksForm(Ref<Dispatch> application, Ref<Dispatch> plan)
    : application_(std::move(application)), plan_(std::move(plan)), entries_(PlanCategoryEntries(*plan_)) {
  // The preset choice of 1 needs two entries; one entry gives 0, none gives -1.
  if (entries_.size() < 2) chosen_ = entries_.empty() ? -1 : 0;
}

void SetLinksForm::SetIgnoreOnLinks(bool ignore, bool allLinks) {
  if (!allLinks && chosen_ < 0) {
    ShowModuleMessage(kModuleTitle, "The user defined value can not be < 0", PromptButtons::Ok, PromptIcon::None);
    return;
  }
  int changed = 0;
  try {
    LinkChangePause pause(*plan_);
    ForEachMember(*GetObjectValue(*plan_, "Tasks"), [&](Dispatch& task) {
      ForEachMember(*GetObjectValue(*GetObjectValue(task, "Links"), "Succeeding"), [&](Dispatch& link) {
        const std::int32_t category = GetLong(link, "LinkCategory");
        // Links with a negative category are left alone even when all links are asked for.
        if (allLinks ? category >= 0 : category == chosen_) {
          PutValue(link, "Ignore", {Variant::Bool(ignore)});
          ++changed;
        }
      });
    });
  } catch (const AutomationFailure& failure) {
    ShowModuleMessage(kModuleTitle, failure.Description(), PromptButtons::Ok, PromptIcon::None);
  }
  // Counts links written, even if the flag already had that value; after a failure, those written
  // before it.
  result_ = std::to_string(changed) + " links were changed.";
}

}  // namespace quel::userfields
