// The report texts of the command-line forms.
#include "errors.h"

#include <cstring>

#include "messages.h"
#include "text.h"

const char msg_data_error[] = "DATA ERROR: ";
const char msg_no_to[] = "no TO entry";
const char msg_more_than_two[] = "more than two entries";
const char msg_too_long[] = "entry longer than 129 characters";

namespace {

// A message text shown without its trailing blanks.
std::size_t put_trimmed(char *out, const char *text) {
    std::size_t n = std::strlen(text);
    while (n > 0 && text[n - 1] == ' ') --n;
    std::memcpy(out, text, n);
    return n;
}

}  // namespace

std::size_t put_entry_error(char *out, int code) {
    std::size_t n = put_text(out, msg_data_error);
    return n + put_trimmed(out + n, err_msg[code]);
}
