// The key codes as the PC delivers them and the device passes them on: one
// byte for an ordinary key, or 0 and then a scan code for an extended key.
#ifndef TARVOLIN_KEYS_H
#define TARVOLIN_KEYS_H

namespace tarvolin {

// Ordinary keys.
constexpr int key_extended = 0;  // an extended key's scan code follows
constexpr int key_bel = 7;       // Ctrl-G; written, it sounds the bell
constexpr int key_bs = 8;        // Backspace
constexpr int key_enter = 13;    // Enter, Ctrl-M
constexpr int key_esc = 27;
constexpr int key_del = 127;

// Scan codes of the extended keys. F1 to F10 follow each other from 3Bh.
constexpr int scan_f1 = 0x3B;
constexpr int scan_f3 = 0x3D;
constexpr int scan_f10 = 0x44;
constexpr int scan_home = 0x47;
constexpr int scan_up = 0x48;
constexpr int scan_pgup = 0x49;
constexpr int scan_left = 0x4B;
constexpr int scan_right = 0x4D;
constexpr int scan_end = 0x4F;
constexpr int scan_down = 0x50;
constexpr int scan_pgdn = 0x51;
constexpr int scan_ins = 0x52;
constexpr int scan_del = 0x53;

}  // namespace tarvolin

#endif
