#pragma once
// The task tree's 13 pictures (16 × 16): a hatched bar, a diamond, a
// summary bar and a hammock bar, each green (finished), red (critical) or
// blue; 13 a sheet with small red and blue bars for the plan.
#include <QIcon>

namespace quel::weather {

QIcon WeatherTaskIconPicture(int icon);

}  // namespace quel::weather
