#pragma once
// The byte forms of the automation protocol (PROTOCOL.md): little-endian
// integers and reals, counted UTF-8 texts, and tagged variants in which an
// object travels as its connection's handle. Readers never trust a count:
// a value that runs past its frame or a tag they do not know fails the read,
// and the connection that sent it is closed.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "platform/automation/variant.h"

namespace quel {

// The first bytes of an automation connection on the hand-over socket; a
// hand-over request starts with a digit instead.
inline constexpr std::string_view kAutomationMagic = "QAUT";
inline constexpr std::uint32_t kAutomationProtocolVersion = 1;
// A handle's top 16 bits number its object's interface within the connection
// (0: no number), so a client reads each interface's type information once.
inline constexpr int kHandleTypeShift = 48;
inline constexpr std::uint64_t kHandleTypeNumbers = std::uint64_t{1} << 16;
inline constexpr std::uint64_t HandleTypeNumber(std::uint64_t handle) { return handle >> kHandleTypeShift; }
// Frames above this size are refused unread.
inline constexpr std::uint32_t kMaxFrameBytes = 64u * 1024u * 1024u;
// Arrays may not nest deeper than this.
inline constexpr int kMaxArrayDepth = 8;

enum class MessageKind : std::uint8_t {
  Hello = 1,
  CreateObject = 2,
  GetIDsOfNames = 3,
  GetTypeInfo = 4,
  Invoke = 5,
  Reply = 6,
  Release = 7,
  Advise = 8,
  Unadvise = 9,
  EnumNext = 10,
  ReadProperties = 11,
  Event = 12,
  EventReply = 13,
  RunCommand = 14,
};
inline constexpr std::uint8_t kLastMessageKind = 14;

class WireWriter {
 public:
  // `objectHandle` turns an object into its handle (0 for none).
  explicit WireWriter(std::function<std::uint64_t(const Ref<Dispatch>&)> objectHandle = {})
      : objectHandle_(std::move(objectHandle)) {}
  void U8(std::uint8_t value) { bytes_.push_back(static_cast<char>(value)); }
  void U16(std::uint16_t value);
  void U32(std::uint32_t value);
  void I32(std::int32_t value) { U32(static_cast<std::uint32_t>(value)); }
  void U64(std::uint64_t value);
  void I64(std::int64_t value) { U64(static_cast<std::uint64_t>(value)); }
  void F64(double value);
  void Text(std::string_view text);
  // By-reference values are written with the flag and their target's value.
  void Value(const Variant& value);
  const std::string& Bytes() const { return bytes_; }
  // The frame: length, kind, then the bytes written.
  std::string Frame(MessageKind kind) const;

 private:
  std::function<std::uint64_t(const Ref<Dispatch>&)> objectHandle_;
  std::string bytes_;
};

class WireReader {
 public:
  // `objectOf` turns a handle into its object; it returns false for a handle
  // that names none (the read then fails).
  explicit WireReader(std::string_view bytes,
                      std::function<bool(std::uint64_t, Ref<Dispatch>&)> objectOf = {})
      : bytes_(bytes), objectOf_(std::move(objectOf)) {}
  bool U8(std::uint8_t& value);
  bool U16(std::uint16_t& value);
  bool U32(std::uint32_t& value);
  bool I32(std::int32_t& value);
  bool U64(std::uint64_t& value);
  bool I64(std::int64_t& value);
  bool F64(double& value);
  bool Text(std::string& text);
  // A by-reference value reads as its plain value with `byRef` set.
  bool Value(Variant& value, bool* byRef = nullptr);
  bool AtEnd() const { return bytes_.empty(); }
  // The handle the last failed object read named, 0 when the failure was
  // something else.
  std::uint64_t UnknownHandle() const { return unknownHandle_; }

 private:
  bool ValueAt(Variant& value, bool* byRef, int depth);
  std::string_view bytes_;
  std::function<bool(std::uint64_t, Ref<Dispatch>&)> objectOf_;
  std::uint64_t unknownHandle_ = 0;
};

// Splits a frame off the front of `buffer`: the kind and the payload. nullopt
// while the frame is incomplete; `damaged` is set for a length over the limit
// or an unknown kind.
struct Frame {
  MessageKind kind = MessageKind::Hello;
  std::string payload;
};
std::optional<Frame> TakeFrame(std::string& buffer, bool& damaged);

}  // namespace quel
