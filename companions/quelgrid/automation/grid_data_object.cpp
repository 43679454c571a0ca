/*
 * Gives drag event handlers a scriptable object around one optional string. Interface describes
 * its four members to callers, and Invoke carries them out by dispatch id, with Argument and
 * FormatOf sorting out optional, named and positional arguments. An absent string means no data,
 * which is not the same as an empty text.
 */
#include "companions/quelgrid/automation/grid_data_object.h"

#include <string_view>
#include <utility>

#include "core/text.h"
#include "platform/automation/change_type.h"
#include "platform/automation/error_record.h"

namespace quel {
namespace {

// Interface publishes these ids and Invoke switches on them, so both must change together.
constexpr DispId kClearId = 1;
constexpr DispId kGetDataId = 2;
constexpr DispId kGetFormatId = 3;
constexpr DispId kSetDataId = 4;

// The clipboard format of text; the only one a text drag holds.
constexpr std::int16_t kTextFormat = 1;
// "Invalid procedure call or argument".
constexpr int kInvalidCall = 5;

// The argument at `position`, or by its name; none when not given.
const Variant* Argument(const CallArguments& args, std::size_t position, std::string_view name) {
  // A named argument wins over one at the same position.
  for (const auto& [given, value] : args.named) {
    if (EqualsNoCase(given, name)) return &value;
  }
  if (position < args.positional.size()) {
    const Variant& value = args.positional[position];
    // A skipped positional argument arrives as this error value and counts as not given.
    const bool missing = value.BaseType() == VT_ERROR && value.IntValue() == DISP_E_PARAMNOTFOUND;
    if (!missing) return &value;
  }
  return nullptr;
}

// The format asked for: text when not given; false for one that is no number.
bool FormatOf(const CallArguments& args, std::size_t position, std::int16_t& format) {
  format = kTextFormat;
  const Variant* given = Argument(args, position, "Format");
  if (given == nullptr) return true;
  Variant number;
  // A value that converts, such as the string "1", is accepted as a format number.
  if (Failed(ChangeType(number, *given, VT_I2))) return false;
  format = static_cast<std::int16_t>(number.IntValue());
  return true;
}

}  // namespace

const InterfaceInfo& GridDataObject::Interface() const {
  // Built on the first call and shared by every data object afterwards.
  static const InterfaceInfo info = [] {
    InterfaceInfo made{"DataObject", "{6A3C2E51-0B7F-4C8D-9E21-58A4D1F3B702}", false, {}, "", 0, 0, nullptr};
    const auto optional = [](const char* name, VarType type) {
      ParamInfo param;
      param.name = name;
      param.type = type;
      param.optional = true;
      return param;
    };
    const auto add = [&made](DispId id, const char* name, VarType result, std::vector<ParamInfo> params) {
      MemberInfo member;
      member.id = id;
      member.name = name;
      member.kind = InvokeKind::Method;
      member.resultType = result;
      member.params = std::move(params);
      made.members.push_back(std::move(member));
    };
    add(kClearId, "Clear", VT_EMPTY, {});
    add(kGetDataId, "GetData", VT_VARIANT, {optional("Format", VT_VARIANT)});
    add(kGetFormatId, "GetFormat", VT_BOOL, {optional("Format", VT_I2)});
    add(kSetDataId, "SetData", VT_EMPTY, {optional("Value", VT_VARIANT), optional("Format", VT_VARIANT)});
    return made;
  }();
  return info;
}

InvokeResult GridDataObject::Invoke(DispId id, InvokeKind kind, CallArguments& args) {
  InvokeResult result;
  // GetData and GetFormat return values, so they may also be called as a property get; Clear and
  // SetData must be called as methods.
  if (kind != InvokeKind::Method && !(kind == InvokeKind::PropertyGet && id != kSetDataId && id != kClearId)) {
    result.hr = DISP_E_MEMBERNOTFOUND;
    return result;
  }
  std::int16_t format = kTextFormat;
  switch (id) {
    case kClearId: text_.reset(); break;
    case kGetDataId:
      if (!FormatOf(args, 0, format)) {
        result.hr = DISP_E_TYPEMISMATCH;
      } else if (format != kTextFormat || !text_) {
        result.hr = ReportError(Interface(), kInvalidCall, "the data holds no value of that format");
      } else {
        result.value = Variant::Text(*text_);
      }
      break;
    case kGetFormatId:
      if (!FormatOf(args, 0, format)) {
        result.hr = DISP_E_TYPEMISMATCH;
      } else {
        // An empty string still counts as held text, so the answer is True until Clear.
        result.value = Variant::Bool(format == kTextFormat && text_.has_value());
      }
      break;
    case kSetDataId: {
      // The format is checked before the value, so a refused call leaves the text untouched.
      if (!FormatOf(args, 1, format)) {
        result.hr = DISP_E_TYPEMISMATCH;
        break;
      }
      if (format != kTextFormat) {
        result.hr = ReportError(Interface(), kInvalidCall, "a text drag holds text only");
        break;
      }
      const Variant* value = Argument(args, 0, "Value");
      if (value == nullptr) {
        // Announces the format without a value: the text stays as it was.
        if (!text_) text_ = std::string();
        break;
      }
      Variant text;
      result.hr = ChangeType(text, *value, VT_BSTR);
      // A value with no text form keeps the old text and returns the conversion's error.
      if (Succeeded(result.hr)) text_ = text.TextValue();
      break;
    }
    default: result.hr = DISP_E_MEMBERNOTFOUND;
  }
  return result;
}

}  // namespace quel
