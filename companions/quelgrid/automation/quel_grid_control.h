/*
 * Wraps one QuelGrid in an automation class, so the same grid can be reached through the generated
 * stubs or directly from C++. A property or method call arrives at an override with 16-bit row and
 * column numbers and is answered with an HRESULT, while a value that is read comes back through
 * the trailing result pointer. The control holds the grid and its event proxy by value, so both
 * live exactly as long as it does. The class is registered under a ProgID, through a registry type
 * that this header only names.
 */
#pragma once
// QuelGrid as an automation object: the dispatch stubs generated from
// QuelGrid78.idl call the engine class, which stays the early-bound face.
// The grid's errors come back as their run-time result codes and texts.
#include <cstdint>
#include <string>

#include "companions/quelgrid/quel_grid.h"
#include "quelgrid78_stubs.h"

namespace quel {

// A forward declaration is enough because the registry appears here only as a reference parameter;
// a member of that type, or a call on it, would need the full definition.
class ClassRegistry;

// Overrides virtual functions of QuelGridStub, whose signatures come from generated code. Since
// they are marked override, a changed parameter type in the stub stops the build here instead of
// leaving a function that dispatch never reaches.
class QuelGridControl : public QuelGridStub {
 public:
  // Hands the host on to grid_ and stores no reference of its own. events_ is constructed after
  // grid_, so the event proxy does not exist yet while the QuelGrid constructor runs, and a host
  // called back at that point must not use EventPoint().
  explicit QuelGridControl(GridHost& host) : grid_(host) {}
  // Gives C++ callers the engine itself, with no HRESULT layer in between. The reference points
  // into this control and must not be kept once the control is destroyed.
  QuelGrid& Grid() { return grid_; }
  // Points at the member events_, so the caller must neither delete it nor use it after the
  // control is gone.
  ConnectionPoint* Events() override { return &events_; }
  // The same object that Events() returns, with its concrete proxy type for callers that need more
  // than the ConnectionPoint interface.
  CProxy_QuelGridEvents& EventPoint() { return events_; }

