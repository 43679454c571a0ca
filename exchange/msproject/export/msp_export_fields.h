#pragma once
// The Microsoft Project task fields an export writes into, and the free
// custom fields handed out to the plan's user fields, by kind, in the order
// they are handed out (the lowest-numbered first).
#include <array>
#include <cstdint>

namespace quel {

// Filled by the export itself.
inline constexpr std::int32_t kMspTaskIdField = 188744011;         // Text25: the plan task ID
inline constexpr std::int32_t kMspEarlyStartField = 188743970;     // Start10
inline constexpr std::int32_t kMspEarlyFinishField = 188743971;    // Finish10
inline constexpr std::int32_t kMspRemainingCostField = 188743943;  // Cost9
inline constexpr std::int32_t kMspStartCheckField = 188743995;     // Number19
inline constexpr std::int32_t kMspFinishCheckField = 188743996;    // Number20
inline constexpr std::int32_t kMspCostCheckField = 188743944;      // Cost10
inline constexpr std::array<std::int32_t, 3> kMspDurationRiskFields = {188743783, 188743784, 188743785};

// Text1 … Text24, Text26 … Text30.
inline constexpr std::array<std::int32_t, 29> kMspFreeTextFields = {
    188743731, 188743734, 188743737, 188743740, 188743743, 188743746, 188743747, 188743748, 188743749, 188743750,
    188743997, 188743998, 188743999, 188744000, 188744001, 188744002, 188744003, 188744004, 188744005, 188744006,
    188744007, 188744008, 188744009, 188744010, 188744012, 188744013, 188744014, 188744015, 188744016};
// Start1 … Start9 and Finish1 … Finish9.
inline constexpr std::array<std::int32_t, 9> kMspFreeStartFields = {
    188743732, 188743735, 188743738, 188743741, 188743744, 188743962, 188743964, 188743966, 188743968};
inline constexpr std::array<std::int32_t, 9> kMspFreeFinishFields = {
    188743733, 188743736, 188743739, 188743742, 188743745, 188743963, 188743965, 188743967, 188743969};
// Duration4 … Duration10.
inline constexpr std::array<std::int32_t, 7> kMspFreeDurationFields = {188743955, 188743956, 188743957, 188743958,
                                                                       188743959, 188743960, 188743961};
// Number1 … Number18.
inline constexpr std::array<std::int32_t, 18> kMspFreeNumberFields = {
    188743767, 188743768, 188743769, 188743770, 188743771, 188743982, 188743983, 188743984, 188743985,
    188743986, 188743987, 188743988, 188743989, 188743990, 188743991, 188743992, 188743993, 188743994};
// Cost1 … Cost8.
inline constexpr std::array<std::int32_t, 8> kMspFreeCostFields = {188743786, 188743787, 188743788, 188743938,
                                                                   188743939, 188743940, 188743941, 188743942};
// OutlineCode1 … OutlineCode10.
inline constexpr std::array<std::int32_t, 10> kMspFreeOutlineCodeFields = {
    188744096, 188744098, 188744100, 188744102, 188744104, 188744106, 188744108, 188744110, 188744112, 188744114};

}  // namespace quel
