/*
 * Follows menu changes from text to menu. ParseText and ReadFolder turn numbered MenuAction
 * sections into CMenuAction records, and ApplyMenuActions carries these out on one popup at a
 * time. A record applies to a popup when its location matches the popup's title and the titles
 * above it, and when its availability fits the plan or no-plan menu asked for. Command ids are
 * given out from 55000 while parsing, so the order of the sections decides them. FakePopup keeps
 * its entries as plain texts, which lets a test compare the whole menu afterwards.
 */
#include "app/shell/menu_actions.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <memory>

#include "tests/platform/test_files.h"
#include "tests/support/temp_config_dir.h"

namespace quel {
namespace {

namespace fs = std::filesystem;

// Puts a carriage return before each line feed, so the tests can write bare \n and still feed the
// parser CR LF lines. Text that already has CR LF would get a second carriage return.
std::string Crlf(std::string text) {
  std::string out;
  for (char c : text) {
    if (c == '\n') out += '\r';
    out += c;
  }
  return out;
}

MenuActionList Parse(const std::string& text) {
  MenuActionList list;
  list.ParseText(Crlf(text));
  return list;
}

TEST(MenuActionParser, KeysAreFoundOnlyWithoutABlankBeforeTheEqualsSign) {
  // The blank makes the key "Action " and not "Action", so the section has no action and adds no
  // record.
  EXPECT_TRUE(Parse("[MenuAction1]\nAction =AddItem X\nLocationAtBottomOf=Help\n").Actions().empty());
  // Blanks before the key, after the equals sign and at the end of the line are dropped, and the
  // section name is found in lower case too.
  const MenuActionList list = Parse("[menuaction1]\n  Action= AddItem X  \nLocationAtBottomOf= Help \n");
  ASSERT_EQ(list.Actions().size(), 1u);
  EXPECT_EQ(list.Actions()[0].m_strText, "X");
  EXPECT_EQ(list.Actions()[0].m_arrLocation, std::vector<std::string>{"Help"});
  EXPECT_EQ(list.Actions()[0].m_nPosition, CMenuAction::kAtBottomOf);
}

TEST(MenuActionParser, AGapInTheNumberingHidesTheLaterSections) {
  // Sections are looked up by counting from 1, and the first missing number ends the search.
  // Without a MenuAction2, section 3 is not read.
  const MenuActionList list = Parse("[MenuAction1]\nAction=AddItem A\n[MenuAction3]\nAction=AddItem C\n");
  ASSERT_EQ(list.Actions().size(), 1u);
  EXPECT_EQ(list.Actions()[0].m_strText, "A");
}

TEST(MenuActionParser, ActionKeywordsAndAvailability) {
  const MenuActionList list = Parse(
      "[MenuAction1]\nAction=addmenu Tools X\nLocationAfter=File,Save As\nMenuForAction=noplanonly\n"
      "[MenuAction2]\nAction=Rename File=Renamed\nMenuForAction=PlanOnly\n"
      "[MenuAction3]\nAction=Rename NoEquals\n"
      "[MenuAction4]\nAction=Remove File, Exit\nMenuForAction=Sometimes\n"
      "[MenuAction5]\nAction=Frobnicate\n"
      "[MenuAction6]\nAction=AddFoo Y\n"
      "[MenuAction7]\nAction=AddItem Never read\n");
  // Seven sections give four records. Section 3 is dropped for want of an equals sign, the unknown
  // keywords in sections 5 and 6 leave one kNone record between them, and section 7 leaves none.
  ASSERT_EQ(list.Actions().size(), 4u);
  const CMenuAction& menu = list.Actions()[0];
  EXPECT_EQ(menu.m_nKind, CMenuAction::kAddMenu);
  EXPECT_EQ(menu.m_strText, "Tools X");
  EXPECT_EQ(menu.m_nAvailability, CMenuAction::kNoPlanOnly);
  EXPECT_EQ(menu.m_arrLocation, (std::vector<std::string>{"File", "Save As"}));
  EXPECT_FALSE(menu.m_bTopLevel);
  const CMenuAction& rename = list.Actions()[1];
  EXPECT_EQ(rename.m_nKind, CMenuAction::kRename);
  // The location File is a single name and so a top-level one, unlike File,Save As in the first
  // record.
  EXPECT_TRUE(rename.m_bTopLevel);
  EXPECT_EQ(rename.m_strText, "Renamed");
  EXPECT_EQ(rename.m_nAvailability, CMenuAction::kPlanOnly);
  EXPECT_EQ(list.Actions()[2].m_nKind, CMenuAction::kRemove);  // the Rename without "=" was dropped
  EXPECT_EQ(list.Actions()[2].m_arrLocation, (std::vector<std::string>{"File", "Exit"}));
  // Sometimes is no known availability, so the action falls back to showing with and without a
  // plan.
  EXPECT_EQ(list.Actions()[2].m_nAvailability, CMenuAction::kBoth);
  EXPECT_EQ(list.Actions()[3].m_nKind, CMenuAction::kNone);  // kept, does nothing
}

TEST(MenuActionParser, OnlyThreePartCommandsTakeIdsAndAReloadGivesTheSameIds) {
  const std::string text =
      "[MenuAction1]\nAction=AddItem Two\nRunEXE=/usr/bin,touch\nCommandID=42\n"
      "[MenuAction2]\nAction=AddItem A\nRunEXE=/usr/bin, touch , /tmp/x\n"
      "[MenuAction3]\nAction=AddItem B\nVBCommand=Proj,Cls,Run\n";
  MenuActionList list;
  list.ParseText(Crlf(text));
  ASSERT_EQ(list.Actions().size(), 3u);
  // RunEXE has only two parts here, so no program is bound and the CommandID from the text stays.
  // No id is used up either, which is why the next record gets 55000.
  EXPECT_EQ(list.Actions()[0].m_nCommandID, 42);
  EXPECT_TRUE(list.Actions()[0].m_strExeName.empty());
  EXPECT_EQ(list.Actions()[1].m_nCommandID, 55000);
  EXPECT_EQ(list.Actions()[1].m_strExeName, "touch");
  EXPECT_EQ(list.Actions()[1].m_strExeParameters, "/tmp/x");
  EXPECT_EQ(list.Actions()[2].m_nCommandID, 55001);
  // Clear must restart the numbering as well as empty the list; otherwise the second parse would
  // give 55002 and 55003.
  list.Clear();
  list.ParseText(Crlf(text));
  EXPECT_EQ(list.Actions()[1].m_nCommandID, 55000);
  EXPECT_EQ(list.Actions()[2].m_nCommandID, 55001);
}

TEST(MenuActionParser, SplitLocationKeepsEmptyParts) {
  std::vector<std::string> parts;
  SplitMenuLocation("", parts);
  EXPECT_EQ(parts, std::vector<std::string>{""});
  parts.clear();
  // Three commas make four parts, the last one empty. Blanks around a part are trimmed, but the
  // part itself is kept, so positions in the location do not shift.
  SplitMenuLocation(" a ,, b,", parts);
  EXPECT_EQ(parts, (std::vector<std::string>{"a", "", "b", ""}));
}

TEST(MenuActionFiles, ProgramsBindOnlyFromFilesOthersCannotChange) {
  const TempDir folder;
  PutFileText(folder.path() / "a.menu", "[MenuAction1]\r\nAction=AddItem Hello\r\nRunEXE=/usr/bin,touch,x\r\n");
  ::chmod(folder.path().c_str(), 0755);
  MenuActionList list;
  // With mode 0755 only the owner can write to the folder, so the program is bound and gets the
  // first id.
  list.ReadFolder(folder.path());
  ASSERT_EQ(list.Actions().size(), 1u);
  EXPECT_EQ(list.Actions()[0].m_nCommandID, 55000);
  EXPECT_TRUE(list.RefusedEntries().empty());

  ::chmod(folder.path().c_str(), 0777);
  list.Clear();
  // The file itself is unchanged, but with mode 0777 others could replace it in its folder. The
  // item is still read, yet it gets neither program nor id, and its text is listed among the
  // refused entries.
  list.ReadFolder(folder.path());
  ASSERT_EQ(list.Actions().size(), 1u);
  EXPECT_EQ(list.Actions()[0].m_nCommandID, -1);
  EXPECT_TRUE(list.Actions()[0].m_strExeName.empty());
  EXPECT_EQ(list.RefusedEntries(), std::vector<std::string>{"Hello"});
  ::chmod(folder.path().c_str(), 0755);
}

TEST(MenuActionFiles, ABinaryFileStopsAtItsFirstUnreadableLineAndMissingFoldersReadNothing) {
  const TempDir folder;
  // The explicit length is needed because the text holds zero characters; built from the literal
  // alone, the string would end at the first of them.
  PutFileText(folder.path() / "b.menu", std::string("[MenuAction1]\r\nAction=AddItem A\r\n\0\0junk\r\n"
                                                    "[MenuAction2]\r\nAction=AddItem B\r\n", 60));
  PutFileText(folder.path() / "c.menu", "[MenuAction1]\r\nAction=AddItem C\r\n");
  MenuActionList list;
  // A missing folder and an empty path add no records and do not disturb the later read into the
  // same list.
  list.ReadFolder(folder.path() / "missing");
  list.ReadFolder("");
  list.ReadFolder(folder.path());
  ASSERT_EQ(list.Actions().size(), 2u);
  // Both files use the number 1. The numbering starts anew in each file, and the early stop in
  // b.menu does not keep c.menu from being read.
  EXPECT_EQ(list.Actions()[0].m_strText, "A");
  EXPECT_EQ(list.Actions()[1].m_strText, "C");
}

// A popup held in memory: its entries and the chain of entries above it.
class FakePopup final : public IMenuActionPopup {
 public:
  // The parent is held as a bare pointer, so it must outlive this popup. Null means that there is
  // no popup above.
  FakePopup(std::string title, std::vector<std::string> entries, const FakePopup* parent = nullptr)
      : title_(std::move(title)), entries_(std::move(entries)), parent_(parent) {}
  int EntryCount() const override { return static_cast<int>(entries_.size()); }
  std::string EntryText(int index) const override { return entries_[static_cast<std::size_t>(index)]; }
  // The entry goes in front of the one at index, so an index equal to EntryCount() appends. The
  // ids are kept in the order of the calls, not by position, and RemoveEntry leaves them alone.
  void InsertEntry(int index, const std::string& text, int commandId) override {
    entries_.insert(entries_.begin() + index, text);
    ids.push_back(commandId);
  }
  // The added mark tells a submenu from an item with the same text when the entries are compared.
  void InsertSubmenu(int index, const std::string& text) override {
    entries_.insert(entries_.begin() + index, text + " >");
  }
  void InsertSeparator(int index) override { entries_.insert(entries_.begin() + index, "----"); }
  void RemoveEntry(int index) override { entries_.erase(entries_.begin() + index); }
  void SetEntryText(int index, const std::string& text) override { entries_[static_cast<std::size_t>(index)] = text; }
  // Gives the popup's own title, which is the text its entry has in the popup above.
  bool ParentEntryText(std::string& text) const override {
    text = title_;
    return true;
  }
  const IMenuActionPopup* ParentPopup() const override { return parent_; }
  const std::vector<std::string>& Entries() const { return entries_; }
  std::vector<int> ids;

