/*
 * Rewrites a duration whose unit is a word in one of five languages as the number followed by a
 * single unit letter. NormaliseMpxDurationUnit splits the text, and MpxDurationUnitLetter cleans
 * the word and looks it up in the table. Text that cannot be resolved comes back unchanged, so the
 * caller still sees what the file said.
 */
#include "exchange/mpx/mpx_duration_units.h"

#include <algorithm>
#include <array>

#include "core/text.h"

namespace quel {
namespace {

// Words must be stored in lower case, since the lookup compares them exactly with lowered text.
// Some accented words are split into two literals because a following "a" would be read as part of
// the hex escape.
struct MpxUnitWord {
  std::string_view word;
  char letter;
};

// English, German, French, Italian and Spanish, the letters and long forms
// those versions write. Months stay the reader's unknown unit.
constexpr std::array kMpxUnitWords = {
    MpxUnitWord{"m", 'm'},        MpxUnitWord{"min", 'm'},       MpxUnitWord{"mins", 'm'},
    MpxUnitWord{"minute", 'm'},   MpxUnitWord{"minutes", 'm'},   MpxUnitWord{"mn", 'm'},
    MpxUnitWord{"minuten", 'm'},  MpxUnitWord{"minuto", 'm'},    MpxUnitWord{"minuti", 'm'},
    MpxUnitWord{"minutos", 'm'},  MpxUnitWord{"h", 'h'},         MpxUnitWord{"hr", 'h'},
    MpxUnitWord{"hrs", 'h'},      MpxUnitWord{"hour", 'h'},      MpxUnitWord{"hours", 'h'},
    MpxUnitWord{"std", 'h'},      MpxUnitWord{"stunde", 'h'},    MpxUnitWord{"stunden", 'h'},
    MpxUnitWord{"heure", 'h'},    MpxUnitWord{"heures", 'h'},    MpxUnitWord{"ora", 'h'},
    MpxUnitWord{"ore", 'h'},      MpxUnitWord{"hora", 'h'},      MpxUnitWord{"horas", 'h'},
    MpxUnitWord{"d", 'd'},        MpxUnitWord{"dy", 'd'},        MpxUnitWord{"day", 'd'},
    MpxUnitWord{"days", 'd'},     MpxUnitWord{"t", 'd'},         MpxUnitWord{"tg", 'd'},
    MpxUnitWord{"tag", 'd'},      MpxUnitWord{"tage", 'd'},      MpxUnitWord{"j", 'd'},
    MpxUnitWord{"jour", 'd'},     MpxUnitWord{"jours", 'd'},     MpxUnitWord{"g", 'd'},
    MpxUnitWord{"gg", 'd'},       MpxUnitWord{"giorno", 'd'},    MpxUnitWord{"giorni", 'd'},
    MpxUnitWord{"dia", 'd'},      MpxUnitWord{"dias", 'd'},      MpxUnitWord{"d\xC3\xAD" "a", 'd'},
    MpxUnitWord{"d\xC3\xAD" "as", 'd'}, MpxUnitWord{"w", 'w'},   MpxUnitWord{"wk", 'w'},
    MpxUnitWord{"wks", 'w'},      MpxUnitWord{"week", 'w'},      MpxUnitWord{"weeks", 'w'},
    MpxUnitWord{"wo", 'w'},       MpxUnitWord{"woche", 'w'},     MpxUnitWord{"wochen", 'w'},
    MpxUnitWord{"sem", 'w'},      MpxUnitWord{"semaine", 'w'},   MpxUnitWord{"semaines", 'w'},
    MpxUnitWord{"sett", 'w'},     MpxUnitWord{"settimana", 'w'}, MpxUnitWord{"settimane", 'w'},
    MpxUnitWord{"semana", 'w'},   MpxUnitWord{"semanas", 'w'},   MpxUnitWord{"y", 'y'},
    MpxUnitWord{"yr", 'y'},       MpxUnitWord{"yrs", 'y'},       MpxUnitWord{"year", 'y'},
    MpxUnitWord{"years", 'y'},    MpxUnitWord{"jahr", 'y'},      MpxUnitWord{"jahre", 'y'},
    MpxUnitWord{"an", 'y'},       MpxUnitWord{"ans", 'y'},       MpxUnitWord{"anno", 'y'},
    MpxUnitWord{"anni", 'y'},     MpxUnitWord{"a\xC3\xB1o", 'y'}, MpxUnitWord{"a\xC3\xB1os", 'y'},
};

char LookUpMpxUnitWord(std::string_view word) {
  const auto found =
      std::find_if(kMpxUnitWords.begin(), kMpxUnitWords.end(), [word](const MpxUnitWord& unit) { return unit.word == word; });
  // The zero character stands for an unknown word and tests as false in the caller.
  return found == kMpxUnitWords.end() ? '\0' : found->letter;
}

}  // namespace

char MpxDurationUnitLetter(std::string_view word) {
  // Case and trailing marks do not count: "Days?" and "days" both give d. An elapsed unit gives
  // the same letter as the plain one, so "eweeks" is looked up again as "weeks" and gives w.
  std::string lower = MakeLower(word);
  while (!lower.empty() && (lower.back() == '?' || lower.back() == '.' || lower.back() == ' ')) lower.pop_back();
  if (const char letter = LookUpMpxUnitWord(lower)) return letter;
  // Elapsed units: "ed", "eweeks" in English and French, "ft", "fw" in German.
  if (lower.size() > 1 && (lower.front() == 'e' || lower.front() == 'f')) return LookUpMpxUnitWord(std::string_view(lower).substr(1));
  return '\0';
}

std::string NormaliseMpxDurationUnit(std::string_view text) {
  const std::size_t unit = text.find_first_not_of(" +-0123456789.,");
  // Without a unit (a bare number or empty text), or without a number before it, there is nothing
  // to rewrite.
  if (unit == std::string_view::npos || unit == 0) return std::string(text);
  const char letter = MpxDurationUnitLetter(text.substr(unit));
  // An unknown unit, months among them, keeps the whole text as it was, spaces included.
  if (letter == '\0') return std::string(text);
  std::string number(text.substr(0, unit));
  while (!number.empty() && number.back() == ' ') number.pop_back();
  // The number is kept as written, decimal comma included: "3,5 Tage" becomes "3,5d" and "2
  // eweeks?" becomes "2w".
  return number + letter;
}

}  // namespace quel
