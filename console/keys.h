// The key codes as the PC delivers them and the device passes them on: one
// byte for an ordinary key, or 0 and then a scan code for an extended key.
#ifndef TARVOLIN_KEYS_H
#define TARVOLIN_KEYS_H

namespace tarvolin {

// Ordinary keys.
constexpr int key_extended = 0;  // an extended key's scan code follows
constexpr int key_bel = 7;       // Ctrl-G; written, it sounds the bell
constexpr int key_bs = 8;        // Backspace, Ctrl-H; written, one column back
constexpr int key_enter = 13;    // Enter, Ctrl-M
constexpr int key_esc = 27;
constexpr int key_space = 32;  // also Alt+Space

// Scan codes of the extended keys. F1 to F10 follow each other from 3Bh.
constexpr int scan_ctrl_2 = 0x03;  // Ctrl-2, Ctrl-@: the NUL character
constexpr int scan_alt_backspace = 0x0E;
constexpr int scan_alt_enter = 0x1C;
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

// A key's scan code alone and with each modifier. When several modifiers
// are held the PC gives the Alt code, failing that the Ctrl code, failing
// that the Shift code. Shift does not change the cursor and page keys.
struct pc_key_codes {
    int plain, shift, ctrl, alt;
};

constexpr pc_key_codes pc_home{scan_home, scan_home, 0x77, 0x97};
constexpr pc_key_codes pc_up{scan_up, scan_up, 0x8D, 0x98};
constexpr pc_key_codes pc_pgup{scan_pgup, scan_pgup, 0x84, 0x99};
constexpr pc_key_codes pc_left{scan_left, scan_left, 0x73, 0x9B};
constexpr pc_key_codes pc_right{scan_right, scan_right, 0x74, 0x9D};
constexpr pc_key_codes pc_end{scan_end, scan_end, 0x75, 0x9F};
constexpr pc_key_codes pc_down{scan_down, scan_down, 0x91, 0xA0};
constexpr pc_key_codes pc_pgdn{scan_pgdn, scan_pgdn, 0x76, 0xA1};
constexpr pc_key_codes pc_ins{scan_ins, scan_ins, 0x92, 0xA2};
constexpr pc_key_codes pc_del{scan_del, scan_del, 0x93, 0xA3};
// Tab alone is the ordinary key 9; Shift-Tab is the extended key 0/0Fh.
constexpr pc_key_codes pc_shift_tab{0x0F, 0x0F, 0x94, 0xA5};

// F1 to F12, in order.
constexpr int function_keys = 12;
constexpr pc_key_codes pc_function_key[function_keys] = {
    {scan_f1, 0x54, 0x5E, 0x68},   // F1
    {0x3C, 0x55, 0x5F, 0x69},      // F2
    {scan_f3, 0x56, 0x60, 0x6A},   // F3
    {0x3E, 0x57, 0x61, 0x6B},      // F4
    {0x3F, 0x58, 0x62, 0x6C},      // F5
    {0x40, 0x59, 0x63, 0x6D},      // F6
    {0x41, 0x5A, 0x64, 0x6E},      // F7
    {0x42, 0x5B, 0x65, 0x6F},      // F8
    {0x43, 0x5C, 0x66, 0x70},      // F9
    {scan_f10, 0x5D, 0x67, 0x71},  // F10
    {0x85, 0x87, 0x89, 0x8B},      // F11
    {0x86, 0x88, 0x8A, 0x8C},      // F12
};

// Alt and a character key: 0 and the scan code of the key's place on the
// PC keyboard, the same with Shift held or not. Each row of keys from the
// left, unshifted and shifted (the US layout), and the scan code of its
// first key; the codes of a row follow one another.
struct alt_key_row {
    const char *keys;
    const char *shifted;
    int first_scan;
};

constexpr int alt_key_rows = 4;
constexpr alt_key_row alt_key_row_of[alt_key_rows] = {
    {"1234567890-=", "!@#$%^&*()_+", 0x78},
    {"qwertyuiop[]", "QWERTYUIOP{}", 0x10},
    {"asdfghjkl;'`", "ASDFGHJKL:\"~", 0x1E},
    {"\\zxcvbnm,./", "|ZXCVBNM<>?", 0x2B},
};

}  // namespace tarvolin

#endif
