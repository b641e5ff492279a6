// The real terminal as a device: what it has drawn, and the keys read but
// not yet delivered. One object; the files of this part each do one of its
// jobs.
#ifndef TARVOLIN_TERMINAL_DEVICE_H
#define TARVOLIN_TERMINAL_DEVICE_H

#include <cstddef>

#include "device.h"
#include "key_decoder.h"
#include "screen.h"

namespace tarvolin {

class terminal_device final : public device {
public:
    // Takes over the screen and the keys of the terminal that fd reads.
    void start(int fd);
    void present(const screen &s) override;
    int read_key() override;
    void bell() override;
    void pause(int ms) override;
    calendar_date today() override;
    std::size_t encode(unsigned char code, char *out) const;
    void resume_if_foreground();

private:
    void build_glyphs();
    bool window_too_small() const;
    void show_notice();
    void draw_cell(int row, int col, unsigned char ch, unsigned char attr);
    void draw_model();
    void redraw_after_resize();
    void start_keys(int fd);
    void take_input(int got);

    wchar_t glyph[256] = {};
    screen last = {};  // the last screen presented
    bool have_last = false;
    unsigned char drawn[scr_rows][scr_cols][2] = {};  // what the terminal shows
    bool drawn_valid = false;
    int drawn_cursor = -1;  // cursor shown (1), hidden (0), unknown (-1)
    bool small = false;     // the notice is up instead of the screen
    int input_fd = -1;      // the terminal the keys come from
    key_decoder keys;       // bytes read, codes not yet delivered
    bool ended = false;
};

extern terminal_device the_terminal;

}  // namespace tarvolin

#endif
