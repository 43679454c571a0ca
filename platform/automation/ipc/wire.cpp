/*
 * Turns values into the protocol's bytes and back. A writer appends each value to one string, and
 * its `Frame` puts the length and kind in front; on the receiving side `TakeFrame` cuts that frame
 * off the buffer and a reader consumes its payload from the front. Only variants carry a type tag,
 * so all other fields must be read in exactly the order and widths they were written. Objects
 * cross as 64-bit handles through the callbacks given to the writer and reader. A failed read does
 * not put back what it has already consumed.
 */
#include "platform/automation/ipc/wire.h"

#include <cstring>

namespace quel {

void WireWriter::U16(std::uint16_t value) {
  U8(static_cast<std::uint8_t>(value & 0xFF));
  U8(static_cast<std::uint8_t>(value >> 8));
}

void WireWriter::U32(std::uint32_t value) {
  for (int shift = 0; shift < 32; shift += 8) U8(static_cast<std::uint8_t>((value >> shift) & 0xFF));
}

void WireWriter::U64(std::uint64_t value) {
  for (int shift = 0; shift < 64; shift += 8) U8(static_cast<std::uint8_t>((value >> shift) & 0xFF));
}

// Sends the bit pattern rather than a converted number, so negative zero and NaNs survive; going
// through `U64` fixes the byte order whatever the host's.
void WireWriter::F64(double value) {
  std::uint64_t bits = 0;
  std::memcpy(&bits, &value, sizeof bits);
  U64(bits);
}

void WireWriter::Text(std::string_view text) {
  U32(static_cast<std::uint32_t>(text.size()));
  bytes_.append(text);
}

// The tag is taken from `value` itself and so keeps the by-reference flag, while the content comes
// from the dereferenced `plain`. Array elements recurse through here, each with a tag of its own.
void WireWriter::Value(const Variant& value) {
  const VarType type = value.Type();
  U16(type);
  const Variant& plain = value.Deref();
  if (type & VT_ARRAY) {
    const SafeArray* array = plain.ArrayValue();
    U16(array ? array->elementType : VT_VARIANT);
    U8(array ? static_cast<std::uint8_t>(array->bounds.size()) : 0);
    if (!array) return;
    for (const ArrayBound& bound : array->bounds) {
      U32(bound.count);
      I32(bound.lowerBound);
    }
    U32(static_cast<std::uint32_t>(array->elements.size()));
    for (const Variant& element : array->elements) Value(element);
    return;
  }
  switch (type & kVarTypeMask) {
    case VT_I2:
    case VT_BOOL:
      // Keeps the low 16 bits: -1 goes out as FF FF, and the reader's cast to a signed 16-bit
      // number restores it.
      U16(static_cast<std::uint16_t>(plain.IntValue()));
      break;
    case VT_I4:
    case VT_ERROR:
      I32(static_cast<std::int32_t>(plain.IntValue()));
      break;
    case VT_CY:
      I64(plain.IntValue());
      break;
    case VT_R4:
    case VT_R8:
    case VT_DATE:
      // Single-precision reals and dates also travel as eight bytes; a float widened to double
      // narrows back to the same value in `ValueAt`.
      F64(plain.RealValue());
      break;
    case VT_BSTR:
      Text(plain.TextValue());
      break;
    case VT_DISPATCH:
    case VT_UNKNOWN:
      // The callback sees only non-null objects; a null object, or a writer built without a
      // callback, gives handle 0, which reads back as a null object.
      U64(plain.ObjectValue() && objectHandle_ ? objectHandle_(plain.ObjectRef()) : 0);
      break;
    // Empty and null values end here: their tag says everything.
    default:
      break;
  }
}

std::string WireWriter::Frame(MessageKind kind) const {
  WireWriter head;
  // The length counts the kind byte but not its own four bytes: a payload of 10 bytes gives length
  // 11 and a frame of 15 bytes.
  head.U32(static_cast<std::uint32_t>(bytes_.size() + 1));
  head.U8(static_cast<std::uint8_t>(kind));
  return head.Bytes() + bytes_;
}

bool WireReader::U8(std::uint8_t& value) {
  if (bytes_.empty()) return false;
  value = static_cast<std::uint8_t>(bytes_.front());
  bytes_.remove_prefix(1);
  return true;
}

bool WireReader::U16(std::uint16_t& value) {
  std::uint8_t low = 0, high = 0;
  if (!U8(low) || !U8(high)) return false;
  value = static_cast<std::uint16_t>(low | (high << 8));
  return true;
}

bool WireReader::U32(std::uint32_t& value) {
  if (bytes_.size() < 4) return false;
  value = 0;
  // Goes from the last byte down, as the lowest comes first on the wire: 2C 01 00 00 gives 300.
  // Without the cast to unsigned, a byte of 0x80 or more would sign-extend where `char` is signed
  // and overwrite the higher bits.
  for (int i = 3; i >= 0; --i) value = (value << 8) | static_cast<std::uint8_t>(bytes_[static_cast<std::size_t>(i)]);
  bytes_.remove_prefix(4);
  return true;
}

bool WireReader::I32(std::int32_t& value) {
  std::uint32_t bits = 0;
  if (!U32(bits)) return false;
  value = static_cast<std::int32_t>(bits);
  return true;
}

bool WireReader::U64(std::uint64_t& value) {
  if (bytes_.size() < 8) return false;
  value = 0;
  for (int i = 7; i >= 0; --i) value = (value << 8) | static_cast<std::uint8_t>(bytes_[static_cast<std::size_t>(i)]);
  bytes_.remove_prefix(8);
  return true;
}

bool WireReader::I64(std::int64_t& value) {
  std::uint64_t bits = 0;
  if (!U64(bits)) return false;
  value = static_cast<std::int64_t>(bits);
  return true;
}

bool WireReader::F64(double& value) {
  std::uint64_t bits = 0;
  if (!U64(bits)) return false;
  std::memcpy(&value, &bits, sizeof value);
  return true;
}

bool WireReader::Text(std::string& text) {
  std::uint32_t size = 0;
  // Checked before the copy, so a false count can neither read past the payload nor cause a large
  // allocation.
  if (!U32(size) || size > bytes_.size()) return false;
  text.assign(bytes_.substr(0, size));
  bytes_.remove_prefix(size);
  return true;
}

bool WireReader::Value(Variant& value, bool* byRef) { return ValueAt(value, byRef, 0); }

// `depth` is the number of arrays around this value: 0 from `Value`, one more for each nested
// element. An array is refused once `depth` reaches `kMaxArrayDepth`, so arrays can nest eight
// deep, at depths 0 to 7.
bool WireReader::ValueAt(Variant& value, bool* byRef, int depth) {
  std::uint16_t type = 0;
  if (!U16(type)) return false;
  if (byRef) *byRef = (type & VT_BYREF) != 0;
  if ((type & ~(VT_BYREF | VT_ARRAY | kVarTypeMask)) != 0) return false;
  if (type & VT_ARRAY) {
    std::uint16_t elementType = 0;
    std::uint8_t dimensions = 0;
    if (depth >= kMaxArrayDepth || !U16(elementType) || !U8(dimensions) || dimensions == 0 ||
        elementType != (type & kVarTypeMask))
      return false;
    SafeArray array;
    array.elementType = elementType;
    std::uint64_t expected = 1;
    for (std::uint8_t d = 0; d < dimensions; ++d) {
      ArrayBound bound;
      if (!U32(bound.count) || !I32(bound.lowerBound)) return false;
      expected *= bound.count;
      // Tested after every factor, which also keeps the product from overflowing: `expected` is at
      // most 2^26 before it is multiplied by a 32-bit count. Bounds of 3 and 4 give 12, and the
      // element count that follows must then be 12 too, with at least 24 bytes left.
      if (expected > kMaxFrameBytes) return false;
      array.bounds.push_back(bound);
    }
    std::uint32_t count = 0;
    // Every element takes at least its two tag bytes.
    if (!U32(count) || count != expected || count > bytes_.size() / 2) return false;
    array.elements.resize(count);
    for (Variant& element : array.elements) {
      if (!ValueAt(element, nullptr, depth + 1)) return false;
    }
    value = Variant::Array(std::move(array));
    return true;
  }
  switch (type & kVarTypeMask) {
    case VT_EMPTY:
      value = Variant();
      return true;
    case VT_NULL:
      value = Variant::Null();
      return true;
    case VT_I2:
    case VT_BOOL: {
      std::uint16_t bits = 0;
      if (!U16(bits)) return false;
      const auto number = static_cast<std::int16_t>(bits);
      value = (type & kVarTypeMask) == VT_I2 ? Variant::I2(number) : Variant::Bool(number != 0);
      return true;
    }
    case VT_I4:
    case VT_ERROR: {
      std::int32_t number = 0;
      if (!I32(number)) return false;
      value = (type & kVarTypeMask) == VT_I4 ? Variant::I4(number) : Variant::Error(number);
      return true;
    }
    case VT_CY: {
      std::int64_t units = 0;
      if (!I64(units)) return false;
      value = Variant::Currency(units);
      return true;
    }
    case VT_R4:
    case VT_R8:
    case VT_DATE: {
      double number = 0;
      if (!F64(number)) return false;
      const VarType base = type & kVarTypeMask;
      value = base == VT_R4 ? Variant::R4(static_cast<float>(number))
                            : (base == VT_R8 ? Variant::R8(number) : Variant::Date(number));
      return true;
    }
    case VT_BSTR: {
      std::string text;
      if (!Text(text)) return false;
      value = Variant::Text(std::move(text));
      return true;
    }
    case VT_DISPATCH:
    case VT_UNKNOWN: {
      std::uint64_t handle = 0;
      if (!U64(handle)) return false;
      Ref<Dispatch> object;
      // Handle 0 is a null object and is never looked up. Any other handle must be resolved by the
      // callback; one that is not is kept for `UnknownHandle`, so that the caller can tell this
      // failure from malformed bytes.
      if (handle != 0 && (!objectOf_ || !objectOf_(handle, object))) {
        unknownHandle_ = handle;
        return false;
      }
      value = (type & kVarTypeMask) == VT_UNKNOWN ? Variant::Unknown(std::move(object)) : Variant::Object(std::move(object));
      return true;
    }
    default:
      return false;
  }
}

// With nullopt, `damaged` tells the two cases apart: false means call again when more bytes have
// arrived, true that the stream cannot be followed further. The buffer changes only when a frame
// is returned, and bytes of a following frame stay in it for the next call.
std::optional<Frame> TakeFrame(std::string& buffer, bool& damaged) {
  damaged = false;
  if (buffer.size() < 4) return std::nullopt;
  WireReader head(std::string_view(buffer).substr(0, 4));
  std::uint32_t length = 0;
  head.U32(length);
  // Tested before waiting for the rest, so an oversized frame is refused from its first four
  // bytes. Refusing 0 guarantees that the kind byte exists and keeps `length - 1` below from
  // wrapping.
  if (length == 0 || length > kMaxFrameBytes) {
    damaged = true;
    return std::nullopt;
  }
  if (buffer.size() < 4u + length) return std::nullopt;
  const auto kind = static_cast<std::uint8_t>(buffer[4]);
  if (kind == 0 || kind > kLastMessageKind) {
    damaged = true;
    return std::nullopt;
  }
  Frame frame{static_cast<MessageKind>(kind), buffer.substr(5, length - 1)};
  buffer.erase(0, 4u + length);
  return frame;
}

}  // namespace quel
