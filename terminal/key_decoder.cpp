// Terminal bytes to PC key codes: characters by the locale's encoding,
// then a small state machine over the escape sequences.
#include "key_decoder.h"

#include <cstring>

#include "cp437.h"

namespace tarvolin {

namespace {

constexpr wchar_t esc_char = 0x1B;
// What stands for a typed character that cannot be read, or that code
// page 437 lacks: a question mark, which ends a number as the character
// itself would have.
constexpr wchar_t unreadable_char = L'?';

// Modifier bits, as xterm counts them in a sequence's modifier parameter
// (the parameter is 1 + the bits; Meta, 8, is taken as Alt).
constexpr int mod_shift = 1;
constexpr int mod_alt = 2;
constexpr int mod_ctrl = 4;
constexpr int mod_meta = 8;

int modifiers_of(int parameter) {
    if (parameter < 2) return 0;
    int bits = parameter - 1;
    int mods = bits & (mod_shift | mod_alt | mod_ctrl);
    if ((bits & mod_meta) != 0) mods |= mod_alt;
    return mods;
}

const pc_key_codes &function_key(int n) { return pc_function_key[n - 1]; }

// The key of a sequence ending in "~" (or rxvt's "$", "^", "@") by its
// number: the VT220 editing keys, rxvt's Home and End, and the function
// keys. rxvt and the Linux console send Shift-F3 to Shift-F10 as the
// VT220's F13 to F20; the Shift is added to mods for them.
const pc_key_codes *numbered_key(int n, int &mods) {
    switch (n) {
    case 1:
    case 7:
        return &pc_home;
    case 2:
        return &pc_ins;
    case 3:
        return &pc_del;
    case 4:
    case 8:
        return &pc_end;
    case 5:
        return &pc_pgup;
    case 6:
        return &pc_pgdn;
    case 11:
    case 12:
    case 13:
    case 14:
    case 15:
        return &function_key(n - 10);
    case 17:
    case 18:
    case 19:
    case 20:
    case 21:
        return &function_key(n - 11);
    case 23:
    case 24:
        return &function_key(n - 12);
    case 25:
    case 26:
        mods |= mod_shift;
        return &function_key(n - 22);
    case 28:
    case 29:
        mods |= mod_shift;
        return &function_key(n - 23);
    case 31:
    case 32:
    case 33:
    case 34:
        mods |= mod_shift;
        return &function_key(n - 24);
    default:
        return nullptr;
    }
}

// The cursor keys and Home and End by the final character that xterm and
// the others send for them (ESC [ A or ESC O A), or nullptr.
const pc_key_codes *cursor_key(wchar_t final_char) {
    switch (final_char) {
    case 'A':
        return &pc_up;
    case 'B':
        return &pc_down;
    case 'C':
        return &pc_right;
    case 'D':
        return &pc_left;
    case 'H':
        return &pc_home;
    case 'F':
        return &pc_end;
    default:
        return nullptr;
    }
}

// rxvt's lower-case finals: ESC [ a is Shift-Up, ESC O a Ctrl-Up.
const pc_key_codes *rxvt_cursor_key(wchar_t final_char) {
    switch (final_char) {
    case 'a':
        return &pc_up;
    case 'b':
        return &pc_down;
    case 'c':
        return &pc_right;
    case 'd':
        return &pc_left;
    default:
        return nullptr;
    }
}

// The scan code of Alt and a character key, or 0 when the PC has none.
int alt_scan_of(wchar_t wc) {
    if (wc <= 0 || wc >= 0x7F) return 0;
    for (const alt_key_row &row : alt_key_row_of) {
        const char *at = std::strchr(row.keys, static_cast<int>(wc));
        if (at != nullptr) return row.first_scan + static_cast<int>(at - row.keys);
        at = std::strchr(row.shifted, static_cast<int>(wc));
        if (at != nullptr) return row.first_scan + static_cast<int>(at - row.shifted);
    }
    return 0;
}

// The numeric keypad in application mode: ESC O j to ESC O y, and ESC O X.
int keypad_char(wchar_t final_char) {
    static const char keypad_j_to_y[] = "*+,-./0123456789";
    if (final_char == 'X') return '=';
    if (final_char >= 'j' && final_char <= 'y') return keypad_j_to_y[final_char - 'j'];
    return -1;
}

}  // namespace

void key_decoder::take(unsigned char b) {
    char c = static_cast<char>(b);
    wchar_t wc = 0;
    size_t n = std::mbrtowc(&wc, &c, 1, &mb_state);
    if (n == static_cast<size_t>(-2)) {
        mb_pending = true;
        return;
    }
    if (n == static_cast<size_t>(-1)) {
        // A byte that forms no character stands for one that cannot be
        // read; one that breaks off an unfinished character starts a new one.
        std::memset(&mb_state, 0, sizeof mb_state);
        bool was_pending = mb_pending;
        mb_pending = false;
        take_char(unreadable_char);
        if (was_pending) take(b);
        return;
    }
    mb_pending = false;
    take_char(n == 0 ? L'\0' : wc);
}

void key_decoder::time_out() {
    if (mb_pending) {
        std::memset(&mb_state, 0, sizeof mb_state);
        mb_pending = false;
        take_char(unreadable_char);
    }
    switch (state) {
    case seq_state::none:
        break;
    case seq_state::esc:
        state = seq_state::none;
        emit(key_esc);
        break;
    case seq_state::esc_esc:
        state = seq_state::none;
        emit(key_esc);
        emit(key_esc);
        break;
    case seq_state::csi:
    case seq_state::ss3:
        abandon();
        break;
    case seq_state::csi_bracket:
        state = seq_state::none;
        break;
    }
}

bool key_decoder::unfinished() const { return mb_pending || state != seq_state::none; }

int key_decoder::next_code() {
    int code = codes[out_head];
    out_head = (out_head + 1) % max_codes;
    out_count--;
    return code;
}

void key_decoder::drop_codes() {
    out_head = 0;
    out_count = 0;
}

void key_decoder::emit(int code) {
    if (out_count == max_codes) return;
    codes[(out_head + out_count) % max_codes] = code;
    out_count++;
}

void key_decoder::emit_extended(int scan) {
    emit(key_extended);
    emit(scan);
}

void key_decoder::emit_key(const pc_key_codes &k, int modifiers) {
    if ((modifiers & mod_alt) != 0)
        emit_extended(k.alt);
    else if ((modifiers & mod_ctrl) != 0)
        emit_extended(k.ctrl);
    else if ((modifiers & mod_shift) != 0)
        emit_extended(k.shift);
    else
        emit_extended(k.plain);
}

void key_decoder::take_char(wchar_t wc) {
    switch (state) {
    case seq_state::none:
        ground(wc);
        break;
    case seq_state::esc:
        after_esc(wc);
        break;
    case seq_state::esc_esc:
        after_esc_esc(wc);
        break;
    case seq_state::csi:
        in_csi(wc);
        break;
    case seq_state::csi_bracket:
        in_csi_bracket(wc);
        break;
    case seq_state::ss3:
        in_ss3(wc);
        break;
    }
}

// No sequence under way: a character is its code.
void key_decoder::ground(wchar_t wc) {
    if (wc == esc_char) {
        state = seq_state::esc;
    } else if (wc == 0) {
        emit_extended(scan_ctrl_2);
    } else if (wc == 0x7F || wc == 0x08) {
        emit(key_bs);  // the Backspace key, whichever code the terminal sends
    } else if (wc < 0x20) {
        emit(static_cast<int>(wc));  // Tab, Enter, Ctrl-A, Ctrl-S, ...
    } else {
        // A character the code page lacks still ends a number where it was
        // typed (40’30 must not become 4030): it arrives as a question mark.
        int code = cp437_of_char(wc);
        emit(code >= 0 ? code : unreadable_char);
    }
}

// After Esc: a sequence, or Alt and a key.
void key_decoder::after_esc(wchar_t wc) {
    state = seq_state::none;
    if (wc == '[') {
        start_sequence(seq_state::csi, false);
    } else if (wc == 'O') {
        start_sequence(seq_state::ss3, false);
    } else if (wc == esc_char) {
        state = seq_state::esc_esc;
    } else if (wc == ' ') {
        emit(key_space);
    } else if (wc == '\r') {
        emit_extended(scan_alt_enter);
    } else if (wc == 0x7F || wc == 0x08) {
        emit_extended(scan_alt_backspace);
    } else if (wc == '\t') {
        emit_extended(pc_shift_tab.alt);
    } else {
        int scan = alt_scan_of(wc);
        if (scan != 0) emit_extended(scan);  // any other Alt key has no code
    }
}

// Esc Esc: rxvt's Alt with a key that sends a sequence, or two Esc keys.
void key_decoder::after_esc_esc(wchar_t wc) {
    state = seq_state::none;
    if (wc == '[') {
        start_sequence(seq_state::csi, true);
    } else if (wc == 'O') {
        start_sequence(seq_state::ss3, true);
    } else {
        emit(key_esc);
        state = seq_state::esc;
        after_esc(wc);
    }
}

void key_decoder::start_sequence(seq_state s, bool with_alt) {
    state = s;
    alt_prefix = with_alt;
    param_len = 0;
    params_overflow = false;
    has_intermediate = false;
}

// ESC [: parameters, intermediates, then the final character. rxvt's "$"
// ends a sequence although it lies in the intermediate range.
void key_decoder::in_csi(wchar_t wc) {
    bool bare = param_len == 0 && !params_overflow && !has_intermediate;
    if (wc == '[' && bare) {
        state = seq_state::csi_bracket;  // the Linux console's F1 to F5
    } else if (wc >= 0x30 && wc <= 0x3F) {
        if (param_len < max_params)
            params[param_len++] = static_cast<char>(wc);
        else
            params_overflow = true;
    } else if (wc == '$' || (wc >= 0x40 && wc <= 0x7E)) {
        state = seq_state::none;
        finish_csi(wc);
    } else if (wc >= 0x20 && wc <= 0x2F) {
        has_intermediate = true;
    } else {
        break_off(wc);
    }
}

// ESC [ [ and one character: F1 to F5 on the Linux console.
void key_decoder::in_csi_bracket(wchar_t wc) {
    if (wc < 0x40 || wc > 0x7E) {
        break_off(wc);
        return;
    }
    state = seq_state::none;
    if (wc >= 'A' && wc <= 'E') emit_key(function_key(static_cast<int>(wc - 'A') + 1), 0);
}

// ESC O: an optional modifier parameter (older xterms), then the final.
void key_decoder::in_ss3(wchar_t wc) {
    if (wc >= 0x30 && wc <= 0x3F) {
        if (param_len < max_params)
            params[param_len++] = static_cast<char>(wc);
        else
            params_overflow = true;
    } else if (wc >= 0x40 && wc <= 0x7E) {
        state = seq_state::none;
        finish_ss3(wc);
    } else {
        break_off(wc);
    }
}

// A sequence broken off before its final character, by another character
// or by the wait running out. ESC [ and ESC O alone are Alt and that key
// (after Esc Esc, the Esc key and then Alt and that key); anything longer
// is swallowed.
void key_decoder::abandon() {
    bool bare = param_len == 0 && !params_overflow && !has_intermediate;
    bool alt_key = bare && (state == seq_state::csi || state == seq_state::ss3);
    if (alt_key && alt_prefix) emit(key_esc);
    if (alt_key) emit_extended(alt_scan_of(state == seq_state::csi ? '[' : 'O'));
    state = seq_state::none;
}

// A character that cannot go on with the sequence ends it, and is then
// taken afresh.
void key_decoder::break_off(wchar_t wc) {
    abandon();
    take_char(wc);
}

// Parameter index (from 0) of the text "n;m;...", or absent when it is not
// there or empty. Only digits and ";" reach here.
int key_decoder::parameter(int index, int absent) const {
    int field = 0;
    int value = 0;
    bool digits = false;
    for (int i = 0; i <= param_len; i++) {
        char c = i < param_len ? params[i] : ';';
        if (c == ';') {
            if (field == index) return digits ? value : absent;
            field++;
            value = 0;
            digits = false;
        } else {
            if (value < 10000) value = value * 10 + (c - '0');
            digits = true;
        }
    }
    return absent;
}

// The modifiers of a key sent as ESC [ 1 ; m A, or with the modifier alone
// (ESC [ m A, ESC O m A) as older terminals do.
int key_decoder::modifiers_of_parameters() const {
    int first = parameter(0, 1);
    return modifiers_of(parameter(1, first));
}

namespace {

// True when the parameter text holds only digits and ";": the private
// forms ("<", "=", ">", "?") and sub-parameters (":") belong to no key here.
bool plain_parameters(const char *params, int n) {
    for (int i = 0; i < n; i++)
        if (params[i] != ';' && (params[i] < '0' || params[i] > '9')) return false;
    return true;
}

}  // namespace

void key_decoder::finish_csi(wchar_t final_char) {
    if (params_overflow || has_intermediate || !plain_parameters(params, param_len)) return;
    int mods = alt_prefix ? mod_alt : 0;
    if (const pc_key_codes *k = cursor_key(final_char)) {
        emit_key(*k, mods | modifiers_of_parameters());
    } else if (const pc_key_codes *shifted = rxvt_cursor_key(final_char)) {
        emit_key(*shifted, mods | mod_shift);
    } else if (final_char >= 'P' && final_char <= 'S') {
        emit_key(function_key(static_cast<int>(final_char - 'P') + 1),
                 mods | modifiers_of_parameters());
    } else if (final_char == 'Z') {
        emit_key(pc_shift_tab, mods | modifiers_of_parameters());
    } else if (final_char == '~' || final_char == '$' || final_char == '^' || final_char == '@') {
        if (final_char == '~') mods |= modifiers_of(parameter(1, 1));
        if (final_char == '$') mods |= mod_shift;
        if (final_char == '^') mods |= mod_ctrl;
        if (final_char == '@') mods |= mod_ctrl | mod_shift;
        if (const pc_key_codes *numbered = numbered_key(parameter(0, 0), mods))
            emit_key(*numbered, mods);
    }
    // Any other sequence is complete and has no key: it is swallowed whole.
}

void key_decoder::finish_ss3(wchar_t final_char) {
    if (params_overflow || has_intermediate || !plain_parameters(params, param_len)) return;
    int mods = alt_prefix ? mod_alt : 0;
    if (const pc_key_codes *k = cursor_key(final_char)) {
        emit_key(*k, mods | modifiers_of_parameters());
    } else if (const pc_key_codes *ctrl = rxvt_cursor_key(final_char)) {
        emit_key(*ctrl, mods | mod_ctrl);
    } else if (final_char >= 'P' && final_char <= 'S') {
        emit_key(function_key(static_cast<int>(final_char - 'P') + 1),
                 mods | modifiers_of_parameters());
    } else if (final_char == 'M') {
        emit(key_enter);  // the keypad's Enter
    } else {
        int c = keypad_char(final_char);
        if (c >= 0) emit(c);
    }
}

}  // namespace tarvolin
