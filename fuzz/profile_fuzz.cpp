// The profile file: any text parses, and what it writes back reads as the
// same document (writing it again gives the same bytes).
#include <string>
#include <string_view>
#include <vector>

#include "fuzz/fuzz_targets.h"
#include "platform/profile/profile_document.h"

namespace quel {

void FuzzProfile(std::span<const std::uint8_t> input) {
  const ProfileDocument document =
      ProfileDocument::Parse(std::string_view(reinterpret_cast<const char*>(input.data()), input.size()));
  const std::string once = document.Serialize();
  for (const std::string& section : document.SubSections("")) {
    (void)document.Keys(section);
    (void)document.Values(section);
    (void)document.SubSections(section);
  }
  if (ProfileDocument::Parse(once).Serialize() != once) FuzzFailure("a saved profile reads back otherwise");
}

std::vector<std::string> ProfileSeeds() {
  ProfileDocument document;
  document.Set("Options", "Count", 5);
  document.Set("Options", "Title", std::string("a=b\nc\r\t\\ \xC3\xA9"));
  document.Set("WindowPositions\\Main", "Placement", std::vector<unsigned char>{0x0a, 0xff, 0x00});
  document.Set("Recent File List", "File1", std::string("/plans/Bridge.plan"));
  std::vector<std::string> seeds{document.Serialize()};
  // A file kept by hand, with CR LF line breaks.
  seeds.push_back("; by hand\r\n[A]\r\nx=i:1\r\nkept line\r\r\n[x]\r\r\n\r\n[B\\C]\r\ny=s:two\r\n");
  return seeds;
}

}  // namespace quel
