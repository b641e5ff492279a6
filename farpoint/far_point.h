// The far point: from a point, a bearing and a distance to the point the
// geodesic reaches, on the GRS80 ellipsoid that NAD83 uses, and what the
// 73.208 distance and the sheet's bearing say of the pair.
//
// Latitudes are degrees north and longitudes degrees west, as everywhere
// in this program; a far point south of the equator has a negative
// latitude, one east of Greenwich a negative longitude.
#ifndef TARVOLIN_FAR_POINT_H
#define TARVOLIN_FAR_POINT_H

namespace tarvolin {

// GRS80: the semi-major axis in metres and the inverse flattening.
constexpr double grs80_a = 6378137.0;
constexpr double grs80_inverse_f = 298.257222101;

// The accepted bearing, degrees clockwise from north, both ends included,
// and the accepted distance, kilometres: above 0 and up to the limit.
constexpr double far_bearing_max = 360.0;
constexpr double far_km_max = 20000.0;

// The geodesic direct problem on GRS80: the point reached from (lat, lon)
// along the geodesic leaving at bearing, after km. The longitude comes
// back in (-180, 180].
void geodesic_direct(double lat, double lon, double bearing, double km, double &to_lat,
                     double &to_lon);

// Whether the sheet can take a point: latitude in (0, 90), longitude in
// (0, 180), as the entry conversion accepts them.
bool on_sheet(double lat, double lon);

// One far point worked out.
struct far_result {
    double from_lat, from_lon;  // FROM as read
    double bearing, km;         // as read
    double to_lat, to_lon;      // the far point
    bool to_on_sheet;           // only then are the three below set
    double fcc_bearing, fcc_km, fcc_miles;
};

// Why a far point cannot be worked out.
enum class far_fault {
    none,
    entry,     // FROM is a bad entry: entry_code says why
    too_long,  // FROM is longer than an entry may be
    bearing,   // BEARING is not a number from 0 to 360
    km,        // KM is not a number above 0 and up to 20000
};

// Reads a bearing or a distance: the whole text must be one decimal
// number (digits with at most one point, no exponent, no sign but a
// minus; "C" locale). Returns false for anything else, or for a value outside
// [lo, hi] (lo excluded when lo_open).
bool read_strict(const char *text, double lo, bool lo_open, double hi, double &value);

// Converts FROM as the sheet does, reads BEARING and KM, and works out the
// far point and, when the sheet could take it, the 73.208 distance and the
// bearing from FROM to it. entry_code is the conversion's error code.
far_fault work_far_point(const char *from, const char *bearing, const char *km, far_result &r,
                         int &entry_code);

}  // namespace tarvolin

#endif