  // Sets the pattern for the cell properties below: Row comes before Col, and both are signed
  // 16-bit, so no index above 32767 can be passed but a negative one can. The HRESULT reports on
  // the call; the value itself travels through result.
  HRESULT get_BoxBorder(std::int16_t Row, std::int16_t Col, std::int32_t* result) override;
  HRESULT put_BoxBorder(std::int16_t Row, std::int16_t Col, std::int32_t Value) override;
  HRESULT get_ButtonPressed(std::int16_t Row, std::int16_t Col, std::int16_t* result) override;
  HRESULT put_ButtonPressed(std::int16_t Row, std::int16_t Col, std::int16_t Value) override;
  HRESULT get_Caption(std::string* result) override;
  HRESULT put_Caption(const std::string& Value) override;
  HRESULT get_CaptionEnabled(std::int16_t* result) override;
  HRESULT put_CaptionEnabled(std::int16_t Value) override;
  HRESULT get_CellBackColor(std::int16_t Row, std::int16_t Col, std::int32_t* result) override;
  HRESULT put_CellBackColor(std::int16_t Row, std::int16_t Col, std::int32_t Value) override;
  HRESULT get_CellBorderColor(std::int16_t Row, std::int16_t Col, std::int32_t* result) override;
  HRESULT put_CellBorderColor(std::int16_t Row, std::int16_t Col, std::int32_t Value) override;
  HRESULT get_CellEnabled(std::int16_t Row, std::int16_t Col, std::int16_t* result) override;
  HRESULT put_CellEnabled(std::int16_t Row, std::int16_t Col, std::int16_t Value) override;
  HRESULT get_CellForeColor(std::int16_t Row, std::int16_t Col, std::int32_t* result) override;
  HRESULT put_CellForeColor(std::int16_t Row, std::int16_t Col, std::int32_t Value) override;
  HRESULT get_CellFontBold(std::int16_t Row, std::int16_t Col, std::int16_t* result) override;
  // Value comes by address here, unlike the plain int16_t of the other font flags, so the override
  // must keep the pointer to match the stub and a caller needs a variable to point at.
  HRESULT put_CellFontBold(std::int16_t Row, std::int16_t Col, std::int16_t* Value) override;
  HRESULT get_CellFontItalic(std::int16_t Row, std::int16_t Col, std::int16_t* result) override;
  HRESULT put_CellFontItalic(std::int16_t Row, std::int16_t Col, std::int16_t Value) override;
  HRESULT get_CellFontName(std::int16_t Row, std::int16_t Col, std::string* result) override;
  HRESULT put_CellFontName(std::int16_t Row, std::int16_t Col, const std::string& Value) override;
  HRESULT get_CellFontUnderline(std::int16_t Row, std::int16_t Col, std::int16_t* result) override;
  HRESULT put_CellFontUnderline(std::int16_t Row, std::int16_t Col, std::int16_t Value) override;
  HRESULT get_CellFontSize(std::int16_t Row, std::int16_t Col, std::int16_t* result) override;
  HRESULT put_CellFontSize(std::int16_t Row, std::int16_t Col, std::int16_t Value) override;
  HRESULT get_CellFontStrikeThrough(std::int16_t Row, std::int16_t Col, std::int16_t* result) override;
  HRESULT put_CellFontStrikeThrough(std::int16_t Row, std::int16_t Col, std::int16_t Value) override;
  HRESULT get_CellGradientEnd(std::int16_t Row, std::int16_t Col, std::int32_t* result) override;
  HRESULT put_CellGradientEnd(std::int16_t Row, std::int16_t Col, std::int32_t Value) override;
  HRESULT get_CellGradientMode(std::int16_t Row, std::int16_t Col, std::int32_t* result) override;
  HRESULT put_CellGradientMode(std::int16_t Row, std::int16_t Col, std::int32_t Value) override;
  HRESULT get_CellMode(std::int16_t Row, std::int16_t Col, std::int32_t* result) override;
  HRESULT put_CellMode(std::int16_t Row, std::int16_t Col, std::int32_t Value) override;
  HRESULT get_CellPictureAlignment(std::int16_t Row, std::int16_t Col, std::int32_t* result) override;
  HRESULT put_CellPictureAlignment(std::int16_t Row, std::int16_t Col, std::int32_t Value) override;
  // Takes two cell positions instead of one. Neither this nor put_CellsForeColor has a getter;
  // colours are read one cell at a time through get_CellBackColor and get_CellForeColor.
  HRESULT put_CellsBackColor(std::int16_t Row1, std::int16_t Col1, std::int16_t Row2, std::int16_t Col2, std::int32_t Value) override;
  HRESULT put_CellsForeColor(std::int16_t Row1, std::int16_t Col1, std::int16_t Row2, std::int16_t Col2, std::int32_t Value) override;
  HRESULT get_CellStyle(std::int16_t Row, std::int16_t Col, std::int32_t* result) override;
  HRESULT put_CellStyle(std::int16_t Row, std::int16_t Col, std::int32_t Value) override;
  HRESULT get_CheckEnable(std::int16_t Row, std::int16_t Col, std::int16_t* result) override;
  HRESULT put_CheckEnable(std::int16_t Row, std::int16_t Col, std::int16_t Value) override;
  HRESULT get_ColFormat(std::int16_t Col, std::string* result) override;
  HRESULT put_ColFormat(std::int16_t Col, const std::string& Value) override;
  HRESULT get_ColName(std::int16_t Col, std::string* result) override;
  HRESULT put_ColName(std::int16_t Col, const std::string& Value) override;
  HRESULT get_Cols(std::int16_t* result) override;
  HRESULT put_Cols(std::int16_t Value) override;
  HRESULT get_ColSelected(std::int16_t Col, std::int16_t* result) override;
  HRESULT put_ColSelected(std::int16_t Col, std::int16_t Value) override;
  HRESULT get_ColSpan(std::int16_t Row, std::int16_t Col, std::int16_t* result) override;
  HRESULT put_ColSpan(std::int16_t Row, std::int16_t Col, std::int16_t Value) override;
  HRESULT get_FixedCols(std::int16_t* result) override;
  HRESULT put_FixedCols(std::int16_t Value) override;
  HRESULT get_FixedRows(std::int16_t* result) override;
  HRESULT put_FixedRows(std::int16_t Value) override;
  HRESULT get_Key(std::int16_t Row, std::int16_t Col, std::string* result) override;
  HRESULT put_Key(std::int16_t Row, std::int16_t Col, const std::string& Value) override;
  // ParentCol and ParentRow can only be read through this class; neither has a put function.
  HRESULT get_ParentCol(std::int16_t Row, std::int16_t Col, std::int16_t* result) override;
  HRESULT get_ParentRow(std::int16_t Row, std::int16_t Col, std::int16_t* result) override;
  HRESULT get_Redraw(std::int16_t* result) override;
  HRESULT put_Redraw(std::int16_t Value) override;
  HRESULT get_Rows(std::int16_t* result) override;
  HRESULT put_Rows(std::int16_t Value) override;
  HRESULT get_RowSelected(std::int16_t Row, std::int16_t* result) override;
  HRESULT put_RowSelected(std::int16_t Row, std::int16_t Value) override;
  HRESULT get_RowSpan(std::int16_t Row, std::int16_t Col, std::int16_t* result) override;
  HRESULT put_RowSpan(std::int16_t Row, std::int16_t Col, std::int16_t Value) override;
  HRESULT get_Text(std::int16_t Row, std::int16_t Col, std::string* result) override;
  HRESULT put_Text(std::int16_t Row, std::int16_t Col, const std::string& Value) override;
  HRESULT get_TextAlignment(std::int16_t Row, std::int16_t Col, std::int32_t* result) override;
  HRESULT put_TextAlignment(std::int16_t Row, std::int16_t Col, std::int32_t Value) override;
  HRESULT get_TextMarginLeft(std::int16_t Row, std::int16_t Col, std::int16_t* result) override;
  HRESULT put_TextMarginLeft(std::int16_t Row, std::int16_t Col, std::int16_t Value) override;
  HRESULT get_TextMarginRight(std::int16_t Row, std::int16_t Col, std::int16_t* result) override;
  HRESULT put_TextMarginRight(std::int16_t Row, std::int16_t Col, std::int16_t Value) override;
  HRESULT ClearCol(std::int16_t Col, std::int16_t AlsoFixedCells) override;
  HRESULT ClearRow(std::int16_t Row, std::int16_t AlsoFixedCells) override;
  HRESULT HideCol(std::int16_t Col, std::int16_t Cols) override;
  HRESULT HideRow(std::int16_t Row, std::int16_t Rows) override;
  HRESULT IsParent(std::int16_t Row, std::int16_t Col, std::int16_t ParentRow, std::int16_t ParentCol, std::int16_t* result) override;
  HRESULT Refresh() override;
  HRESULT RefreshCell(std::int16_t Row, std::int16_t Col) override;
  HRESULT RemoveSpanRows(std::int16_t Col, std::int16_t Cols) override;
  HRESULT ResetGrid() override;
  HRESULT ResetCells(std::int16_t Row1, std::int16_t Col1, std::int16_t Row2, std::int16_t Col2) override;
  HRESULT ShowCol(std::int16_t Col, std::int16_t Cols) override;
  HRESULT ShowRow(std::int16_t Row, std::int16_t Rows) override;
  // bUseKey is passed by address, as Value is in put_CellFontBold, and has to stay so to override
  // the stub.
  HRESULT SpanRows(std::int16_t Col, std::int16_t* bUseKey) override;

 private:
  // Being a template, it needs its body visible wherever it is instantiated; being private, it
  // serves only this class, so the body can sit in the source file that implements the overrides.
  template <class Call>
  HRESULT Guarded(Call call);

  // Declared before events_, so it is built first and destroyed last. Swapping the two members
  // would reverse both orders.
  QuelGrid grid_;
  CProxy_QuelGridEvents events_;
};

// Clients look the class up by this text, so changing it breaks those that create the grid by
// name.
inline constexpr const char* kQuelGridProgId = "QuelGrid78.QuelGrid";

// Registers the class by its ProgID, made in this process by a grid whose
// host has no window yet.
void RegisterQuelGridClass(ClassRegistry& registry);

}  // namespace quel
