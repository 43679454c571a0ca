#include "companions/quelgrid/automation/quel_grid_control.h"

#include <string_view>

#include "companions/quelgrid/model/grid_error.h"
#include "companions/quelgrid/model/grid_host.h"
#include "platform/automation/class_registry.h"
#include "platform/automation/error_record.h"

namespace quel {
namespace {

std::int16_t ToVariantBool(bool value) { return value ? std::int16_t{-1} : std::int16_t{0}; }

// The host of a grid created by name before any window shows it.
class WindowlessGridHost final : public GridHost {
 public:
  void RepaintCell(std::int16_t, std::int16_t) override {}
  void RepaintGrid() override {}
  void LayOut() override {}
  void PropertyChanged(std::string_view) override {}
  void ClientSize(std::int32_t& width, std::int32_t& height) const override { width = height = 0; }
  bool IsDesignTime() const override { return false; }
};

class CreatedQuelGridControl final : public QuelGridControl {
 public:
  CreatedQuelGridControl() : QuelGridControl(host_) {}

 private:
  // The host keeps no state, so every created grid shares one.
  static WindowlessGridHost host_;
};

WindowlessGridHost CreatedQuelGridControl::host_;

}  // namespace

template <class Call>
HRESULT QuelGridControl::Guarded(Call call) {
  try {
    call();
    return S_OK;
  } catch (const GridError& error) {
    return ReportError(Interface(), static_cast<int>(error.Number()), error.what());
  }
}

HRESULT QuelGridControl::get_BoxBorder(std::int16_t Row, std::int16_t Col, std::int32_t* result) {
  return Guarded([&] { *result = grid_.BoxBorder(Row, Col); });
}

HRESULT QuelGridControl::put_BoxBorder(std::int16_t Row, std::int16_t Col, std::int32_t Value) {
  return Guarded([&] { grid_.SetBoxBorder(Row, Col, Value); });
}

HRESULT QuelGridControl::get_ButtonPressed(std::int16_t Row, std::int16_t Col, std::int16_t* result) {
  return Guarded([&] { *result = ToVariantBool(grid_.ButtonPressed(Row, Col)); });
}

HRESULT QuelGridControl::put_ButtonPressed(std::int16_t Row, std::int16_t Col, std::int16_t Value) {
  return Guarded([&] { grid_.SetButtonPressed(Row, Col, (Value != 0)); });
}

HRESULT QuelGridControl::get_Caption(std::string* result) {
  return Guarded([&] { *result = grid_.Caption(); });
}

HRESULT QuelGridControl::put_Caption(const std::string& Value) {
  return Guarded([&] { grid_.SetCaption(Value); });
}

HRESULT QuelGridControl::get_CaptionEnabled(std::int16_t* result) {
  return Guarded([&] { *result = ToVariantBool(grid_.CaptionEnabled()); });
}

HRESULT QuelGridControl::put_CaptionEnabled(std::int16_t Value) {
  return Guarded([&] { grid_.SetCaptionEnabled((Value != 0)); });
}

HRESULT QuelGridControl::get_CellBackColor(std::int16_t Row, std::int16_t Col, std::int32_t* result) {
  return Guarded([&] { *result = grid_.CellBackColor(Row, Col); });
}

HRESULT QuelGridControl::put_CellBackColor(std::int16_t Row, std::int16_t Col, std::int32_t Value) {
  return Guarded([&] { grid_.SetCellBackColor(Row, Col, Value); });
}

HRESULT QuelGridControl::get_CellBorderColor(std::int16_t Row, std::int16_t Col, std::int32_t* result) {
  return Guarded([&] { *result = grid_.CellBorderColor(Row, Col); });
}

HRESULT QuelGridControl::put_CellBorderColor(std::int16_t Row, std::int16_t Col, std::int32_t Value) {
  return Guarded([&] { grid_.SetCellBorderColor(Row, Col, Value); });
}

HRESULT QuelGridControl::get_CellEnabled(std::int16_t Row, std::int16_t Col, std::int16_t* result) {
  return Guarded([&] { *result = ToVariantBool(grid_.CellEnabled(Row, Col)); });
}

HRESULT QuelGridControl::put_CellEnabled(std::int16_t Row, std::int16_t Col, std::int16_t Value) {
  return Guarded([&] { grid_.SetCellEnabled(Row, Col, (Value != 0)); });
}

HRESULT QuelGridControl::get_CellForeColor(std::int16_t Row, std::int16_t Col, std::int32_t* result) {
  return Guarded([&] { *result = grid_.CellForeColor(Row, Col); });
}

HRESULT QuelGridControl::put_CellForeColor(std::int16_t Row, std::int16_t Col, std::int32_t Value) {
  return Guarded([&] { grid_.SetCellForeColor(Row, Col, Value); });
}

HRESULT QuelGridControl::get_CellFontBold(std::int16_t Row, std::int16_t Col, std::int16_t* result) {
  return Guarded([&] { *result = ToVariantBool(grid_.CellFontBold(Row, Col)); });
}

HRESULT QuelGridControl::put_CellFontBold(std::int16_t Row, std::int16_t Col, std::int16_t* Value) {
  return Guarded([&] { grid_.SetCellFontBold(Row, Col, (*Value != 0)); });
}

HRESULT QuelGridControl::get_CellFontItalic(std::int16_t Row, std::int16_t Col, std::int16_t* result) {
  return Guarded([&] { *result = ToVariantBool(grid_.CellFontItalic(Row, Col)); });
}

HRESULT QuelGridControl::put_CellFontItalic(std::int16_t Row, std::int16_t Col, std::int16_t Value) {
  return Guarded([&] { grid_.SetCellFontItalic(Row, Col, (Value != 0)); });
}

HRESULT QuelGridControl::get_CellFontName(std::int16_t Row, std::int16_t Col, std::string* result) {
  return Guarded([&] { *result = grid_.CellFontName(Row, Col); });
}

HRESULT QuelGridControl::put_CellFontName(std::int16_t Row, std::int16_t Col, const std::string& Value) {
  return Guarded([&] { grid_.SetCellFontName(Row, Col, Value); });
}

HRESULT QuelGridControl::get_CellFontUnderline(std::int16_t Row, std::int16_t Col, std::int16_t* result) {
  return Guarded([&] { *result = ToVariantBool(grid_.CellFontUnderline(Row, Col)); });
}

HRESULT QuelGridControl::put_CellFontUnderline(std::int16_t Row, std::int16_t Col, std::int16_t Value) {
  return Guarded([&] { grid_.SetCellFontUnderline(Row, Col, (Value != 0)); });
}

HRESULT QuelGridControl::get_CellFontSize(std::int16_t Row, std::int16_t Col, std::int16_t* result) {
  return Guarded([&] { *result = grid_.CellFontSize(Row, Col); });
}

HRESULT QuelGridControl::put_CellFontSize(std::int16_t Row, std::int16_t Col, std::int16_t Value) {
  return Guarded([&] { grid_.SetCellFontSize(Row, Col, Value); });
}

HRESULT QuelGridControl::get_CellFontStrikeThrough(std::int16_t Row, std::int16_t Col, std::int16_t* result) {
  return Guarded([&] { *result = ToVariantBool(grid_.CellFontStrikeThrough(Row, Col)); });
}

HRESULT QuelGridControl::put_CellFontStrikeThrough(std::int16_t Row, std::int16_t Col, std::int16_t Value) {
  return Guarded([&] { grid_.SetCellFontStrikeThrough(Row, Col, (Value != 0)); });
}

HRESULT QuelGridControl::get_CellGradientEnd(std::int16_t Row, std::int16_t Col, std::int32_t* result) {
  return Guarded([&] { *result = grid_.CellGradientEnd(Row, Col); });
}

HRESULT QuelGridControl::put_CellGradientEnd(std::int16_t Row, std::int16_t Col, std::int32_t Value) {
  return Guarded([&] { grid_.SetCellGradientEnd(Row, Col, Value); });
}

HRESULT QuelGridControl::get_CellGradientMode(std::int16_t Row, std::int16_t Col, std::int32_t* result) {
  return Guarded([&] { *result = grid_.CellGradientMode(Row, Col); });
}

HRESULT QuelGridControl::put_CellGradientMode(std::int16_t Row, std::int16_t Col, std::int32_t Value) {
  return Guarded([&] { grid_.SetCellGradientMode(Row, Col, Value); });
}

HRESULT QuelGridControl::get_CellMode(std::int16_t Row, std::int16_t Col, std::int32_t* result) {
  return Guarded([&] { *result = grid_.CellMode(Row, Col); });
}

HRESULT QuelGridControl::put_CellMode(std::int16_t Row, std::int16_t Col, std::int32_t Value) {
  return Guarded([&] { grid_.SetCellMode(Row, Col, Value); });
}

HRESULT QuelGridControl::get_CellPictureAlignment(std::int16_t Row, std::int16_t Col, std::int32_t* result) {
  return Guarded([&] { *result = grid_.CellPictureAlignment(Row, Col); });
}

HRESULT QuelGridControl::put_CellPictureAlignment(std::int16_t Row, std::int16_t Col, std::int32_t Value) {
  return Guarded([&] { grid_.SetCellPictureAlignment(Row, Col, Value); });
}

HRESULT QuelGridControl::put_CellsBackColor(std::int16_t Row1, std::int16_t Col1, std::int16_t Row2, std::int16_t Col2, std::int32_t Value) {
  return Guarded([&] { grid_.SetCellsBackColor(Row1, Col1, Row2, Col2, Value); });
}

HRESULT QuelGridControl::put_CellsForeColor(std::int16_t Row1, std::int16_t Col1, std::int16_t Row2, std::int16_t Col2, std::int32_t Value) {
  return Guarded([&] { grid_.SetCellsForeColor(Row1, Col1, Row2, Col2, Value); });
}

HRESULT QuelGridControl::get_CellStyle(std::int16_t Row, std::int16_t Col, std::int32_t* result) {
  return Guarded([&] { *result = grid_.CellStyle(Row, Col); });
}

HRESULT QuelGridControl::put_CellStyle(std::int16_t Row, std::int16_t Col, std::int32_t Value) {
  return Guarded([&] { grid_.SetCellStyle(Row, Col, Value); });
}

HRESULT QuelGridControl::get_CheckEnable(std::int16_t Row, std::int16_t Col, std::int16_t* result) {
  return Guarded([&] { *result = ToVariantBool(grid_.CheckEnable(Row, Col)); });
}

HRESULT QuelGridControl::put_CheckEnable(std::int16_t Row, std::int16_t Col, std::int16_t Value) {
  return Guarded([&] { grid_.SetCheckEnable(Row, Col, (Value != 0)); });
}

HRESULT QuelGridControl::get_ColFormat(std::int16_t Col, std::string* result) {
  return Guarded([&] { *result = grid_.ColFormat(Col); });
}

HRESULT QuelGridControl::put_ColFormat(std::int16_t Col, const std::string& Value) {
  return Guarded([&] { grid_.SetColFormat(Col, Value); });
}

HRESULT QuelGridControl::get_ColName(std::int16_t Col, std::string* result) {
  return Guarded([&] { *result = grid_.ColName(Col); });
}

HRESULT QuelGridControl::put_ColName(std::int16_t Col, const std::string& Value) {
  return Guarded([&] { grid_.SetColName(Col, Value); });
}

HRESULT QuelGridControl::get_Cols(std::int16_t* result) {
  return Guarded([&] { *result = grid_.Cols(); });
}

HRESULT QuelGridControl::put_Cols(std::int16_t Value) {
  return Guarded([&] { grid_.SetCols(Value); });
}

HRESULT QuelGridControl::get_ColSelected(std::int16_t Col, std::int16_t* result) {
  return Guarded([&] { *result = ToVariantBool(grid_.ColSelected(Col)); });
}

HRESULT QuelGridControl::put_ColSelected(std::int16_t Col, std::int16_t Value) {
  return Guarded([&] { grid_.SetColSelected(Col, (Value != 0)); });
}

HRESULT QuelGridControl::get_ColSpan(std::int16_t Row, std::int16_t Col, std::int16_t* result) {
  return Guarded([&] { *result = grid_.ColSpan(Row, Col); });
}

HRESULT QuelGridControl::put_ColSpan(std::int16_t Row, std::int16_t Col, std::int16_t Value) {
  return Guarded([&] { grid_.SetColSpan(Row, Col, Value); });
}

HRESULT QuelGridControl::get_FixedCols(std::int16_t* result) {
  return Guarded([&] { *result = grid_.FixedCols(); });
}

HRESULT QuelGridControl::put_FixedCols(std::int16_t Value) {
  return Guarded([&] { grid_.SetFixedCols(Value); });
}

HRESULT QuelGridControl::get_FixedRows(std::int16_t* result) {
  return Guarded([&] { *result = grid_.FixedRows(); });
}

HRESULT QuelGridControl::put_FixedRows(std::int16_t Value) {
  return Guarded([&] { grid_.SetFixedRows(Value); });
}

HRESULT QuelGridControl::get_Key(std::int16_t Row, std::int16_t Col, std::string* result) {
  return Guarded([&] { *result = grid_.Key(Row, Col); });
}

HRESULT QuelGridControl::put_Key(std::int16_t Row, std::int16_t Col, const std::string& Value) {
  return Guarded([&] { grid_.SetKey(Row, Col, Value); });
}

HRESULT QuelGridControl::get_ParentCol(std::int16_t Row, std::int16_t Col, std::int16_t* result) {
  return Guarded([&] { *result = grid_.ParentCol(Row, Col); });
}

HRESULT QuelGridControl::get_ParentRow(std::int16_t Row, std::int16_t Col, std::int16_t* result) {
  return Guarded([&] { *result = grid_.ParentRow(Row, Col); });
}

HRESULT QuelGridControl::get_Redraw(std::int16_t* result) {
  return Guarded([&] { *result = ToVariantBool(grid_.Redraw()); });
}

HRESULT QuelGridControl::put_Redraw(std::int16_t Value) {
  return Guarded([&] { grid_.SetRedraw((Value != 0)); });
}

HRESULT QuelGridControl::get_Rows(std::int16_t* result) {
  return Guarded([&] { *result = grid_.Rows(); });
}

HRESULT QuelGridControl::put_Rows(std::int16_t Value) {
  return Guarded([&] { grid_.SetRows(Value); });
}

HRESULT QuelGridControl::get_RowSelected(std::int16_t Row, std::int16_t* result) {
  return Guarded([&] { *result = ToVariantBool(grid_.RowSelected(Row)); });
}

HRESULT QuelGridControl::put_RowSelected(std::int16_t Row, std::int16_t Value) {
  return Guarded([&] { grid_.SetRowSelected(Row, (Value != 0)); });
}

HRESULT QuelGridControl::get_RowSpan(std::int16_t Row, std::int16_t Col, std::int16_t* result) {
  return Guarded([&] { *result = grid_.RowSpan(Row, Col); });
}

HRESULT QuelGridControl::put_RowSpan(std::int16_t Row, std::int16_t Col, std::int16_t Value) {
  return Guarded([&] { grid_.SetRowSpan(Row, Col, Value); });
}

HRESULT QuelGridControl::get_Text(std::int16_t Row, std::int16_t Col, std::string* result) {
  return Guarded([&] { *result = grid_.Text(Row, Col); });
}

HRESULT QuelGridControl::put_Text(std::int16_t Row, std::int16_t Col, const std::string& Value) {
  return Guarded([&] { grid_.SetText(Row, Col, Value); });
}

HRESULT QuelGridControl::get_TextAlignment(std::int16_t Row, std::int16_t Col, std::int32_t* result) {
  return Guarded([&] { *result = grid_.TextAlignment(Row, Col); });
}

HRESULT QuelGridControl::put_TextAlignment(std::int16_t Row, std::int16_t Col, std::int32_t Value) {
  return Guarded([&] { grid_.SetTextAlignment(Row, Col, Value); });
}

HRESULT QuelGridControl::get_TextMarginLeft(std::int16_t Row, std::int16_t Col, std::int16_t* result) {
  return Guarded([&] { *result = grid_.TextMarginLeft(Row, Col); });
}

HRESULT QuelGridControl::put_TextMarginLeft(std::int16_t Row, std::int16_t Col, std::int16_t Value) {
  return Guarded([&] { grid_.SetTextMarginLeft(Row, Col, Value); });
}

HRESULT QuelGridControl::get_TextMarginRight(std::int16_t Row, std::int16_t Col, std::int16_t* result) {
  return Guarded([&] { *result = grid_.TextMarginRight(Row, Col); });
}

HRESULT QuelGridControl::put_TextMarginRight(std::int16_t Row, std::int16_t Col, std::int16_t Value) {
  return Guarded([&] { grid_.SetTextMarginRight(Row, Col, Value); });
}

HRESULT QuelGridControl::ClearCol(std::int16_t Col, std::int16_t AlsoFixedCells) {
  return Guarded([&] { grid_.ClearCol(Col, AlsoFixedCells != 0); });
}

HRESULT QuelGridControl::ClearRow(std::int16_t Row, std::int16_t AlsoFixedCells) {
  return Guarded([&] { grid_.ClearRow(Row, AlsoFixedCells != 0); });
}

HRESULT QuelGridControl::HideCol(std::int16_t Col, std::int16_t Cols) {
  return Guarded([&] { grid_.HideCol(Col, Cols); });
}

HRESULT QuelGridControl::HideRow(std::int16_t Row, std::int16_t Rows) {
  return Guarded([&] { grid_.HideRow(Row, Rows); });
}

HRESULT QuelGridControl::IsParent(std::int16_t Row, std::int16_t Col, std::int16_t ParentRow, std::int16_t ParentCol, std::int16_t* result) {
  return Guarded([&] { *result = ToVariantBool(grid_.IsParent(Row, Col, ParentRow, ParentCol)); });
}

HRESULT QuelGridControl::Refresh() {
  return Guarded([&] { grid_.Refresh(); });
}

HRESULT QuelGridControl::RefreshCell(std::int16_t Row, std::int16_t Col) {
  return Guarded([&] { grid_.RefreshCell(Row, Col); });
}

HRESULT QuelGridControl::RemoveSpanRows(std::int16_t Col, std::int16_t Cols) {
  return Guarded([&] { grid_.RemoveSpanRows(Col, Cols); });
}

HRESULT QuelGridControl::ResetGrid() {
  return Guarded([&] { grid_.ResetGrid(); });
}

HRESULT QuelGridControl::ResetCells(std::int16_t Row1, std::int16_t Col1, std::int16_t Row2, std::int16_t Col2) {
  return Guarded([&] { grid_.ResetCells(Row1, Col1, Row2, Col2); });
}

HRESULT QuelGridControl::ShowCol(std::int16_t Col, std::int16_t Cols) {
  return Guarded([&] { grid_.ShowCol(Col, Cols); });
}

HRESULT QuelGridControl::ShowRow(std::int16_t Row, std::int16_t Rows) {
  return Guarded([&] { grid_.ShowRow(Row, Rows); });
}

HRESULT QuelGridControl::SpanRows(std::int16_t Col, std::int16_t* bUseKey) {
  return Guarded([&] { grid_.SpanRows(Col, bUseKey && *bUseKey != 0); });
}
void RegisterQuelGridClass(ClassRegistry& registry) {
  const CoClassInfo& info = QuelGridClassInfo();
  const std::string& classId = info.clsid;
  registry.LoadText("class\t" + classId + "\t" + info.description + "\nprogid\t" + info.progId + "\t" + classId + "\n",
                    "QuelGrid78");
  registry.RegisterRunningFactory(classId, [] { return Ref<Dispatch>(new CreatedQuelGridControl()); });
}

}  // namespace quel
