/*
 * Adds up the heap one copied task takes, block by block, with the helpers of undo_size.h, so that
 * the sum includes the allocator's rounding.
 */
#include "document/editing/undo/task_heap_bytes.h"

#include <string>

#include "document/editing/undo/undo_size.h"
#include "model/fields/field_name.h"
#include "model/records/task_record.h"

namespace quel {

namespace {

int FieldNameHeapBytes(const CFieldName& name) { return TextHeapBytes(name.Name) + TextHeapBytes(name.Guid); }

}  // namespace

int TaskCopyHeapBytes(const CTask& task) {
  int size = HeapBlockBytes(sizeof(CTask));
  // A text short enough for the string's own buffer adds 0 here, as it already lies inside the
  // CTask block.
  for (const std::string* text :
       {&task.ID, &task.Description, &task.WBS, &task.OBS, &task.Comment, &task.Notes1, &task.Notes2, &task.Notes3,
        &task.ReservedText1, &task.CrossProjectLinks, &task.ReservedText2, &task.ReservedText3, &task.ReservedText4,
        &task.ReservedText5, &task.GroupCode})
    size += TextHeapBytes(*text);
  for (const CFieldName& name : task.BarTexts) size += FieldNameHeapBytes(name);
  for (const CFieldName& name : task.ExtraBarTexts) size += FieldNameHeapBytes(name);
  // HeapBlockBytes never returns less than four words, so an empty block would count as 32 bytes
  // with 8-byte words.
  for (const std::size_t block : task.UserFieldValues.CopyBlockSizes())
    if (block > 0) size += HeapBlockBytes(block);
  return size;
}

}  // namespace quel
