// The reports' colours, fonts and logo: defaults, stored forms and the
// conversions.
#include <gtest/gtest.h>

#include "companions/report_organizer/appearance_settings.h"
#include "tests/companions/report_organizer/organizer_fixture.h"

namespace quel {
namespace {

std::string Stored(const std::string& key, const std::string& name) {
  return GetRegValue(RegistryRoot::CurrentUser, std::string(kOrganizerKey) + "\\RiskRegister\\Reports\\" + key, name,
                     "(none)");
}

class AppearanceTest : public OrganizerFixture {};

TEST_F(AppearanceTest, ColoursShowTheirDefaultsAndStoreAllTwentyValues) {
  const ReportColours colours = LoadReportColours(kOrganizerKey);
  EXPECT_EQ(ColourText(colours.background), "#FFFFFF");
  EXPECT_EQ(ColourText(colours.headers), "#ECF3F6");
  EXPECT_EQ(ColourText(colours.tableBody), "#FFFFDC");
  EXPECT_EQ(ColourText(colours.tableBorder), "#CCCCCC");
  StoreReportColours(kOrganizerKey, colours);
  EXPECT_EQ(Stored("Colors", "PageBackgroundColor"), "#FFFFFF");
  EXPECT_EQ(Stored("Colors", "TableHeaderColor"), "#ECF3F6");
  EXPECT_EQ(Stored("Colors", "TableBodyColor"), "#FFFFDC");
  EXPECT_EQ(Stored("Colors", "TableBorderColor"), "#CCCCCC");
  for (int i = 0; i < 16; ++i) EXPECT_EQ(Stored("Colors", "CustomColor_" + std::to_string(i)), "#FFFFFF") << i;

  SetRegValue(RegistryRoot::CurrentUser, std::string(kOrganizerKey) + "\\RiskRegister\\Reports\\Colors",
              "TableBorderColor", kRegSz, std::string("#cccccc"));
  EXPECT_EQ(LoadReportColours(kOrganizerKey).tableBorder, HTMLToColour("#CCCCCC"));
  EXPECT_EQ(HTMLToColour("#102030"), 0x302010u);
  int red = 0, green = 0, blue = 0;
  ColourToRGB(0x302010u, red, green, blue);
  EXPECT_EQ(RGBToHTML(red, green, blue), "#102030");
  EXPECT_EQ(RGBToHTML(1, 2, 255), "#0102FF");
}

TEST_F(AppearanceTest, FontsStoreTheirTextsAndReadSizesAsWholeNumbers) {
  StoreReportFonts(kOrganizerKey, LoadReportFonts(kOrganizerKey));
  EXPECT_EQ(Stored("Fonts", "PageTableFont"), "report title,Arial,18,True,False");
  EXPECT_EQ(Stored("Fonts", "TableHeaderFont"), "table headers,Arial,16,True,False");
  EXPECT_EQ(Stored("Fonts", "TableHeaderBody"), "table body,Arial,12,False,False");

  ReportFont font;
  ApplyFontText(font, "table headers,Liberation Serif,15.75,False,True");
  EXPECT_EQ(font.size, 16);
  EXPECT_EQ(font.name, "Liberation Serif");
  EXPECT_TRUE(font.italic);
  ReportFont unnamed;
  ApplyFontText(unnamed, "report title,,18,True,False");
  EXPECT_EQ(unnamed.name, "Arial");
}

TEST_F(AppearanceTest, TheLogoShowsOnlyPathsOfFilesAndResetStylesBringsBackEveryDefault) {
  std::ofstream(Program() / "Others" / "RiskReportLogo.jpg") << "jpg";
  LogoChoice logo(Program());
  logo.Load(kOrganizerKey);
  EXPECT_EQ(logo.CurrentPath(), (Program() / "Others" / "RiskReportLogo.jpg").string());
  EXPECT_FALSE(logo.Show((Program() / "gone.jpg").string()));
  EXPECT_EQ(logo.CurrentPath(), (Program() / "Others" / "RiskReportLogo.jpg").string()) << "the previous path stays";

  StoreLogoPath(kOrganizerKey, "/x/mine.jpg");
  StoreReportFonts(kOrganizerKey, ReportFonts{});
  ReportColours red;
  red.background = 0x0000FF;
  StoreReportColours(kOrganizerKey, red);
  ResetReportStyles(kOrganizerKey);
  EXPECT_EQ(Stored("Logo", "LogoDir"), "(none)");
  EXPECT_EQ(Stored("Fonts", "PageTableFont"), "(none)");
  EXPECT_EQ(LoadReportColours(kOrganizerKey).background, 0xFFFFFFu);
}

}  // namespace
}  // namespace quel
