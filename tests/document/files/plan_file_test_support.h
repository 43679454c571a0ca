#pragma once
// A plan document with the parts its plan file is made of, and helpers that
// write a part to bytes and read bytes back into another document.
#include <algorithm>
#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "document/brenmo_doc.h"
#include "document/files/native/plan_file_parts.h"
#include "platform/archive.h"
#include "tests/document/document_test_context.h"

namespace quel {

class PlanFileHarness {
 public:
  // A new plan (default calendars, today's dates), or with `newPlan` false an
  // empty document as a loader fills it.
  explicit PlanFileHarness(DocumentTestContext& context, bool newPlan = true)
      : context_(context),
        document_(newPlan ? context.MakeNewPlan() : context.MakeDocument()),
        parts_(BindPlanFileParts(*document_, companion_)) {
    parts_.statusText = [this](const std::string& text) { statusTexts_.push_back(text); };
  }

  CBrenmoDoc& Doc() { return *document_; }
  PlanFileParts& Parts() { return parts_; }
  PlanFileValues& Values() { return companion_.values; }
  PlanTexts& Texts() { return companion_.planTexts; }
  std::vector<std::string>& StatusTexts() { return statusTexts_; }

  // The bytes a storing pass of `write` produces.
  template <typename Write>
  std::string Store(Write write) {
    CArchive archive = CArchive::ForStoring("test.plan");
    companion_.valueArchive.Attach(archive);
    write(parts_);
    return archive.TakeBuffer();
  }

  // Runs `read` over the bytes in loading direction and returns how many
  // bytes it left unread.
  template <typename Read>
  std::size_t Load(const std::string& bytes, Read read) {
    CArchive archive = CArchive::ForLoading(bytes, "test.plan");
    archive.SetContext(&context_.Context());
    companion_.valueArchive.Attach(archive);
    read(parts_);
    return archive.Remaining();
  }

 private:
  DocumentTestContext& context_;
  std::unique_ptr<CBrenmoDoc> document_;
  PlanFileCompanion companion_;
  PlanFileParts parts_;
  std::vector<std::string> statusTexts_;
};

// Stored plan bytes with the keys a new plan makes for itself ("{...}"
// GUIDs, stored as UTF-16) blanked, as they differ from plan to plan.
inline std::string PlanBytesWithoutGuids(std::string stream) {
  constexpr std::size_t kGuidBytes = 2 * 38;
  for (std::size_t at = 0; at + kGuidBytes <= stream.size(); ++at) {
    if (stream[at] != '{' || stream[at + 1] != 0 || stream[at + kGuidBytes - 2] != '}' ||
        stream[at + kGuidBytes - 1] != 0)
      continue;
    std::fill_n(stream.begin() + static_cast<std::ptrdiff_t>(at), kGuidBytes, '0');
    at += kGuidBytes - 1;
  }
  return stream;
}

}  // namespace quel
