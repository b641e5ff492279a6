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

// A CSV field as typed, quoted as RFC 4180 asks only when it holds a
// quote, a comma, a CR or a LF.
std::size_t put_csv_field(char *out, const char *field, int len) {
    bool quote = false;
    for (int i = 0; i < len; ++i) {
        char c = field[i];
        if (c == '"' || c == ',' || c == '\r' || c == '\n') quote = true;
    }
    if (!quote) {
        std::memcpy(out, field, static_cast<std::size_t>(len));
        return static_cast<std::size_t>(len);
    }
    std::size_t n = 0;
    out[n++] = '"';
    for (int i = 0; i < len; ++i) {
        if (field[i] == '"') out[n++] = '"';
        out[n++] = field[i];
    }
    out[n++] = '"';
    return n;
}

std::size_t put_csv_row(char *out, const char *from, int from_len, const char *to, int to_len,
                        const pair_result &r) {
    std::size_t n = 0;
    n += put_csv_field(out + n, from, from_len);
    out[n++] = ',';
    n += put_csv_field(out + n, to, to_len);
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
