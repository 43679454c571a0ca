/*
 * Turns texts into archive bytes through a scratch CArchive and keeps the result in slots that
 * live as long as the object. Field and style slots are encoded again only when they hold no bytes
 * yet or their key differs from the last one. The views handed out point into those slots, so each
 * must be used before the next call that refills its slot or grows its vector.
 */
#include "document/files/native/stored_task_texts.h"

#include "document/files/native/plan_task_record_file.h"
#include "model/fields/field_name.h"
#include "platform/archive.h"
#include "platform/value_archive.h"

namespace quel {

namespace {

// The slot at `index`, the vector grown to hold it. A new slot starts
// with no bytes, so that it is filled at its first use.
template <typename Slot>
Slot& SlotAt(std::vector<Slot>& slots, std::size_t index) {
  if (index >= slots.size()) slots.resize(index + 1);
  return slots[index];
}

}  // namespace

std::string StoredTaskTexts::Encode(std::string_view text) {
  CArchive scratch = CArchive::ForStoring();
  scratch.WriteString(text);
  return scratch.TakeBuffer();
}

// CValueArchive writes the marker itself into a scratch archive, so the kept bytes follow its own
// form.
std::string_view StoredTaskTexts::CheckMarker() {
  if (checkMarker_.empty()) {
    CArchive scratch = CArchive::ForStoring();
    CValueArchive values;
    values.Attach(scratch);
    values.Checkpoint({}, 0);
    checkMarker_ = scratch.TakeBuffer();
  }
  return checkMarker_;
}

std::string_view StoredTaskTexts::Empty() {
  if (empty_.empty()) empty_ = Encode({});
  return empty_;
}

std::string_view StoredTaskTexts::EncodeText(std::size_t slot, std::string_view text) {
  TextSlot& kept = SlotAt(texts_, slot);
  kept.text.assign(text);
  kept.bytes = Encode(text);
  return kept.bytes;
}

std::string_view StoredTaskTexts::FieldById(std::size_t slot, const CFieldName& reference) {
  FieldSlot& kept = SlotAt(fields_, slot);
  // The test for empty bytes is needed because a new slot has id 0: a first reference with field
  // id 0 would otherwise match and return nothing.
  if (kept.bytes.empty() || kept.id != reference.FieldId) {
    kept.id = reference.FieldId;
    kept.bytes = Encode(reference.ToText());
  }
  return kept.bytes;
}

std::string_view StoredTaskTexts::Style(std::size_t slot, const ShapeStyle& style) {
  StyleSlot& kept = SlotAt(styles_, slot);
  if (kept.bytes.empty() || kept.style != style) {
    kept.style = style;
    kept.bytes = Encode(ShapeStyleToText(style));
  }
  return kept.bytes;
}

}  // namespace quel
