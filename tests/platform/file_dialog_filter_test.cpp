/*
 * Splits filter strings of description and pattern pairs parted by bars, and compares each list as
 * flat description=pattern texts.
 */
#include <gtest/gtest.h>

#include "core/resource_strings.h"
#include "exchange/string_ids.h"
#include "platform/file_dialog_system.h"

namespace quel {
namespace {

std::vector<std::string> FilterTexts(const std::vector<FileDialogFilterEntry>& entries) {
  std::vector<std::string> texts;
  for (const FileDialogFilterEntry& entry : entries) texts.push_back(entry.description + "=" + entry.patterns);
  return texts;
}

TEST(FileDialogFilter, TheListEndsAtTheFirstDoubleBar) {
  EXPECT_EQ(FilterTexts(ParseFileDialogFilter("JPEGs (*.jpg)|*.jpg|Bitmaps|*.bmp;*.dib||All Files (*.*) | *.*||")),
            (std::vector<std::string>{"JPEGs (*.jpg)=*.jpg", "Bitmaps=*.bmp;*.dib"}));
  // Blanks after a bar are dropped from the pattern, but the one before it stays in the
  // description, hence "(*.*) =*.*".
  EXPECT_EQ(FilterTexts(ParseFileDialogFilter("Plan|*.plan;*.pln|All Files (*.*) | *.*||")),
            (std::vector<std::string>{"Plan=*.plan;*.pln", "All Files (*.*) =*.*"}));
  EXPECT_TRUE(ParseFileDialogFilter("").empty());
  // A filter loaded from the resources must split into twelve pairs.
  EXPECT_EQ(ParseFileDialogFilter(LoadResString(kStrPlanOpenFilter)).size(), 12u);
}

}  // namespace
}  // namespace quel
