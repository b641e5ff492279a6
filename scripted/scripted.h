// A device for tests and fuzzers: keys come from a script, the date is
// fixed, bells and pauses are counted instead of sounded or slept.
#ifndef TARVOLIN_SCRIPTED_H
#define TARVOLIN_SCRIPTED_H

#include "device.h"

namespace tarvolin {

class scripted_device : public device {
public:
    static constexpr int max_keys = 8192;

    // Queue one key code (0 to 255) as getch is to deliver it.
    void key(int code);
    // Queue each character of text as a key.
    void type(const char *text);
    // Queue an extended key: 0 and then its scan code.
    void extended(int scan);

    void present(const screen &s) override;
    int read_key() override;
    void bell() override;
    void pause(int ms) override;
    calendar_date today() override { return date; }

    int keys_left() const { return count - next; }

    calendar_date date{1995, 1, 3};
    int bells = 0;
    int pauses = 0;
    int paused_ms = 0;
    int presents = 0;
    // The screen as last shown, and as it stood during the last pause.
    screen shown{};
    screen at_pause{};

private:
    int keys[max_keys] = {};
    int count = 0;
    int next = 0;
};

}  // namespace tarvolin

#endif
