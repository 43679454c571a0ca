#pragma once
// The add-in's own string table and the texts the progress wizard's window
// takes from it at load: a control whose tag is a number gets that entry as
// its caption (an entry ending in "_" goes on in the next one), one whose
// tool tip is a number gets that entry as its tool tip.
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace quel {

using ResourceTable = std::map<long, std::string>;

const ResourceTable& AddinResourceTexts();
// The entry; empty when the table has none.
std::string LoadResourceText(const ResourceTable& table, long number);
// The entry and, while a text ends in "_", that character dropped and the
// next entry appended; `number` is left past the entries read.
std::string LoadContinuedResourceText(const ResourceTable& table, long& number);

struct ResourceTextControl {
  std::string tag;
  std::string toolTipText;
  std::function<void(const std::string&)> setCaption;
  std::function<void(const std::string&)> setToolTip;
};

// The form's caption from its tag, then each control's texts.
void ApplyResourceTexts(const ResourceTable& table, const std::string& formTag,
                        const std::function<void(const std::string&)>& setFormCaption,
                        const std::vector<ResourceTextControl>& controls);

}  // namespace quel
