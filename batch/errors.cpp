// The report texts of the command-line forms.
#include "errors.h"

#include <cstring>

#include "messages.h"
#include "text.h"

#include "geo.h"

namespace tarvolin {

// The message names the limit the entries are held to.
static_assert(entry_max == 129, "msg_too_long says 129 characters");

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

}  // namespace tarvolin
