/*
 * Plays queued keys back in order and records screens, bells and pauses for later inspection.
 */
#include "scripted.h"

namespace tarvolin {

void scripted_device::key(int code) {
    // Keys beyond max_keys are dropped silently; a code of 0x141 is queued as 0x41.
    if (count < max_keys) keys[count++] = code & 0xFF;
}

void scripted_device::type(const char *text) {
    for (; *text; text++) key(static_cast<unsigned char>(*text));
}

void scripted_device::extended(int scan) {
    key(0);
    key(scan);
}

void scripted_device::present(const screen &s) {
    presents++;
    shown = s;
}

int scripted_device::read_key() {
    // Repeats on every read until more keys are queued.
    if (next >= count) return key_end;
    return keys[next++];
}

void scripted_device::bell() { bells++; }

void scripted_device::pause(int ms) {
    pauses++;
    at_pause = shown;
    paused_ms += ms;
}

}  // namespace tarvolin
