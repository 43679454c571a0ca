/*
 * Copies a font object's properties into a GridFont by asking for each one by name and converting
 * it to the type the grid stores.
 */
#include "companions/quelgrid/automation/grid_font_object.h"

#include <string_view>

#include "platform/automation/change_type.h"
#include "platform/automation/dispatch.h"
#include "platform/automation/result_codes.h"

namespace quel {
namespace {

// False when the property is missing or does not convert; the caller then skips the assignment,
// and the default in GridFont stays.
bool ReadFontProperty(Dispatch& font, std::string_view name, VarType type, Variant& value) {
  CallArguments none;
  const InvokeResult got = font.InvokeByName(name, InvokeKind::PropertyGet, none);
  return Succeeded(got.hr) && Succeeded(ChangeType(value, got.value, type));
}

}  // namespace

GridFont GridFontOfObject(Dispatch& font) {
  GridFont read;
  // One Variant serves all reads, which is sound because it is used just after a successful read.
  Variant value;
  if (ReadFontProperty(font, "Name", VT_BSTR, value)) read.Name = value.TextValue();
  if (ReadFontProperty(font, "Size", VT_R8, value)) read.Size = value.RealValue();
  if (ReadFontProperty(font, "Bold", VT_BOOL, value)) read.Bold = value.BoolValue();
  if (ReadFontProperty(font, "Italic", VT_BOOL, value)) read.Italic = value.BoolValue();
  if (ReadFontProperty(font, "Underline", VT_BOOL, value)) read.Underline = value.BoolValue();
  if (ReadFontProperty(font, "Strikethrough", VT_BOOL, value)) read.Strikethrough = value.BoolValue();
  if (ReadFontProperty(font, "Charset", VT_I2, value)) read.Charset = static_cast<std::int16_t>(value.IntValue());
  return read;
}

}  // namespace quel
