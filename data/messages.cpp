// Texts of the entry errors, shown after "DATA ERROR: " on the row of the
// entry that failed. The slot is the error code of conv_entry; each text is
// 54 characters wide so that it covers the same cells whichever one shows.
#include "messages.h"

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
