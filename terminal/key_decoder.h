// The bytes a terminal sends for its keys, turned into the codes the PC
// delivers: one code, or 0 and a scan code for an extended key.
//
// Characters are put together from bytes by the locale's encoding. The
// escape sequences of today's terminals (xterm, VT220, rxvt, the Linux
// console: cursor and page keys, Ins, Del, F1 to F12, with or without
// Shift, Ctrl and Alt) are known here whatever the terminal description
// says; any other complete sequence is one key without a code. Esc and a
// character is Alt and that key. An Esc that no byte follows within the
// wait is the Esc key itself.
//
// The decoder reads nothing itself: its owner feeds it the bytes, and
// tells it when the wait for the next byte has run out.
#ifndef TARVOLIN_KEY_DECODER_H
#define TARVOLIN_KEY_DECODER_H

#include <cwchar>

#include "keys.h"

namespace tarvolin {

// How long an unfinished sequence or character waits for its next byte:
// a terminal sends a key's bytes together, a person does not type that fast.
constexpr int key_sequence_wait_ms = 30;

class key_decoder {
public:
    // One byte as the terminal sent it.
    void take(unsigned char b);

    // The wait for the next byte ran out: what is held is taken as it is.
    void time_out();

    // True while a sequence or a character is unfinished, so that the next
    // byte is waited for key_sequence_wait_ms only.
    bool unfinished() const;

    bool has_code() const { return out_count > 0; }
    int next_code();    // the oldest code not yet taken; call only when has_code()
    void drop_codes();  // forgets the codes not yet taken

private:
    enum class seq_state { none, esc, esc_esc, csi, csi_bracket, ss3 };

    // The longest parameter text kept; a longer sequence is still read to
    // its end, and is then an unknown one.
    static constexpr int max_params = 16;
    static constexpr int max_codes = 8;

    void take_char(wchar_t wc);
    void ground(wchar_t wc);
    void after_esc(wchar_t wc);
    void after_esc_esc(wchar_t wc);
    void in_csi(wchar_t wc);
    void in_csi_bracket(wchar_t wc);
    void in_ss3(wchar_t wc);
    void start_sequence(seq_state s, bool with_alt);
    void abandon();
    void break_off(wchar_t wc);
    void finish_csi(wchar_t final_char);
    void finish_ss3(wchar_t final_char);
    void emit(int code);
    void emit_extended(int scan);
    void emit_key(const pc_key_codes &k, int modifiers);
    int parameter(int index, int absent) const;
    int modifiers_of_parameters() const;

    std::mbstate_t mb_state = {};
    bool mb_pending = false;
    seq_state state = seq_state::none;
    bool alt_prefix = false;  // Esc Esc [ ...: rxvt's Alt with a sequence key
    char params[max_params] = {};
    int param_len = 0;
    bool params_overflow = false;
    bool has_intermediate = false;
    int codes[max_codes] = {};
    int out_head = 0, out_count = 0;
};

}  // namespace tarvolin

#endif
