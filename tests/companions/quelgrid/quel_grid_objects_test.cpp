// The grid's members that take objects (the client's font and picture
// objects) and the help strings its description stores.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "companions/quelgrid/automation/quel_grid_control.h"
#include "platform/automation/class_registry.h"
#include "platform/automation/result_codes.h"
#include "tests/companions/quelgrid/grid_by_name.h"

namespace quel {
namespace {

// The standard font object as a client hands it over: its properties by name.
class GridTestFontObject final : public Dispatch {
 public:
  // The size is held in ten-thousandths, the scale of a currency value, so 105000 stands for 10.5
  // and 95000 for 9.5.
  GridTestFontObject(std::int64_t sizeUnits, std::string name) : sizeUnits_(sizeUnits), name_(std::move(name)) {}
  const InterfaceInfo& Interface() const override {
    // The description is built once, on the first call, and shared by all instances. Ids count up
    // from 1 in the order of the names, and Invoke relies on that same order.
    static const InterfaceInfo info = [] {
      InterfaceInfo made;
      made.name = "Font";
      const char* names[] = {"Bold", "Size", "Italic", "Strikethrough", "Underline", "Name", "Charset"};
      DispId id = 1;
      for (const char* name : names) {
        MemberInfo member;
        member.id = id++;
        member.name = name;
        member.kind = InvokeKind::PropertyGet;
        made.members.push_back(member);
      }
      return made;
    }();
    return info;
  }
  // The kind and the arguments are ignored: each call is answered as a property read. The id must
  // be one that Interface() hands out, 1 to 7.
  InvokeResult Invoke(DispId id, InvokeKind, CallArguments&) override {
    InvokeResult result;
    ++reads;
    // The order must match the names in Interface(), because id - 1 is the index: id 1 gives Bold,
    // id 2 Size, id 7 Charset. Moving an entry in one list alone would hand out the wrong
    // property.
    const Variant values[] = {Variant::Bool(true), Variant::Currency(sizeUnits_), Variant::Bool(false),
                              Variant::Bool(true), Variant::Bool(false), Variant::Text(name_), Variant::I4(-2)};
    result.value = values[id - 1];
    return result;
  }
  int reads = 0;

