// The real terminal as a device: what it has drawn, the keys read but not
// yet delivered, and the character being put together from bytes. One
// object; the files of this part each do one of its jobs.
#ifndef TARVOLIN_TERMINAL_DEVICE_H
#define TARVOLIN_TERMINAL_DEVICE_H

#include <cwchar>

#include "device.h"
#include "screen.h"

namespace tarvolin {

class terminal_device final : public device {
public:
    void start();
    void present(const screen &s) override;
    int read_key() override;
    void bell() override;
    void pause(int ms) override;
    calendar_date today() override;

private:
    void build_glyphs();
    bool window_too_small() const;
    void show_notice();
    void draw_cell(int row, int col, unsigned char ch, unsigned char attr);
    void draw_model();
    void redraw_after_resize();
    void take_input(int got);
    void take_byte(unsigned char b);
    void take_char(wchar_t wc);
    void take_key_code(int key);
    void push_key(int code);

    wchar_t glyph[256] = {};
    screen last = {};  // the last screen presented
    bool have_last = false;
    unsigned char drawn[scr_rows][scr_cols][2] = {};  // what the terminal shows
    bool drawn_valid = false;
    int drawn_cursor = -1;  // cursor shown (1), hidden (0), unknown (-1)
    bool small = false;     // the notice is up instead of the screen
    int queue[4] = {};      // codes read but not yet delivered
    int queue_head = 0, queue_count = 0;
    std::mbstate_t decode_state = {};  // a character being put together
    bool decode_pending = false;
    bool ended = false;
};

extern terminal_device the_terminal;

}  // namespace tarvolin

#endif
