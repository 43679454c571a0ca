#pragma once
namespace quel {

// How the sheet column through which a user-field value was typed shows
// Code values (TaskFieldColumn::format): a column that shows each code with
// its description ("code - description") takes typed code texts; any other
// column takes codes.
inline constexpr int kCodeColumnShowsCode = 0;
inline constexpr int kCodeColumnShowsDescription = 1;

}  // namespace quel
