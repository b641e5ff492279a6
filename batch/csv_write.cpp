// The batch's CSV rows.
#include "csv_write.h"

#include <cstdint>
#include <cstring>

#include "geo.h"
#include "messages.h"
#include "roundings.h"
#include "text.h"

namespace tarvolin {

// The note names the limit the row is tested against.
static_assert(flat_earth_limit_km == 475.0, "note_beyond says 475 km");

std::size_t put_csv_row(char *out, const char *from, int from_len, const char *to, int to_len,
                        const pair_result &r) {
    std::size_t n = 0;
    n += put_csv_field(out + n, from, static_cast<std::size_t>(from_len));
    out[n++] = ',';
    n += put_csv_field(out + n, to, static_cast<std::size_t>(to_len));
    const double coords[] = {r.from_lat, r.from_lon, r.to_lat, r.to_lon};
    for (double c : coords) {
        out[n++] = ',';
        n += put_fixed_digits(out + n, c, 6);
    }
    const double values[] = {r.bearing, r.km, r.miles, r.reverse_bearing};
    for (double v : values) {
        out[n++] = ',';
        n += put_fixed_digits(out + n, v, 2);
    }
    // Distances are bounded by the accepted ranges (well under 10^5 km),
    // so both roundings are small whole numbers.
    out[n++] = ',';
    n += put_whole(out + n, fm_whole(r.km));
    out[n++] = ',';
    n += put_scaled(out + n, tv_whole(r.km), 1);
    out[n++] = ',';
    if (r.km > flat_earth_limit_km) n += put_text(out + n, note_beyond);
    out[n++] = '\n';
    return n;
}

}  // namespace tarvolin
