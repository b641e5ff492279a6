// One pair worked out, and the one-pair form of the command line.
#include "pair.h"

#include <cstdio>
#include <cstring>

#include "fixed.h"
#include "geo.h"
#include "messages.h"
#include "text.h"
#include "write_all.h"
#include "write_error.h"

namespace tarvolin {

int read_pair(const char *from, std::size_t from_len, const char *to, std::size_t to_len,
              pair_result &r) {
    return conv_pair(from, from_len, to, to_len, r.from_lat, r.from_lon, r.to_lat, r.to_lon);
}

void compute_pair(pair_result &r) {
    // Both ways in one pass: the bearing back is that of distance from TO
    // to FROM, to the bit, and so is the distance.
    r.km =
        distance_both(r.from_lat, r.from_lon, r.to_lat, r.to_lon, &r.bearing, &r.reverse_bearing);
    // The miles as the sheet prints them: a double quotient.
    r.miles = r.km / mile_factor;
}

int work_pair(const char *from, std::size_t from_len, const char *to, std::size_t to_len,
              pair_result &r) {
    const int code = read_pair(from, from_len, to, to_len, r);
    if (code == err_none) compute_pair(r);
    return code;
}

int one_pair(const char *from, const char *to, int out_fd, int err_fd) {
    char text[3 * fixed_max + 8];
    const char *entries[] = {from, to};
    for (const char *entry : entries) {
        if (std::strlen(entry) > static_cast<std::size_t>(entry_max)) {
            std::size_t n = put_text(text, msg_too_long);
            text[n++] = '\n';
            write_all(err_fd, text, n);
            return status_failed;
        }
    }
    pair_result r;
    int code = work_pair(from, std::strlen(from), to, std::strlen(to), r);
    if (code != err_none) {
        std::size_t n = put_entry_error(text, code);
        text[n++] = '\n';
        write_all(err_fd, text, n);
        return status_failed;
    }
    int n = std::snprintf(text, sizeof text, "%.2f %.2f %.2f\n", r.bearing, r.km, r.miles);
    if (n < 0) return status_failed;
    const int e = write_all(out_fd, text, static_cast<std::size_t>(n));
    return result_written(err_fd, e) ? status_ok : status_failed;
}

}  // namespace tarvolin
