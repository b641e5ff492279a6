// What shows the screen and delivers keys: the real terminal, or a
// scripted device in the tests. The console operations talk to one device.
#ifndef TARVOLIN_DEVICE_H
#define TARVOLIN_DEVICE_H

#include "screen.h"

namespace tarvolin {

// The key read's answer when no key will ever come again: the script ran
// out, the terminal hung up, or a signal asked the run to end.
constexpr int key_end = -1;

struct calendar_date {
    int year, month, day;
};

class device {
public:
    virtual ~device() = default;

    // Makes the terminal show the model as it stands: cells, cursor
    // position and cursor shape.
    virtual void present(const screen &s) = 0;

    // Waits for a key and returns its code as the PC delivers it: 0 to 255,
    // an extended key as 0 and then its scan code on the next call.
    // key_end once no key can come any more (and on every call after).
    virtual int read_key() = 0;

    // Sounds the bell once.
    virtual void bell() = 0;

    // Waits this many milliseconds; keys typed meanwhile stay queued.
    virtual void pause(int ms) = 0;

    // Today's date from the system calendar.
    virtual calendar_date today() = 0;
};

}  // namespace tarvolin

#endif
