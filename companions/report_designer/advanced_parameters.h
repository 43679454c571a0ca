#pragma once
// The advanced options of the custom layout (`frmAdvOpt`): a two-column grid
// of parameter names and values whose last row is the entry row, read from
// and into a `Parameters` element of `Parameter` (Name, Value) children.
#include <cstdint>
#include <optional>
#include <string>

#include "companions/common/cls_params.h"
#include "platform/xml/xml_document_wrapper.h"

namespace quel {

class QuelGrid;

inline constexpr std::int16_t kDownArrowKeyCode = 40;

void SetUpParameterGrid(QuelGrid& grid);
// The rows of the element's parameters and an entry row; nothing for none.
void GridFromParameters(QuelGrid& grid, const CXmlDocumentWrapper* parameters);
// A parameter into the entry row and a new entry row after it.
void FillParameterRow(QuelGrid& grid, int row, const clsParam* parameter);
// Enter (or the down arrow in the entry row): on to the value, the next
// line or back to a missing name.
void AdvanceParameterEntry(QuelGrid& grid);
void ParameterCellClick(QuelGrid& grid, int row, int col);
void DeleteSelectedParameter(QuelGrid& grid);
void DeleteAllParameters(QuelGrid& grid);
// A document whose root `Parameters` holds the rows with both a name and a
// value, as typed, in row order.
CXmlDocumentWrapper ParametersFromGrid(const QuelGrid& grid);
// Why the rows cannot be handed to a style sheet: a name that is no XSLT
// parameter name once its blanks are dropped, or one the build passes
// itself; empty when they can.
std::string ParameterNamesProblem(const QuelGrid& grid);

}  // namespace quel
