// The program's messages.
#include "messages.h"

#include <cstring>

namespace tarvolin {

const char msg_data_error[] = "DATA ERROR: ";

// Texts of the entry errors, shown after "DATA ERROR: " on the row of the
// entry that failed. The slot is the error code of conv_entry; each text is
// 54 characters wide so that it covers the same cells whichever one shows.
const char err_msg[4][81] = {
    // err_none: the entry is good, nothing is shown.
    "",
    // err_no_slash
    " ** NO SLASH  separating latitude and longitude!!! ** ",
    // err_latitude
    " ** latitude value out of range **                    ",
    // err_longitude
    " ** longitude value out of range **                   ",
};

const char msg_no_to[] = "no TO entry";
const char msg_more_than_two[] = "more than two entries";
const char msg_too_long[] = "entry longer than 129 characters";

const char msg_csv_bad_quote[] = "a quote inside a field that is not quoted, or after one that is";
const char msg_csv_open_quote[] = "a quoted field not closed at the end of the input";
const char msg_csv_too_long[] = "record longer than 65536 bytes or 256 fields";

const char csv_header[] =
    "from,to,from_lat,from_lon,to_lat,to_lon,bearing,km,miles,reverse_bearing,fm_km,tv_km,note\n";
const char note_beyond[] = "beyond 475 km";

const char msg_bad_bearing[] = "BEARING not a number from 0 to 360";
const char msg_bad_km[] = "KM not a number above 0 and up to 20000";
const char msg_far_missing[] = "FROM, BEARING and KM wanted";
const char msg_far_extra[] = "more than three fields";
const char far_csv_header[] = "from,bearing,km,to_lat,to_lon,to_dms,fcc_km,fcc_bearing,note\n";
const char note_off_sheet[] = "outside the sheet's ranges (north 0 to 90 and west 0 to 180)";

std::size_t put_entry_error(char *out, int code) {
    const std::size_t head = sizeof msg_data_error - 1;
    std::memcpy(out, msg_data_error, head);
    // The message without the blanks that pad it to its width on the sheet.
    std::size_t n = std::strlen(err_msg[code]);
    while (n > 0 && err_msg[code][n - 1] == ' ') --n;
    std::memcpy(out + head, err_msg[code], n);
    return head + n;
}

}  // namespace tarvolin
