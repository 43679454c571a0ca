/*
 * Exercises the grid through its dispatch interface, the way a late-bound caller reaches it. Calls
 * go in by name or by id, the binder converts the arguments, fills in omitted ones and reaches the
 * engine, and failures come back as result codes. Most tests create the control by name, then cast
 * it to QuelGridControl so that the engine beneath can confirm what a call did. Others check the
 * interface description itself: its ids, its member count and which properties can be read or
 * written.
 */
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "companions/quelgrid/automation/quel_grid_control.h"
#include "platform/automation/class_registry.h"
#include "platform/automation/result_codes.h"
#include "tests/companions/quelgrid/grid_by_name.h"
#include "tests/companions/quelgrid/recording_grid_host.h"

namespace quel {
namespace {

// Goes straight to Invoke without a name lookup, so a test can prove that the number alone reaches
// the member. For a property put, the new value is the last argument, after the indexes.
InvokeResult CallGridById(Dispatch& grid, DispId id, InvokeKind kind, std::vector<Variant> args) {
  CallArguments call;
  call.positional = std::move(args);
  return grid.Invoke(id, kind, call);
}

TEST(QuelGridAutomation, MembersKeepTheirDispatchIds) {
  const Ref<Dispatch> grid = CreateGridByName();
  ASSERT_TRUE(grid);
  struct Expected {
    const char* name;
    DispId id;
  };
  // Callers may store these numbers instead of names, so a changed id would break them even with
  // the name intact. Id 0 marks the default member, and -550 is the standard id for Refresh.
  const Expected table[] = {{"Caption", 0},
                            {"Text", 0x6803000C},
                            {"Rows", 0x68030022},
                            {"Cols", 0x68030065},
                            {"ColSpan", 0x68030063},
                            {"CellBackColor", 0x68030087},
                            {"Refresh", -550},
                            {"ClearCol", 0x600300CF},
                            {"IsParent", 0x600300E9},
                            {"SpanRows", 0x60030104},
                            {"ShowRow", 0x60030102}};
  for (const Expected& expected : table) {
    DispId id = 0;
    EXPECT_EQ(grid->GetIDsOfNames(expected.name, id), S_OK) << expected.name;
    EXPECT_EQ(id, expected.id) << expected.name;
  }
  const InterfaceInfo& events = QuelGridEventsInterfaceInfo();
  // Must stop the test on a mismatch, because members 0 and 34 are indexed below.
  ASSERT_EQ(events.members.size(), 35u);
  // Event ids are positions in the list counted from 1, so inserting an event before the end would
  // renumber those after it.
  for (std::size_t i = 0; i < events.members.size(); ++i) EXPECT_EQ(events.members[i].id, static_cast<DispId>(i + 1));
  EXPECT_EQ(events.members[0].name, "AfterEdit");
  EXPECT_EQ(events.members[34].name, "DrawCell");
}

TEST(QuelGridAutomation, ByNameByIdAndEarlyBoundAgree) {
  const Ref<Dispatch> object = CreateGridByName();
  // A plain pointer into the object, valid as long as the Ref above holds it. The cast reaches the
  // engine, which Dispatch does not expose.
  auto* control = dynamic_cast<QuelGridControl*>(object.Get());
  ASSERT_NE(control, nullptr);
  Dispatch& grid = *object;
  // Rows is set by name and Cols by id, and both are read back from the engine, so the two routes
  // must end in the same state.
  EXPECT_EQ(CallGridByName(grid, "Rows", InvokeKind::PropertyPut, {Variant::I2(5)}).hr, S_OK);
  EXPECT_EQ(CallGridById(grid, 0x68030065, InvokeKind::PropertyPut, {Variant::I2(4)}).hr, S_OK);
  EXPECT_EQ(control->Grid().Rows(), 5);
  EXPECT_EQ(control->Grid().Cols(), 4);
  // Written by name, then read by id and from the engine. The arguments are row, column, text.
  EXPECT_EQ(CallGridByName(grid, "Text", InvokeKind::PropertyPut, {Variant::I2(1), Variant::I2(2), Variant::Text("x")}).hr,
            S_OK);
  EXPECT_EQ(CallGridById(grid, 0x6803000C, InvokeKind::PropertyGet, {Variant::I2(1), Variant::I2(2)}).value.TextValue(),
            "x");
  EXPECT_EQ(control->Grid().Text(1, 2), "x");
  // The cell at column 0 now covers columns 0 to 2, so column 2 reports 0 as its parent. IsParent
  // takes the covered cell first and the candidate parent second.
  control->Grid().SetColSpan(0, 0, 3);
  EXPECT_EQ(CallGridByName(grid, "ParentCol", InvokeKind::PropertyGet, {Variant::I2(0), Variant::I2(2)}).value.IntValue(),
            0);
  EXPECT_TRUE(CallGridByName(grid, "IsParent", InvokeKind::Method,
                             {Variant::I2(0), Variant::I2(2), Variant::I2(0), Variant::I2(0)})
                  .value.BoolValue());
  // The texts differ only in case, yet the two rows are joined: the comparison behind SpanRows
  // ignores case when the key argument is left out.
  control->Grid().SetText(0, 1, "A");
  control->Grid().SetText(1, 1, "a");
  EXPECT_EQ(CallGridByName(grid, "SpanRows", InvokeKind::Method, {Variant::I2(1)}).hr, S_OK);  // bUseKey omitted
  EXPECT_EQ(control->Grid().RowSpan(0, 1), 2);
  // Id 0 is Caption, so a put to the default member sets the title.
  EXPECT_EQ(CallGridById(grid, 0, InvokeKind::PropertyPut, {Variant::Text("Title")}).hr, S_OK);
  EXPECT_EQ(control->Grid().Caption(), "Title");
}

TEST(QuelGridAutomation, BadCallsGetTheirResultsAndLeaveTheGridAlone) {
  const Ref<Dispatch> object = CreateGridByName();
  auto* control = dynamic_cast<QuelGridControl*>(object.Get());
  ASSERT_NE(control, nullptr);
  Dispatch& grid = *object;
  const InvokeResult outside = CallGridByName(grid, "Text", InvokeKind::PropertyGet, {Variant::I2(5), Variant::I2(0)});
  // The engine's error number 9 is carried inside the result code, with its description in a
  // separate error record. That record is asserted before it is read.
  EXPECT_EQ(outside.hr, MakeInterfaceError(9));
  ASSERT_TRUE(outside.error);
  EXPECT_NE(outside.error->description.find("Subscript out of range"), std::string::npos);
  // The two failures belong to different stages: an unknown name fails in the lookup, an unknown
  // id in Invoke.
  EXPECT_EQ(CallGridByName(grid, "NoSuchMember", InvokeKind::Method, {}).hr, DISP_E_UNKNOWNNAME);
  EXPECT_EQ(CallGridById(grid, 0x6803FFFF, InvokeKind::PropertyGet, {}).hr, DISP_E_MEMBERNOTFOUND);
  // Text that is no number is a type mismatch, while 70000 is a number that does not fit the
  // parameter and gives an overflow. Neither reaches the engine, so Rows is still 1 at the end.
  const InvokeResult text = CallGridByName(grid, "Rows", InvokeKind::PropertyPut, {Variant::Text("many")});
  EXPECT_EQ(text.hr, DISP_E_TYPEMISMATCH);
  const InvokeResult big = CallGridByName(grid, "Rows", InvokeKind::PropertyPut, {Variant::I4(70000)});
  EXPECT_EQ(big.hr, DISP_E_OVERFLOW);
  EXPECT_EQ(control->Grid().Rows(), 1);
}

TEST(QuelGridAutomation, TheInterfaceHoldsEveryAccessorWithItsPublishedId) {
  const InterfaceInfo& iface = QuelGridInterfaceInfo();
  // Members are counted per accessor, so a property with both a getter and a setter adds two.
  EXPECT_EQ(iface.members.size(), 325u);
  std::map<std::string, std::set<InvokeKind>> kinds;
  std::map<std::string, DispId> ids;
  for (const MemberInfo& member : iface.members) {
    // Accessors of one name are gathered into one set. The id map keeps the last one seen, which
    // relies on getter and setter sharing an id.
    kinds[member.name].insert(member.kind);
    ids[member.name] = member.id;
  }
  int readOnly = 0;
  int writeOnly = 0;
  for (const auto& [name, found] : kinds) {
    const bool get = found.count(InvokeKind::PropertyGet) != 0;
    // A property that takes an object by reference counts as writable too.
    const bool put = found.count(InvokeKind::PropertyPut) != 0 || found.count(InvokeKind::PropertyPutRef) != 0;
    // Each true adds 1. Methods have neither accessor, so they fall into neither count.
    readOnly += get && !put;
    writeOnly += put && !get;
  }
  EXPECT_EQ(readOnly, 9);
  EXPECT_EQ(writeOnly, 20);
  // The small negative ids are the standard ones for back colour, refresh and the about box; in
  // this table the properties otherwise start at 0x68030000 and the methods at 0x60030000.
  const std::pair<const char*, DispId> table[] = {
      {"Caption", 0},           {"BackColor", -501},      {"Refresh", -550},
      {"ShowAbout", -552},      {"AdjustLast", 0x6803008C}, {"ComboNewIndex", 0x68030000},
      {"AdjustHeight", 0x600300CB}, {"SwapRows", 0x60030106}, {"getWidthHeightCell", 0x60030129},
      {"ComboAddItem", 0x6003015C}};
  for (const auto& [name, id] : table) EXPECT_EQ(ids[name], id) << name;
}

TEST(QuelGridAutomation, ColumnAndRowMembersAnswerByName) {
  const Ref<Dispatch> object = CreateGridByName();
  auto* control = dynamic_cast<QuelGridControl*>(object.Get());
  ASSERT_NE(control, nullptr);
  Dispatch& grid = *object;
  QuelGrid& engine = control->Grid();
  engine.SetFixedRows(1);
  engine.SetRows(3);
  engine.SetCols(3);
  struct Put {
    const char* name;
    std::vector<Variant> args;
  };
  // Indexed members take the index first and the value last; CommonTextAlign has no index. The
  // width of -5 is there to be clamped, and the put still succeeds.
  const Put puts[] = {{"ColBackColor", {Variant::I2(1), Variant::I4(0xFF)}},
                      {"ColWidth", {Variant::I2(2), Variant::I2(-5)}},
                      {"ColHide", {Variant::I2(0), Variant::Bool(true)}},
                      {"ColTextAlign", {Variant::I2(1), Variant::I4(2)}},
                      {"RowForeColor", {Variant::I2(0), Variant::I4(0xFF00)}},
                      {"RowHeight", {Variant::I2(1), Variant::I2(30)}},
                      {"CommonTextAlign", {Variant::I4(16)}},
                      {"ColWidthPercent", {Variant::I2(1), Variant::I2(25)}}};
  for (const Put& put : puts) {
    EXPECT_EQ(CallGridByName(grid, put.name, InvokeKind::PropertyPut, put.args).hr, S_OK) << put.name;
  }
  EXPECT_EQ(engine.CellBackColor(0, 1), 0xFF);
  EXPECT_EQ(engine.CellForeColor(0, 2), 0xFF00);
  // The -5 put above was stored as 0.
  EXPECT_EQ(CallGridByName(grid, "ColWidth", InvokeKind::PropertyGet, {Variant::I2(2)}).value.IntValue(), 0);
  EXPECT_TRUE(CallGridByName(grid, "ColHide", InvokeKind::PropertyGet, {Variant::I2(0)}).value.BoolValue());
  EXPECT_EQ(CallGridByName(grid, "ColTextAlign", InvokeKind::PropertyGet, {Variant::I2(1)}).value.IntValue(), 18);  // 2 | 2048 read against the common 16 | 2048
  EXPECT_EQ(CallGridByName(grid, "RowHeight", InvokeKind::PropertyGet, {Variant::I2(1)}).value.IntValue(), 30);
  EXPECT_EQ(CallGridByName(grid, "CommonTextAlign", InvokeKind::PropertyGet, {}).value.IntValue(), 16);
  EXPECT_EQ(CallGridByName(grid, "ColWidthPercent", InvokeKind::PropertyGet, {Variant::I2(1)}).value.IntValue(), 25);
  const Ref<Dispatch> picture = CreateGridByName();  // any object stands for a picture here
  EXPECT_EQ(CallGridByName(grid, "ColPicture", InvokeKind::PropertyPutRef, {Variant::I2(0), Variant::Object(picture)}).hr,
            S_OK);
  EXPECT_TRUE(engine.HasCellPicture(0, 0));
  // With three columns, index 3 is the filler and 4 is the first one outside the table.
  EXPECT_EQ(CallGridByName(grid, "ColStyle", InvokeKind::PropertyPut, {Variant::I2(4), Variant::I4(1)}).hr,
            MakeInterfaceError(9));
}

TEST(QuelGridAutomation, StructuralMembersAnswerByNameWithTheirDefaults) {
  const Ref<Dispatch> object = CreateGridByName();
  auto* control = dynamic_cast<QuelGridControl*>(object.Get());
  ASSERT_NE(control, nullptr);
  Dispatch& grid = *object;
  QuelGrid& engine = control->Grid();
  engine.SetCols(4);
  engine.SetRows(3);
  // Row 0 becomes a, b, c, d, so the position of "a" shows what the calls below did.
  for (std::int16_t c = 0; c < 4; ++c) engine.SetText(0, c, std::string(1, static_cast<char>('a' + c)));
  EXPECT_EQ(CallGridByName(grid, "InsertCols", InvokeKind::Method, {Variant::I2(1)}).hr, S_OK);  // Cols omitted: 1
  EXPECT_EQ(engine.Cols(), 5);
  // Takes out the blank column just inserted, which restores a, b, c, d.
  EXPECT_EQ(CallGridByName(grid, "DeleteCols", InvokeKind::Method, {Variant::I2(1)}).hr, S_OK);
  // The second argument is the index where the column ends up: row 0 becomes b, c, d, a.
  EXPECT_EQ(CallGridByName(grid, "MoveCol", InvokeKind::Method, {Variant::I2(0), Variant::I2(3)}).hr, S_OK);
  EXPECT_EQ(engine.Text(0, 3), "a");
  EXPECT_EQ(CallGridByName(grid, "SwapRows", InvokeKind::Method, {Variant::I2(0), Variant::I2(2)}).hr, S_OK);
  EXPECT_EQ(engine.Text(2, 3), "a");
  // The source cell comes first, then the destination: (2, 3) is copied to (0, 0).
  EXPECT_EQ(CallGridByName(grid, "CopyCell", InvokeKind::Method,
                           {Variant::I2(2), Variant::I2(3), Variant::I2(0), Variant::I2(0)})
                .hr,
            S_OK);
  EXPECT_EQ(engine.Text(0, 0), "a");
  // Row 7 does not exist in a three-row grid. The call fails as a whole, and the row count stays
  // at 3.
  EXPECT_EQ(CallGridByName(grid, "DeleteRows", InvokeKind::Method, {Variant::I2(7)}).hr, MakeInterfaceError(9));
  EXPECT_EQ(engine.Rows(), 3);
}

// Records what the binder hands to members whose behaviour is not built yet.
class ArgumentRecordingGridControl final : public QuelGridControl {
 public:
  explicit ArgumentRecordingGridControl(GridHost& host) : QuelGridControl(host) {}
  // Overrides the virtual member that the binder calls, so it sees the arguments after conversion
  // and defaulting, and the engine is not touched.
  HRESULT AdjustHeight(std::int16_t Row, std::int16_t Col, std::int16_t AlsoWidth) override {
    seen = {Row, Col, AlsoWidth};
    return S_OK;
  }
  HRESULT GetPictureCell(std::int16_t Row, std::int16_t Col, std::int32_t PictureHdc, std::int32_t dwRop) override {
    seen = {Row, Col, PictureHdc, dwRop};
    return S_OK;
  }
  // Wide enough for both the 16-bit and the 32-bit parameters, so one list serves both members.
  // Each call replaces it.
  std::vector<std::int64_t> seen;
};

TEST(QuelGridAutomation, OmittedArgumentsTakeTheirDefaults) {
  RecordingGridHost host;
  const Ref<ArgumentRecordingGridControl> control(new ArgumentRecordingGridControl(host));
  EXPECT_EQ(CallGridByName(*control, "AdjustHeight", InvokeKind::Method, {Variant::I2(3)}).hr, S_OK);
  // The omitted Col arrives as -32767 and AlsoWidth as 0; an override or caller must be ready for
  // that column value.
  EXPECT_EQ(control->seen, (std::vector<std::int64_t>{3, -32767, 0}));
  EXPECT_EQ(CallGridByName(*control, "GetPictureCell", InvokeKind::Method, {Variant::I2(1), Variant::I2(2), Variant::I4(7)})
                .hr,
            S_OK);
  // The omitted last argument arrives as 13369376, which is 0x00CC0020, the GDI raster operation
  // SRCCOPY.
  EXPECT_EQ(control->seen, (std::vector<std::int64_t>{1, 2, 7, 13369376}));
  RecordingGridHost otherHost;
  const Ref<QuelGridControl> plain(new QuelGridControl(otherHost));
  // The real member: row 3 of a one-row grid is out of range.
  EXPECT_EQ(CallGridByName(*plain, "AdjustHeight", InvokeKind::Method, {Variant::I2(3)}).hr, MakeInterfaceError(9));
}

}  // namespace
}  // namespace quel
