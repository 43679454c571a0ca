/*
 * Answers come off the pipeline in sending order; those passed on the way to the wanted key stay
 * in their entries until asked for.
 */
#include "exchange/enterprise/import/answers/answers_ahead.h"

namespace quel::enterprise {

std::size_t AnswersAhead::Find(std::string_view key) const {
  for (std::size_t i = 0; i < sent_.size(); ++i)
    if (!sent_[i].taken && sent_[i].key == key) return i;
  return sent_.size();
}

std::optional<std::filesystem::path> AnswersAhead::File(std::string_view key) const {
  const std::size_t at = Find(key);
  if (at == sent_.size()) return std::nullopt;
  return sent_[at].file;
}

void AnswersAhead::TakeNext() {
  // Advanced before the answer is taken, so a failed call still uses up its entry.
  Sent& oldest = sent_[answered_++];
  try {
    oldest.value = BridgeClient::TakeAnswer(pipeline_);
  } catch (const BridgeError& error) {
    oldest.failure = error;
  }
}

bool AnswersAhead::Take(std::string_view key, Variant* value) {
  const std::size_t at = Find(key);
  if (at == sent_.size()) return false;
  while (answered_ <= at) TakeNext();
  Sent& sent = sent_[at];
  // Set before the throw: a failure is thrown once, and Find then passes on to a later entry with
  // the same key.
  sent.taken = true;
  if (sent.failure) throw *sent.failure;
  if (value != nullptr) *value = std::move(sent.value);
  return true;
}

}  // namespace quel::enterprise
