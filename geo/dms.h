// Degrees, minutes and seconds as an engineer writes a coordinate:
// "40-30-15.2 N 75-12-03.9 W".
#ifndef TARVOLIN_DMS_H
#define TARVOLIN_DMS_H

#include <cstddef>

namespace tarvolin {

// Room put_dms needs: two angles of up to "180-00-00.0 W" and a blank.
constexpr std::size_t dms_max = 32;

// Writes lat (degrees north, south negative) and lon (degrees west, east
// negative) as "D-MM-SS.s N D-MM-SS.s W", without a NUL; returns the
// number of characters. Degrees are unpadded, minutes and seconds two
// digits; each angle is rounded as a whole to the tenth of a second, so
// that 59.96 seconds carries into the minute and on into the degree. An
// angle that rounds to zero takes N or W. out holds dms_max characters.
std::size_t put_dms(char *out, double lat, double lon);

}  // namespace tarvolin

#endif
