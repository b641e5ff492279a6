// Fuzzes the key decoder: each input byte is a byte from the terminal,
// except FFh, which stands for the wait for the next byte running out (in
// UTF-8 it forms no character anyway). Checked after every byte: each code
// lies in 0 to 255, an extended key's 0 is never left without its scan
// code, and after the wait has run out nothing is left unfinished.
#include <clocale>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "key_decoder.h"

using namespace tarvolin;

namespace {

[[noreturn]] void fail(const char *what, int code) {
    std::fprintf(stderr, "fuzz_keys: %s (code %d)\n", what, code);
    std::abort();
}

void take_codes(key_decoder &d) {
    bool scan_due = false;
    while (d.has_code()) {
        int code = d.next_code();
        if (code < 0 || code > 255) fail("code outside 0 to 255", code);
        scan_due = !scan_due && code == key_extended;
    }
    if (scan_due) fail("an extended key without its scan code", 0);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***) {
    std::setlocale(LC_CTYPE, "C.UTF-8");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    key_decoder d;
    for (size_t i = 0; i < size; i++) {
        if (data[i] == 0xFF) {
            d.time_out();
            if (d.unfinished()) fail("unfinished after the wait ran out", 0);
        } else {
            d.take(data[i]);
        }
        take_codes(d);
    }
    return 0;
}
