#pragma once
// GUIDs in registry form, which the plan uses to recognise a user field after
// it has been renamed or moved.
#include <string>

namespace quel {

// A new random (version 4) GUID with braces and upper-case hex digits, e.g.
// "{3F2504E0-4F89-41D3-9A0C-0305E82C3301}".
std::string NewGuidText();

// Restarts this thread's GUIDs from the seed: what follows makes the same
// GUIDs each time, for tests that pin the bytes of a saved plan.
void SeedGuidGenerator(unsigned long long seed);

}  // namespace quel
