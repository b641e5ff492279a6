// The far-point forms: the text of one point, the CSV row, and the batch
// form on the batch's reader, output buffer and reports.
#include "far_forms.h"

#include <cstdio>
#include <cstring>

#include "batch.h"
#include "csv_write.h"
#include "dms.h"
#include "fixed.h"
#include "messages.h"
#include "roundings.h"
#include "text.h"
#include "write_all.h"
#include "write_error.h"

namespace tarvolin {

namespace {

// The longest row: three fields with every character a doubled quote, the
// numbers at their widest, the DMS and the longest note.
constexpr std::size_t far_row_max = 3 * (2 * entry_max + 3) + 4 * fixed_max + dms_max + 64;
static_assert(far_row_max <= batch_row_max, "a far-point row fits the batch's room for a row");

// The report of a fault: the bad entry as the sheet reports it, or the
// text of the field. out holds batch_report_max characters.
std::size_t put_far_fault(char *out, far_fault fault, int entry_code) {
    switch (fault) {
    case far_fault::entry:
        return put_entry_error(out, entry_code);
    case far_fault::too_long:
        return put_text(out, msg_too_long);
    case far_fault::bearing:
        return put_text(out, msg_bad_bearing);
    case far_fault::km:
        return put_text(out, msg_bad_km);
    case far_fault::none:
        break;
    }
    return 0;
}

// The far point as "LAT/LNG DMS".
std::size_t put_far_point(char *out, const far_result &r) {
    std::size_t n = put_fixed_digits(out, r.to_lat, 6);
    out[n++] = '/';
    n += put_fixed_digits(out + n, r.to_lon, 6);
    out[n++] = ' ';
    return n + put_dms(out + n, r.to_lat, r.to_lon);
}

// A line of the batch: FROM, BEARING and KM worked out, and its row or
// its fault.
void work_far_line(batch_lines &st) {
    far_result r{};
    int code = err_none;
    const far_fault fault = work_far_point(st.in.from, st.in.to, st.in.third, r, code);
    if (fault != far_fault::none) {
        char text[batch_report_max];
        batch_report(st, text, put_far_fault(text, fault, code));
        return;
    }
    char *out = batch_row_room(st);
    batch_row_done(st, put_far_row(out, st.in.from, st.in.from_len, st.in.to, st.in.to_len,
                                   st.in.third, st.in.third_len, r));
}

}  // namespace

const batch_form far_form = {far_csv_header, far_fields, msg_far_missing, msg_far_extra,
                             work_far_line};

std::size_t put_far_row(char *out, const char *from, int from_len, const char *bearing,
                        int bearing_len, const char *km, int km_len, const far_result &r) {
    std::size_t n = put_csv_field(out, from, static_cast<std::size_t>(from_len));
    out[n++] = ',';
    n += put_csv_field(out + n, bearing, static_cast<std::size_t>(bearing_len));
    out[n++] = ',';
    n += put_csv_field(out + n, km, static_cast<std::size_t>(km_len));
    out[n++] = ',';
    n += put_fixed_digits(out + n, r.to_lat, 6);
    out[n++] = ',';
    n += put_fixed_digits(out + n, r.to_lon, 6);
    out[n++] = ',';
    n += put_dms(out + n, r.to_lat, r.to_lon);
    out[n++] = ',';
    if (r.to_on_sheet) n += put_fixed_digits(out + n, r.fcc_km, 2);
    out[n++] = ',';
    if (r.to_on_sheet) n += put_fixed_digits(out + n, r.fcc_bearing, 2);
    out[n++] = ',';
    // The notes go through the field writer too, so that a note with a
    // comma could not shift the columns.
    const char *note = "";
    if (!r.to_on_sheet)
        note = note_off_sheet;
    else if (r.fcc_km > flat_earth_limit_km)
        note = note_beyond;
    n += put_csv_field(out + n, note, std::strlen(note));
    out[n++] = '\n';
    return n;
}

int one_far_point(const char *from, const char *bearing, const char *km, int out_fd, int err_fd) {
    far_result r{};
    int code = err_none;
    const far_fault fault = work_far_point(from, bearing, km, r, code);
    char text[2 * batch_report_max];
    if (fault != far_fault::none) {
        std::size_t n = put_far_fault(text, fault, code);
        text[n++] = '\n';
        write_all(err_fd, text, n);
        return status_failed;
    }
    std::size_t n = put_far_point(text, r);
    text[n++] = '\n';
    if (r.to_on_sheet) {
        // As the one-pair form prints a pair: bearing, km and miles.
        const double values[] = {r.fcc_bearing, r.fcc_km, r.fcc_miles};
        for (double v : values) {
            n += put_fixed_digits(text + n, v, 2);
            text[n++] = ' ';
        }
        text[n - 1] = '\n';
    } else {
        n += put_text(text + n, "note: ");
        n += put_text(text + n, note_off_sheet);
        text[n++] = '\n';
    }
    const int e = write_all(out_fd, text, n);
    return result_written(err_fd, e) ? status_ok : status_failed;
}

int far_batch_file(const char *path, int out_fd, int err_fd, int jobs) {
    return batch_file(path, out_fd, err_fd, far_form, jobs);
}

}  // namespace tarvolin
