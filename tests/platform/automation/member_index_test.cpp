/*
 * Checks look-ups on an indexed InterfaceInfo against the same look-ups on an unindexed twin, so
 * the plain walk of the list decides what is right. One comparison routine runs over lists chosen
 * for their id spacing, repeated ids and names, and letter case. The remaining tests cover a list
 * that grows after IndexMembers and a copy of an indexed interface. In each case the members are
 * filled in first and IndexMembers is called afterwards.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/automation/member_info.h"

namespace quel {
namespace {

MemberInfo Member(DispId id, std::string name, InvokeKind kind) {
  MemberInfo member;
  member.id = id;
  member.name = std::move(name);
  member.kind = kind;
  return member;
}

constexpr InvokeKind kKinds[] = {InvokeKind::Method, InvokeKind::PropertyGet, InvokeKind::PropertyPut,
                                 InvokeKind::PropertyPutRef};

// Every look-up through the index gives what a walk of the list gives: by
// every id near the listed ones and every kind, and by every name in
// several letter cases.
void ExpectIndexAgreesWithTheList(const std::vector<MemberInfo>& members, const std::string& label) {
  InterfaceInfo listed;
  listed.members = members;
  // The copy is taken before IndexMembers runs, so the original keeps no index and still answers
  // by walking.
  InterfaceInfo indexed = listed;
  indexed.IndexMembers();
  for (const MemberInfo& member : members) {
    // Two ids on either side also probe the gaps: a member with id 5 leads to look-ups of 3 to 7,
    // and an absent id must be missing from both.
    for (DispId id = member.id - 2; id <= member.id + 2; ++id) {
      for (InvokeKind kind : kKinds) {
        const MemberInfo* walked = listed.Find(id, kind);
        const MemberInfo* found = indexed.Find(id, kind);
        // The two interfaces own separate vectors, so raw pointers would never match. Positions
        // are compared instead, with -1 for a miss, so a hit on one side only also fails.
        EXPECT_EQ(found ? found - indexed.members.data() : -1, walked ? walked - listed.members.data() : -1)
            << label << " id " << id << " kind " << static_cast<int>(kind);
      }
    }
    std::string upper = member.name;
    // Only a to z are raised. The bytes of a non-ASCII character stay as they are, so the name
    // remains valid UTF-8.
    for (char& c : upper) c = static_cast<char>(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c);
    // The last two forms are near misses: "Add" gives "Addx" and "dd". A listed name must not be
    // empty, because substr(1) throws on an empty string.
    for (const std::string& name : {member.name, upper, member.name + "x", member.name.substr(1)})
      EXPECT_EQ(indexed.FindName(name), listed.FindName(name)) << label << " name " << name;
  }
  // This is the one check that also runs for an empty list, where the loop has no turns.
  EXPECT_EQ(indexed.FindName("NoSuchMember"), DISPID_UNKNOWN) << label;
}

TEST(MemberIndex, FindsWhatAWalkOfTheListFinds) {
  // Dense ids with the collection ids below zero, a get and put sharing an id.
  ExpectIndexAgreesWithTheList({Member(0, "Item", InvokeKind::PropertyGet), Member(1, "Add", InvokeKind::Method),
                                Member(2, "Count", InvokeKind::PropertyGet),
                                Member(5, "PercentComplete", InvokeKind::PropertyPut),
                                Member(5, "PercentComplete", InvokeKind::PropertyGet),
                                Member(-4, "_NewEnum", InvokeKind::PropertyGet),
                                Member(36, "ParentTask", InvokeKind::PropertyPutRef),
                                Member(36, "ParentTask", InvokeKind::PropertyGet)},
                               "dense");
  // Ids far apart, as controls number their members.
  ExpectIndexAgreesWithTheList({Member(1745027212, "CellValue", InvokeKind::PropertyGet),
                                Member(1745027212, "CellValue", InvokeKind::PropertyPut),
                                Member(-552, "AboutBox", InvokeKind::Method), Member(0, "Value", InvokeKind::PropertyGet),
                                Member(255852820, "FileOpen", InvokeKind::Method)},
                               "sparse");
  // A list made by hand may hold an id and kind twice: the first counts.
  ExpectIndexAgreesWithTheList({Member(3, "First", InvokeKind::Method), Member(3, "Second", InvokeKind::Method),
                                Member(4, "twice", InvokeKind::PropertyGet), Member(5, "TWICE", InvokeKind::PropertyGet)},
                               "twice");
  ExpectIndexAgreesWithTheList({Member(1, "Dauer\xE2\x82\xAC", InvokeKind::PropertyGet),
                                Member(2, "Start", InvokeKind::PropertyGet)},
                               "non-ASCII name");
  ExpectIndexAgreesWithTheList({}, "empty");
}

TEST(MemberIndex, AListThatGrewAfterIndexingIsWalked) {
  InterfaceInfo iface;
  iface.members = {Member(1, "Add", InvokeKind::Method)};
  iface.IndexMembers();
  iface.members.push_back(Member(900000, "Later", InvokeKind::PropertyGet));
  // An assertion that stops the test, because the next line dereferences the result.
  ASSERT_NE(iface.Find(900000, InvokeKind::PropertyGet), nullptr);
  EXPECT_EQ(iface.Find(900000, InvokeKind::PropertyGet)->name, "Later");
  EXPECT_EQ(iface.FindName("LATER"), 900000);
  EXPECT_EQ(iface.FindName("add"), 1);
}

TEST(MemberIndex, ACopyOfAnIndexedInterfaceFindsItsOwnMembers) {
  InterfaceInfo iface;
  iface.members = {Member(1, "Add", InvokeKind::Method), Member(2, "Count", InvokeKind::PropertyGet)};
  iface.IndexMembers();
  const InterfaceInfo copy = iface;
  // Comparing addresses shows that the copy answers from its own vector. A pointer into the
  // original's members would fail here even with equal contents.
  EXPECT_EQ(copy.Find(2, InvokeKind::PropertyGet), &copy.members[1]);
  EXPECT_EQ(copy.FindName("count"), 2);
}

}  // namespace
}  // namespace quel
