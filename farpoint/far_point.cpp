// The far point: GeographicLib's direct problem on GRS80, and the sheet's
// own distance and bearing back from FROM.
#include "far_point.h"

#include <GeographicLib/Geodesic.hpp>
#include <charconv>
#include <cstring>

#include "geo.h"

namespace tarvolin {

namespace {

const GeographicLib::Geodesic &grs80() {
    static const GeographicLib::Geodesic ellipsoid(grs80_a, 1.0 / grs80_inverse_f);
    return ellipsoid;
}

}  // namespace

void geodesic_direct(double lat, double lon, double bearing, double km, double &to_lat,
                     double &to_lon) {
    // GeographicLib counts longitudes east-positive and distances in
    // metres; it gives the far longitude in [-180, 180] (180 with either
    // sign).
    double lon_east = 0.0;
    grs80().Direct(lat, -lon, bearing, km * 1000.0, to_lat, lon_east);
    // West-positive in (-180, 180]; the sum turns a -0 into 0.
    to_lon = -lon_east + 0.0;
    if (to_lon == -180.0) to_lon = 180.0;
    to_lat += 0.0;
}

bool on_sheet(double lat, double lon) {
    return lat > 0.0 && lat < 90.0 && lon > 0.0 && lon < 180.0;
}

bool read_strict(const char *text, double lo, bool lo_open, double hi, double &value) {
    const char *end = text + std::strlen(text);
    double v = 0.0;
    // Fixed notation only: digits with at most one point, no exponent, so
    // that "1e2" is refused as the manual page says.
    const auto got = std::from_chars(text, end, v, std::chars_format::fixed);
    if (got.ec != std::errc() || got.ptr != end) return false;
    // Not-a-number fails both tests; an infinity the upper one.
    if (!(lo_open ? v > lo : v >= lo) || !(v <= hi)) return false;
    value = v;
    return true;
}

far_fault work_far_point(const char *from, const char *bearing, const char *km, far_result &r,
                         int &entry_code) {
    entry_code = err_none;
    if (std::strlen(from) > static_cast<std::size_t>(entry_max)) return far_fault::too_long;
    entry_code = conv_entry(from, r.from_lat, r.from_lon);
    if (entry_code != err_none) return far_fault::entry;
    if (!read_strict(bearing, 0.0, false, far_bearing_max, r.bearing)) return far_fault::bearing;
    if (!read_strict(km, 0.0, true, far_km_max, r.km)) return far_fault::km;

    geodesic_direct(r.from_lat, r.from_lon, r.bearing, r.km, r.to_lat, r.to_lon);
    r.to_on_sheet = on_sheet(r.to_lat, r.to_lon);
    r.fcc_bearing = 0.0;
    r.fcc_km = 0.0;
    r.fcc_miles = 0.0;
    if (r.to_on_sheet) {
        // As the one-pair form works a pair: the sheet's distance, and the
        // miles as a double quotient.
        r.fcc_km = distance(r.from_lat, r.from_lon, r.to_lat, r.to_lon, &r.fcc_bearing);
        r.fcc_miles = r.fcc_km / mile_factor;
    }
    return far_fault::none;
}

}  // namespace tarvolin
