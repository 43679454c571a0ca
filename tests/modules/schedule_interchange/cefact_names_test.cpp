// The file names and the stored option of the UN/CEFACT exchange.
#include <gtest/gtest.h>

#include "modules/schedule_interchange/cefact_file_names.h"
#include "modules/schedule_interchange/cefact_settings.h"

namespace quel::cefact {
namespace {

// Both kinds of slash end the folder part, so C:\work\Owner.XML gives Owner. A dot in a folder
// name is no extension: /data/in.dir/noext keeps the name noext.
TEST(CefactFileNames, TheImportedPlanIsNamedAfterTheChosenFileInThePlansFolder) {
  const struct {
    const char* chosen;
    const char* plan;
  } cases[] = {
      {"/data/in/Site.North.xml", "/plans/Site.North.plnx"},
      {"/data/in/Schedule", "/plans/Schedule.plnx"},
      {"C:\\work\\Owner.XML", "/plans/Owner.plnx"},
      {"/data/in.dir/noext", "/plans/noext.plnx"},
  };
  for (const auto& c : cases) EXPECT_EQ(ImportedPlanPath("/plans", c.chosen), c.plan) << c.chosen;
}

// An empty choice stays empty, so a cancelled dialog does not turn into a file called .xml.
TEST(CefactFileNames, TheExportTargetEndsInXmlExactly) {
  const struct {
    const char* chosen;
    const char* target;
  } cases[] = {
      {"/out/site", "/out/site.xml"},
      {"/out/site.xml", "/out/site.xml"},
      {"/out/X.XML", "/out/X.XML.xml"},
      {"", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(ExportTargetPath(c.chosen), c.target) << c.chosen;
}

// An empty text means that nothing was stored and counts as true. The case of the letters doesn't
// matter, but 1 is no boolean; nullopt keeps such a value apart from false, so the import can
// report it.
TEST(CefactSettings, TheStoredOptionIsTrueFalseOrNothing) {
  EXPECT_EQ(ParseImportOption(""), true);
  EXPECT_EQ(ParseImportOption("True"), true);
  EXPECT_EQ(ParseImportOption("false"), false);
  EXPECT_EQ(ParseImportOption("FALSE"), false);
  EXPECT_EQ(ParseImportOption("maybe"), std::nullopt);
  EXPECT_EQ(ParseImportOption("1"), std::nullopt);
}

}  // namespace
}  // namespace quel::cefact
