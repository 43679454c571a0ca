/*
 * Holds the wizard's caption table and fills a window's captions and tool tips from it. Tags and
 * tips that are whole numbers are looked up and handed to the control's setters; other texts leave
 * the control as it was.
 */
#include "companions/msp_addin/progress_wizard/resource_texts.h"

#include <charconv>

namespace quel {
namespace {

// The whole text must be the number: an empty text, "12a" or "100 " is refused.
bool ResourceNumber(const std::string& text, long& number) {
  const char* end = text.data() + text.size();
  const auto [stop, error] = std::from_chars(text.data(), end, number);
  return !text.empty() && error == std::errc() && stop == end;
}

}  // namespace

const ResourceTable& AddinResourceTexts() {
  static const ResourceTable table{{10, "Wizard Template"}, {100, "Help"},          {101, "Cancel"},
                                   {102, "< &Back"},         {103, "&Next >"},      {104, "&Finish"},
                                   {1000, "Introduction"},   {2000, "Step 1"},      {2002, "Step 2"},
                                   {2004, "Step 3"},         {2006, "Step 4"},      {3000, "Finished!"}};
  return table;
}

std::string LoadResourceText(const ResourceTable& table, long number) {
  const auto found = table.find(number);
  return found == table.end() ? std::string() : found->second;
}

// With 5 as "Save _" and 6 as "all", starting at 5 gives "Save all" and leaves number at 7. A
// missing entry reads as empty and so ends the chain.
std::string LoadContinuedResourceText(const ResourceTable& table, long& number) {
  std::string text;
  std::string part = LoadResourceText(table, number++);
  while (!part.empty() && part.back() == '_') {
    part.pop_back();
    text += part;
    part = LoadResourceText(table, number++);
  }
  return text + part;
}

void ApplyResourceTexts(const ResourceTable& table, const std::string& formTag,
                        const std::function<void(const std::string&)>& setFormCaption,
                        const std::vector<ResourceTextControl>& controls) {
  long number = 0;
  if (setFormCaption && ResourceNumber(formTag, number)) setFormCaption(LoadResourceText(table, number));
  for (const ResourceTextControl& control : controls) {
    // A number that the table lacks still calls the setter, with an empty text, so the caption is
    // cleared.
    if (control.setCaption && ResourceNumber(control.tag, number))
      control.setCaption(LoadContinuedResourceText(table, number));
    if (control.setToolTip && ResourceNumber(control.toolTipText, number))
      control.setToolTip(LoadResourceText(table, number));
  }
}

}  // namespace quel
