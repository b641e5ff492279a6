// Fuzzes the whole sheet: each input byte is one key code for the scripted
// device, and the sheet runs until the quit command or the keys' end.
// Checked at every key read and every time the screen is shown, and once
// more after the run: the text window and the cursor lie inside the
// 80 x 25 screen, and the current row lx is one of the sheet rows 7 to 21.
// A write past the screen model itself is caught by the sanitizers (the
// bounds check of UBSan sees an index past a row or past the last row).
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "console.h"
#include "scripted.h"
#include "sheet.h"

using namespace tarvolin;

namespace {

[[noreturn]] void fail(const char *what, const screen &s) {
    std::fprintf(stderr, "fuzz_sheet: %s (lx %d, cursor %d,%d, window %d,%d-%d,%d)\n", what, lx,
                 s.cx, s.cy, s.win_left, s.win_top, s.win_right, s.win_bottom);
    std::abort();
}

void check_screen(const screen &s) {
    if (s.win_left < 1 || s.win_top < 1 || s.win_right > scr_cols || s.win_bottom > scr_rows ||
        s.win_left > s.win_right || s.win_top > s.win_bottom)
        fail("text window outside the screen", s);
    if (s.cx < 1 || s.cy < 1 || s.cx > s.win_right - s.win_left + 1 ||
        s.cy > s.win_bottom - s.win_top + 1)
        fail("cursor outside the text window", s);
}

void check_row(const screen &s) {
    if (lx < 7 || lx > 21) fail("current row outside 7 to 21", s);
}

// The scripted device with the checks at each key read and each showing.
class checking_device : public scripted_device {
public:
    void present(const screen &s) override {
        check_screen(s);
        check_row(s);
        scripted_device::present(s);
    }
    int read_key() override {
        check_screen(console_screen());
        check_row(console_screen());
        return scripted_device::read_key();
    }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
    // The device holds at most max_keys keys; the rest of a longer input
    // is not typed.
    const std::size_t max_keys = scripted_device::max_keys;
    checking_device dev;
    for (std::size_t i = 0; i < size && i < max_keys; i++) dev.key(data[i]);

    // lx is left over from the previous input: start from a value no sheet
    // row has, so a key read before the sheet sets its row fails.
    lx = 0;
    console_open(dev);
    sheet_main();

    check_screen(console_screen());
    check_row(console_screen());
    return 0;
}
