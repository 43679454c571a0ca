#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "companions/quelgrid/automation/quel_grid_control.h"
#include "platform/automation/class_registry.h"
#include "platform/automation/result_codes.h"

namespace quel {
namespace {

Ref<Dispatch> CreateGridByName() {
  ClassRegistry registry;
  RegisterQuelGridClass(registry);
  Ref<Dispatch> grid;
  EXPECT_EQ(registry.CreateInProcess(kQuelGridProgId, grid), S_OK);
  return grid;
}

InvokeResult CallGridByName(Dispatch& grid, std::string_view name, InvokeKind kind, std::vector<Variant> args) {
  CallArguments call;
  call.positional = std::move(args);
  return grid.InvokeByName(name, kind, call);
}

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
  ASSERT_EQ(events.members.size(), 35u);
  for (std::size_t i = 0; i < events.members.size(); ++i) EXPECT_EQ(events.members[i].id, static_cast<DispId>(i + 1));
  EXPECT_EQ(events.members[0].name, "AfterEdit");
  EXPECT_EQ(events.members[34].name, "DrawCell");
}

TEST(QuelGridAutomation, ByNameByIdAndEarlyBoundAgree) {
  const Ref<Dispatch> object = CreateGridByName();
  auto* control = dynamic_cast<QuelGridControl*>(object.Get());
  ASSERT_NE(control, nullptr);
  Dispatch& grid = *object;
  EXPECT_EQ(CallGridByName(grid, "Rows", InvokeKind::PropertyPut, {Variant::I2(5)}).hr, S_OK);
  EXPECT_EQ(CallGridById(grid, 0x68030065, InvokeKind::PropertyPut, {Variant::I2(4)}).hr, S_OK);
  EXPECT_EQ(control->Grid().Rows(), 5);
  EXPECT_EQ(control->Grid().Cols(), 4);
  EXPECT_EQ(CallGridByName(grid, "Text", InvokeKind::PropertyPut, {Variant::I2(1), Variant::I2(2), Variant::Text("x")}).hr,
            S_OK);
  EXPECT_EQ(CallGridById(grid, 0x6803000C, InvokeKind::PropertyGet, {Variant::I2(1), Variant::I2(2)}).value.TextValue(),
            "x");
  EXPECT_EQ(control->Grid().Text(1, 2), "x");
  control->Grid().SetColSpan(0, 0, 3);
  EXPECT_EQ(CallGridByName(grid, "ParentCol", InvokeKind::PropertyGet, {Variant::I2(0), Variant::I2(2)}).value.IntValue(),
            0);
  EXPECT_TRUE(CallGridByName(grid, "IsParent", InvokeKind::Method,
                             {Variant::I2(0), Variant::I2(2), Variant::I2(0), Variant::I2(0)})
                  .value.BoolValue());
  control->Grid().SetText(0, 1, "A");
  control->Grid().SetText(1, 1, "a");
  EXPECT_EQ(CallGridByName(grid, "SpanRows", InvokeKind::Method, {Variant::I2(1)}).hr, S_OK);  // bUseKey omitted
  EXPECT_EQ(control->Grid().RowSpan(0, 1), 2);
  EXPECT_EQ(CallGridById(grid, 0, InvokeKind::PropertyPut, {Variant::Text("Title")}).hr, S_OK);
  EXPECT_EQ(control->Grid().Caption(), "Title");
}

TEST(QuelGridAutomation, BadCallsGetTheirResultsAndLeaveTheGridAlone) {
  const Ref<Dispatch> object = CreateGridByName();
  auto* control = dynamic_cast<QuelGridControl*>(object.Get());
  ASSERT_NE(control, nullptr);
  Dispatch& grid = *object;
  const InvokeResult outside = CallGridByName(grid, "Text", InvokeKind::PropertyGet, {Variant::I2(5), Variant::I2(0)});
  EXPECT_EQ(outside.hr, MakeInterfaceError(9));
  ASSERT_TRUE(outside.error);
  EXPECT_NE(outside.error->description.find("Subscript out of range"), std::string::npos);
  EXPECT_EQ(CallGridByName(grid, "NoSuchMember", InvokeKind::Method, {}).hr, DISP_E_UNKNOWNNAME);
  EXPECT_EQ(CallGridById(grid, 0x6803FFFF, InvokeKind::PropertyGet, {}).hr, DISP_E_MEMBERNOTFOUND);
  const InvokeResult text = CallGridByName(grid, "Rows", InvokeKind::PropertyPut, {Variant::Text("many")});
  EXPECT_EQ(text.hr, DISP_E_TYPEMISMATCH);
  const InvokeResult big = CallGridByName(grid, "Rows", InvokeKind::PropertyPut, {Variant::I4(70000)});
  EXPECT_EQ(big.hr, DISP_E_OVERFLOW);
  EXPECT_EQ(control->Grid().Rows(), 1);
}

}  // namespace
}  // namespace quel