 private:
  std::int64_t sizeUnits_;
  std::string name_;
};

TEST(QuelGridObjects, CellsFontReadsTheFontObjectAndCellPictureKeepsTheObject) {
  const Ref<Dispatch> object = CreateGridByName();
  // The same object seen two ways: the test writes through the by-name interface in grid and
  // checks the stored result through control.
  auto* control = dynamic_cast<QuelGridControl*>(object.Get());
  ASSERT_NE(control, nullptr);
  Dispatch& grid = *object;
  ASSERT_EQ(CallGridByName(grid, "Rows", InvokeKind::PropertyPut, {Variant::I2(4)}).hr, S_OK);
  ASSERT_EQ(CallGridByName(grid, "Cols", InvokeKind::PropertyPut, {Variant::I2(3)}).hr, S_OK);
  // The corners are given lower right first, (2, 1) and then (0, 0). The loops below expect the
  // same cells as for an ordered rectangle: rows 0 to 2, columns 0 to 1.
  const auto cellsFont = [&](Ref<Dispatch> font) {
    return CallGridByName(grid, "CellsFont", InvokeKind::PropertyPutRef,
                          {Variant::I2(2), Variant::I2(1), Variant::I2(0), Variant::I2(0), Variant::Object(font)});
  };
  Ref<GridTestFontObject> font = MakeRef<GridTestFontObject>(105000, "Liberation Sans");  // 10.5 points
  EXPECT_EQ(cellsFont(font).hr, S_OK);
  for (std::int16_t row = 0; row <= 2; ++row) {
    for (std::int16_t col = 0; col <= 1; ++col) {
      EXPECT_EQ(control->Grid().CellFontSize(row, col), 10) << "halves round to even";
      EXPECT_EQ(control->Grid().CellFontName(row, col), "Liberation Sans");
      EXPECT_TRUE(control->Grid().CellFontBold(row, col));
    }
  }
  EXPECT_EQ(control->Grid().CellFontSize(3, 0), 8) << "outside the rectangle";
  EXPECT_EQ(font->RefCount(), 1) << "the grid keeps no reference to the font";
  // Together with 10.5 this settles the rounding rule: rounding halves up would have given 11 for
  // the first font, and rounding them down would give 9 here.
  EXPECT_EQ(cellsFont(MakeRef<GridTestFontObject>(95000, "Other")).hr, S_OK);
  EXPECT_EQ(control->Grid().CellFontSize(0, 0), 10) << "9.5 rounds to 10";
  // A null font is answered with error 91, and the name from the call before must survive it.
  const InvokeResult none = cellsFont(nullptr);
  EXPECT_EQ(none.hr, MakeInterfaceError(91));
  EXPECT_EQ(control->Grid().CellFontName(0, 0), "Other") << "nothing changed";

  const auto cellPicture = [&](std::int16_t row) {
    return CallGridByName(grid, "CellPicture", InvokeKind::PropertyGet, {Variant::I2(row), Variant::I2(1)}).value;
  };
  EXPECT_EQ(cellPicture(1).ObjectValue(), nullptr);
  Ref<Dispatch> picture = MakeRef<GridTestFontObject>(0, "a picture");
  ASSERT_EQ(CallGridByName(grid, "CellPicture", InvokeKind::PropertyPutRef,
                           {Variant::I2(1), Variant::I2(1), Variant::Object(picture)})
                .hr,
            S_OK);
  // Compared by address: the grid returns the very object it was given, not a copy.
  EXPECT_EQ(cellPicture(1).ObjectValue(), picture.Get());
  // Putting null clears the picture. The count of 1 checked below shows that the grid then gave up
  // its reference, leaving just the local one.
  ASSERT_EQ(CallGridByName(grid, "CellPicture", InvokeKind::PropertyPutRef,
                           {Variant::I2(1), Variant::I2(1), Variant::Object(nullptr)})
                .hr,
            S_OK);
  EXPECT_EQ(cellPicture(1).ObjectValue(), nullptr);
  EXPECT_EQ(picture->RefCount(), 1);
  // Row 9 lies outside the 4 rows, which is an error and not an empty picture.
  EXPECT_EQ(CallGridByName(grid, "CellPicture", InvokeKind::PropertyGet, {Variant::I2(9), Variant::I2(1)}).hr,
            MakeInterfaceError(9));
}

TEST(QuelGridObjects, HelpStringsAreStoredExactlyOnBothAccessors) {
  // A name can occur more than once among the members, once for each accessor. Equal strings
  // collapse in the set, so a set of one proves that all the entries of that name agree.
  std::map<std::string, std::set<std::string>> helps;
  for (const MemberInfo& member : QuelGridInterfaceInfo().members) helps[member.name].insert(member.helpString);
  const std::pair<const char*, const char*> table[] = {
      {"Caption", "Returns/sets the text displayed in the grid's title bar. "},
      {"ShowSplit", "Returns/sets a value that indicates whether or not a split bar is visible. "},
      {"UseMask", "Returns/sets a value that determines whether or not a \"mask\" is used to display a picture within "
                  "the cell."},
      {"Picture", "Returns/sets a bitmap to be displayed in the grid."},
      {"Refresh", ""},
  };
  // The comparison is exact, trailing blanks included. For Refresh the expected set holds one
  // empty string, which differs from an empty set: the member must exist and have no help.
  for (const auto& [name, help] : table) EXPECT_EQ(helps[name], std::set<std::string>{help}) << name;
  // Counts names, not accessors. The empty string sorts first in a set, so a name with help on
  // just one of its accessors would not be counted.
  const auto described = std::count_if(helps.begin(), helps.end(), [](const auto& entry) {
    return !entry.second.begin()->empty();
  });
  EXPECT_EQ(described, 43);
}

}  // namespace
}  // namespace quel
