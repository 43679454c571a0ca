// Sorting, searching, the virtual page and loading arrays as a script
// reaches them: by member name, with the events at the client's sink.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "companions/quelgrid/automation/quel_grid_control.h"
#include "platform/automation/result_codes.h"
#include "tests/companions/quelgrid/grid_by_name.h"
#include "tests/companions/quelgrid/recording_grid_host.h"

namespace quel {
namespace {

// Writes each event down as its name and arguments in one string, so a test can compare both the
// order and the values.
class ListEventsSink final : public QuelGridEventsSink {
 public:
  HRESULT PopulateGrid(std::int32_t Offset, std::int16_t StartRow, std::int16_t EndRow) override {
    seen.push_back("PopulateGrid " + std::to_string(Offset) + " " + std::to_string(StartRow) + " " +
                   std::to_string(EndRow));
    return S_OK;
  }
  HRESULT SearchResult(std::int16_t IdSearch, std::int16_t* Pos) override {
    seen.push_back("SearchResult " + std::to_string(IdSearch) + " " + std::to_string(*Pos));
    return S_OK;
  }
  std::vector<std::string> seen;
};

class QuelGridScriptLists : public ::testing::Test {
 protected:
  // Connects the sink before the test body runs, so events raised by the first property put are
  // seen as well.
  void SetUp() override {
    std::uint32_t cookie = 0;
    ASSERT_EQ(control->Events()->Advise(Ref<Dispatch>(sink), cookie), S_OK);
  }
  // For a property with indexes the new value goes last, as in Text with row, column, text. The
  // result is returned unchecked, so a test that depends on it has to look at hr.
  InvokeResult Put(const char* name, std::vector<Variant> args) {
    return CallGridByName(*control, name, InvokeKind::PropertyPut, std::move(args));
  }
  InvokeResult Get(const char* name, std::vector<Variant> args = {}) {
    return CallGridByName(*control, name, InvokeKind::PropertyGet, std::move(args));
  }
  InvokeResult Call(const char* name, std::vector<Variant> args = {}) {
    return CallGridByName(*control, name, InvokeKind::Method, std::move(args));
  }
  // The control is built on this host, so it must be declared first and destroyed last.
  RecordingGridHost host;
  Ref<QuelGridControl> control{new QuelGridControl(host)};
  Ref<ListEventsSink> sink = MakeRef<ListEventsSink>();
};

TEST_F(QuelGridScriptLists, ASortAndASearchByName) {
  Put("Cols", {Variant::I2(2)});
  Put("Rows", {Variant::I2(3)});
  const char* texts[] = {"pear", "Apple", "fig"};
  for (int r = 0; r < 3; ++r) Put("Text", {Variant::I2(static_cast<std::int16_t>(r)), Variant::I2(1), Variant::Text(texts[r])});
  EXPECT_EQ(Put("SortOrder", {Variant::I2(1), Variant::I2(1)}).hr, S_OK);
  EXPECT_EQ(Get("SortOrder", {Variant::I2(1)}).value.IntValue(), 1);
  EXPECT_EQ(Get("SortCriteria", {Variant::I2(1)}).value.IntValue(), 1);  // scAsc
  EXPECT_EQ(Call("Sort").hr, S_OK);
  EXPECT_EQ(Get("Text", {Variant::I2(0), Variant::I2(1)}).value.TextValue(), "Apple");
  EXPECT_EQ(Get("Text", {Variant::I2(2), Variant::I2(1)}).value.TextValue(), "pear");

  // After the sort the rows are Apple, fig, pear. "*p*" matches rows 0 and 2, and each match
  // raises an event carrying the caller's id 7. The last argument names the wildcard character.
  const InvokeResult found = Call("SearchRow", {Variant::I4(0), Variant::I2(1), Variant::Text("*p*"), Variant::I2(7),
                                                Variant::Text("*")});
  EXPECT_EQ(found.hr, S_OK);
  EXPECT_EQ(found.value.IntValue(), 2);
  EXPECT_EQ(sink->seen, (std::vector<std::string>{"SearchResult 7 0", "SearchResult 7 2"}));
  // The wildcard alone is refused before any cell is read.
  sink->seen.clear();
  EXPECT_EQ(Call("SearchRow", {Variant::I4(0), Variant::I2(1), Variant::Text("*"), Variant::I2(7), Variant::Text("*")}).hr,
            MakeInterfaceError(5));
  EXPECT_TRUE(sink->seen.empty());
}

TEST_F(QuelGridScriptLists, TheVirtualPageAsksTheClientForItsRecords) {
  // Setting the page size also sets Rows to 100 and asks at once for the records of grid rows 0 to
  // 99.
  EXPECT_EQ(Put("VirtualPageSize", {Variant::I2(100)}).hr, S_OK);
  EXPECT_EQ(Get("VirtualMax").value.IntValue(), 1000000);
  EXPECT_EQ(Get("VirtualPageSize").value.IntValue(), 100);
  EXPECT_EQ(Get("Rows").value.IntValue(), 100);
  EXPECT_EQ(sink->seen, (std::vector<std::string>{"PopulateGrid 0 0 99"}));
  sink->seen.clear();
  // The page is placed half its size before the record: 5000 - 50 = 4950, which puts record 5000
  // at grid row 50.
  EXPECT_EQ(Put("CurrentRow", {Variant::I4(5000)}).hr, S_OK);
  EXPECT_EQ(sink->seen, (std::vector<std::string>{"PopulateGrid 4950 0 99"}));
  EXPECT_EQ(Get("VirtualOffset").value.IntValue(), 4950);
  // -1 is accepted without an error and leaves the maximum at 1000000.
  EXPECT_EQ(Put("VirtualMax", {Variant::I4(-1)}).hr, S_OK);
  EXPECT_EQ(Get("VirtualMax").value.IntValue(), 1000000);
}

TEST_F(QuelGridScriptLists, AScriptsArrayLoadsAndItsNullsAreItsChoice) {
  Put("Cols", {Variant::I2(5)});
  Put("Rows", {Variant::I2(4)});
  SafeArray values;
  values.bounds = {{3, 0}, {2, 1}};  // columns 0..2, rows 1..2
  // The first dimension runs fastest: the first three elements fill one row, the next three the
  // second.
  values.elements = {Variant::Text("a"), Variant::I4(2), Variant::Bool(true),
                     Variant::R8(1.5), Variant::Null(), Variant::Text("f")};
  Variant array = Variant::Array(values);
  EXPECT_EQ(Call("LoadFromArray", {Variant::ByRef(array)}).hr, S_OK);
  EXPECT_EQ(Get("Cols").value.IntValue(), 3);
  // Loading appends: the 4 rows there stay and 2 are added, while Cols follows the array and goes
  // from 5 to 3. The new rows are 4 and 5, whatever the array's lower bound of 1.
  EXPECT_EQ(Get("Rows").value.IntValue(), 6);
  EXPECT_EQ(control->Grid().Text(4, 1), "2");
  EXPECT_EQ(control->Grid().Text(4, 2), "True");
  EXPECT_EQ(control->Grid().Text(5, 0), "1.5");
  EXPECT_EQ(control->Grid().Text(5, 1), "");
  EXPECT_EQ(control->Grid().Text(5, 2), "f");

  // False as second argument makes a Null an error instead of an empty cell. Row 6 is loaded in
  // full and row 7 up to its first column before the Null stops it.
  EXPECT_EQ(Call("LoadFromArray", {Variant::ByRef(array), Variant::Bool(false)}).hr, MakeInterfaceError(94));
  EXPECT_EQ(control->Grid().Text(7, 0), "1.5");  // what was loaded before the Null stays
  Variant notAnArray = Variant::I4(3);
  EXPECT_EQ(Call("LoadFromArray", {Variant::ByRef(notAnArray)}).hr, MakeInterfaceError(9));
  SafeArray objects;
  objects.bounds = {{1, 0}};
  // An object has no text to put in a cell, so the array is accepted as such but its element fails
  // with 13, unlike the 9 for a value that is no array.
  objects.elements = {Variant::Object(Ref<Dispatch>(control))};
  Variant withObject = Variant::Array(objects);
  EXPECT_EQ(Call("LoadFromArray", {Variant::ByRef(withObject)}).hr, MakeInterfaceError(13));
}

}  // namespace
}  // namespace quel
