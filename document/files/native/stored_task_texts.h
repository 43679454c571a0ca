#pragma once
// The archive form of the texts a save writes again on every task record:
// the check marker, the empty text, the bar-text field references, the
// individual styles and the user-field GUIDs. Each is encoded once (by
// CArchive::WriteString, so the bytes are the same) and kept in a slot: the
// next task's text in that slot is only compared with the last one.
#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "core/shape_style.h"

namespace quel {

class CFieldName;

class StoredTaskTexts {
 public:
  // The archive bytes of a text, as CArchive::WriteString stores it.
  static std::string Encode(std::string_view text);

  std::string_view CheckMarker();
  std::string_view Empty();
  // The bytes of the text in slot `slot` (any number: slots are made as
  // they are used).
  std::string_view Text(std::size_t slot, std::string_view text) {
    // Asked for every user-field value: the text kept in the slot is
    // compared here, and only a new one is encoded.
    if (slot < texts_.size()) {
      const TextSlot& kept = texts_[slot];
      if (!kept.bytes.empty() && std::string_view(kept.text) == text) return kept.bytes;
    }
    return EncodeText(slot, text);
  }
  // The bytes of a reference by field id (not by name) in slot `slot`.
  std::string_view FieldById(std::size_t slot, const CFieldName& reference);
  std::string_view Style(std::size_t slot, const ShapeStyle& style);

 private:
  std::string_view EncodeText(std::size_t slot, std::string_view text);

  struct TextSlot {
    std::string text;
    std::string bytes;
  };
  struct FieldSlot {
    int id = 0;
    std::string bytes;
  };
  struct StyleSlot {
    ShapeStyle style;
    std::string bytes;
  };

  std::string checkMarker_;
  std::string empty_;
  std::vector<TextSlot> texts_;
  std::vector<FieldSlot> fields_;
  std::vector<StyleSlot> styles_;
};

}  // namespace quel