 private:
  std::string title_;
  std::vector<std::string> entries_;
  const FakePopup* parent_;
};

// The file field holds the text of a menu file, not a path. The expected field is the complete
// File menu afterwards, so an unwanted change elsewhere in it fails the case too.
struct ApplyCase {
  const char* name;
  const char* file;
  std::vector<std::string> expected;
};

class MenuActionApply : public ::testing::TestWithParam<ApplyCase> {};

TEST_P(MenuActionApply, ChangesTheFileMenuAsTheActionSays) {
  FakePopup file("&File", {"&New...\tCtrl+N", "&Save\tCtrl+S", "Save &As...", "E&xit"});
  // The last argument, true, asks for the menu shown without a plan, which is why the PlanOnly
  // case expects no change.
  ApplyMenuActions(Parse(GetParam().file).Actions(), file, true);
  EXPECT_EQ(file.Entries(), GetParam().expected) << GetParam().name;
}

// Names match without their ampersands, so Exit finds E&xit. For an insert the shortcut is ignored
// as well: New... finds the entry with Ctrl+N. Remove compares it, so Save alone removes nothing.
// AddMenu strips the full stops from the entry but not from the location, so Save As finds "Save
// &As..." and Save As... does not; for AddItem it is the other way round. An insert is skipped
// when the neighbour at that place already has the text, so applying the actions again adds no
// duplicate.
INSTANTIATE_TEST_SUITE_P(
    Cases, MenuActionApply,
    ::testing::Values(
        ApplyCase{"before the first entry",
                  "[MenuAction1]\nAction=AddItem X\nLocationBefore=File,New...\n",
                  {"X", "&New...\tCtrl+N", "&Save\tCtrl+S", "Save &As...", "E&xit"}},
        ApplyCase{"a menu after the last entry",
                  "[MenuAction1]\nAction=AddMenu M\nLocationAfter=File,Exit\n",
                  {"&New...\tCtrl+N", "&Save\tCtrl+S", "Save &As...", "E&xit", "M >"}},
        ApplyCase{"a separator at the bottom",
                  "[MenuAction1]\nAction=AddItem --\nLocationAtBottomOf=File\n",
                  {"&New...\tCtrl+N", "&Save\tCtrl+S", "Save &As...", "E&xit", "----"}},
        ApplyCase{"an AddMenu anchor loses its full stops",
                  "[MenuAction1]\nAction=AddMenu M\nLocationAfter=File,Save As\n"
                  "[MenuAction2]\nAction=AddMenu N\nLocationAfter=File,Save As...\n",
                  {"&New...\tCtrl+N", "&Save\tCtrl+S", "Save &As...", "M >", "E&xit"}},
        ApplyCase{"an AddItem anchor keeps them",
                  "[MenuAction1]\nAction=AddItem I\nLocationAfter=File,Save As\n"
                  "[MenuAction2]\nAction=AddItem J\nLocationAfter=File,Save As...\n",
                  {"&New...\tCtrl+N", "&Save\tCtrl+S", "Save &As...", "J", "E&xit"}},
        ApplyCase{"a neighbour with the same text means no insert",
                  "[MenuAction1]\nAction=AddItem E&xit\nLocationAfter=File,Save As...\n",
                  {"&New...\tCtrl+N", "&Save\tCtrl+S", "Save &As...", "E&xit"}},
        ApplyCase{"a remove needs the shortcut too",
                  "[MenuAction1]\nAction=Remove File,Save\n[MenuAction2]\nAction=Remove File,New...\tCtrl+N\n",
                  {"&Save\tCtrl+S", "Save &As...", "E&xit"}},
        ApplyCase{"rename",
                  "[MenuAction1]\nAction=Rename File,Exit=Quit\n",
                  {"&New...\tCtrl+N", "&Save\tCtrl+S", "Save &As...", "Quit"}},
        ApplyCase{"a one-name location changes nothing",
                  "[MenuAction1]\nAction=Remove File\n[MenuAction2]\nAction=Rename File=F\n",
                  {"&New...\tCtrl+N", "&Save\tCtrl+S", "Save &As...", "E&xit"}},
        ApplyCase{"plan-only entries wait for the plan menu",
                  "[MenuAction1]\nAction=AddItem P\nLocationAtTopOf=File\nMenuForAction=PlanOnly\n",
                  {"&New...\tCtrl+N", "&Save\tCtrl+S", "Save &As...", "E&xit"}},
        ApplyCase{"another menu's location leaves this one alone",
                  "[MenuAction1]\nAction=AddItem H\nLocationAtBottomOf=Help\n",
                  {"&New...\tCtrl+N", "&Save\tCtrl+S", "Save &As...", "E&xit"}}));

TEST(MenuActionApply, AFourLevelLocationIsMatchedLevelByLevel) {
  const FakePopup tools("&Tools", {});
  const FakePopup modules("Modules", {}, &tools);
  FakePopup reports("Reports", {"One", "Two"}, &modules);
  // The first three names are the chain of popups from the top, and One is the anchor entry in the
  // last. Any three parts in RunEXE are enough for an id; the program need not exist for that.
  const std::string file = "[MenuAction1]\nAction=AddItem X\nLocationAfter=Tools,Modules,Reports,One\nRunEXE=a,b,c\n";
  ApplyMenuActions(Parse(file).Actions(), reports, false);
  EXPECT_EQ(reports.Entries(), (std::vector<std::string>{"One", "X", "Two"}));
  EXPECT_EQ(reports.ids, std::vector<int>{55000});
  // The title and the anchor entry fit, but the popup hangs directly below Tools, so the level
  // Modules is missing and nothing is inserted.
  FakePopup elsewhere("Reports", {"One"}, &tools);  // not below Modules
  ApplyMenuActions(Parse(file).Actions(), elsewhere, false);
  EXPECT_EQ(elsewhere.Entries(), std::vector<std::string>{"One"});
}

// The risk register reports file: its AddItem without a command holds the
// reports that the later sections put at the bottom of it.
TEST(MenuActionApply, AnItemWithoutACommandHoldsTheEntriesLaterActionsPutInIt) {
  const std::string file =
      "[MenuAction1]\nAction= Remove Reports,Risk Register Reports...\nMenuForAction= PlanOnly\n\n"
      "[MenuAction2]\nAction= AddItem Risk Register Reports...\nLocationAtBottomOf= Reports\n"
      "MenuForAction= PlanOnly\n\n"
      "[MenuAction3]\nAction= AddItem A\nLocationAtBottomOf= Reports,Risk Register Reports...\n"
      "MenuForAction= PlanOnly\nRunEXE= /p,RegisterReportDesigner.exe,/d/A.xrb;/d;/r;/s\n\n"
      "[MenuAction4]\nAction= AddItem Note\nLocationAtBottomOf= Reports\nMenuForAction= PlanOnly\n";
  FakePopup reports("Report&s", {"&Summary Risk Report..."});
  // The last argument, false, asks for the plan menu. Section 1 finds nothing to remove. Section 2
  // becomes a submenu because the location of section 3 names it.
  ApplyMenuActions(Parse(file).Actions(), reports, false);
  EXPECT_EQ(reports.Entries(), (std::vector<std::string>{"&Summary Risk Report...", "Risk Register Reports... >", "Note"}))
      << "an item without a command that nothing goes into stays an item";
  // The submenu is filled by a call of its own. Its title and its parent's give the location
  // Reports,Risk Register Reports..., which only section 3 uses. That section is also the only one
  // with a command, hence 55000.
  FakePopup inside("Risk Register Reports...", {}, &reports);
  ApplyMenuActions(Parse(file).Actions(), inside, false);
  EXPECT_EQ(inside.Entries(), std::vector<std::string>{"A"});
  EXPECT_EQ(inside.ids, std::vector<int>{55000});

  FakePopup noPlan("Report&s", {});
  ApplyMenuActions(Parse(file).Actions(), noPlan, true);
  EXPECT_TRUE(noPlan.Entries().empty()) << "plan-only, like the entries it would hold";
}

}  // namespace
}  // namespace quel
