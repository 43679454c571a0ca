#pragma once
// What the task field writer needs of the application around the plan:
// the plan's list of projects, the automation objects, and the user-field writer its
// user-field route calls (a host may check or record such writes). The
// document uses a DocumentTaskFieldWriterHost of its own (a plain plan:
// no projects, no automation objects, the document's
// user-field writer) unless one is set (CBrenmoDoc::SetTaskFieldWriterHost);
// a host is not owned.
#include <string>

namespace quel {

class CBrenmoDoc;
class CTask;
struct TaskFieldColumn;

class ITaskFieldWriterHost {
 public:
  virtual ~ITaskFieldWriterHost() = default;

  // The number of entries in the plan's list of projects (merged plans).
  virtual int GetProjectCount() const { return 0; }
  // The plan's automation object re-binds its object of the task at that
  // index (after an ID change).
  virtual void RefreshTaskObject(int /*task*/) {}
  // Stores a user-field value checked by the field's type; 0 stored or
  // removed, non-zero refused.
  virtual int SetTaskUserFieldValue(CTask& task, int fieldId, const std::string& text, int codeCheck,
                                    int durationUnit, bool showMessages, const TaskFieldColumn* column) = 0;
};

// The host of a plain plan.
class DocumentTaskFieldWriterHost : public ITaskFieldWriterHost {
 public:
  explicit DocumentTaskFieldWriterHost(CBrenmoDoc& document) : document_(document) {}

  // CBrenmoDoc::SetTaskUserFieldValue.
  int SetTaskUserFieldValue(CTask& task, int fieldId, const std::string& text, int codeCheck, int durationUnit,
                            bool showMessages, const TaskFieldColumn* column) override;

 protected:
  CBrenmoDoc& Document() const { return document_; }

 private:
  CBrenmoDoc& document_;
};

}  // namespace quel
