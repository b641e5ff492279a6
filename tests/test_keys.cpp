// The key decoder: the bytes terminals send for their keys, and the codes
// the PC delivers for the same keys (0 and a scan code for an extended key).
#include <gtest/gtest.h>

#include <clocale>
#include <string>
#include <vector>

#include "key_decoder.h"

using namespace tarvolin;

namespace {

// The codes of the bytes fed one at a time, the wait for a further byte
// then run out.
std::vector<int> decode(const std::string &bytes) {
    key_decoder d;
    std::vector<int> codes;
    for (char c : bytes) {
        d.take(static_cast<unsigned char>(c));
        while (d.has_code()) codes.push_back(d.next_code());
    }
    if (d.unfinished()) d.time_out();
    while (d.has_code()) codes.push_back(d.next_code());
    return codes;
}

// Characters beyond ASCII come in the locale's encoding; these tests type
// them in UTF-8.
struct keys_test : ::testing::Test {
    std::string saved;
    void SetUp() override {
        saved = std::setlocale(LC_CTYPE, nullptr);
        ASSERT_NE(std::setlocale(LC_CTYPE, "C.UTF-8"), nullptr);
    }
    void TearDown() override { std::setlocale(LC_CTYPE, saved.c_str()); }
};

struct key_case {
    std::string bytes;
    std::vector<int> codes;
    const char *what;
};

TEST_F(keys_test, bytes_terminals_send_and_the_pc_codes) {
    // clang-format off
    const key_case cases[] = {
        // Control codes are keys of their own.
        {"\t", {9}, "Tab"},
        {"\x01", {1}, "Ctrl-A"},
        {"\x13\x11", {19, 17}, "Ctrl-S, Ctrl-Q"},
        {"\r", {13}, "Enter"},
        {"\x7f", {8}, "Backspace sending 127"},
        {"\x08", {8}, "Backspace sending 8"},
        {std::string(1, '\0'), {0, 0x03}, "Ctrl-@ is the PC's Ctrl-2"},
        // Characters.
        {"\xe2\x8c\x82", {127}, "the house character"},
        {"\xc3\xa9", {0x82}, "e acute, code page 437's 82h"},
        {"\xe2\x82\xac" "a", {'?', 'a'}, "a character the code page lacks is a question mark"},
        {"40\xe2\x80\x99" "30", {'4', '0', '?', '3', '0'}, "so 40'30 does not become 4030"},
        {"\xff" "a", {'?', 'a'}, "a byte that forms no character is a question mark"},
        {"\xc3" "a", {'?', 'a'}, "a character broken off by another"},
        // Alt: Esc and the key.
        {"\x1bq", {0, 0x10}, "Alt+q"},
        {"\x1bQ", {0, 0x10}, "Alt+Shift+q as Alt+q"},
        {"\x1bp", {0, 0x19}, "Alt+p"},
        {"\x1b" "a", {0, 0x1E}, "Alt+a"},
        {"\x1bl", {0, 0x26}, "Alt+l"},
        {"\x1bz", {0, 0x2C}, "Alt+z"},
        {"\x1bm", {0, 0x32}, "Alt+m"},
        {"\x1b" "1", {0, 0x78}, "Alt+1"},
        {"\x1b" "0", {0, 0x81}, "Alt+0"},
        {"\x1b-", {0, 0x82}, "Alt+-"},
        {"\x1b=", {0, 0x83}, "Alt+="},
        {"\x1b\r", {0, 0x1C}, "Alt+Enter"},
        {"\x1b\x7f", {0, 0x0E}, "Alt+Backspace"},
        {"\x1b[", {0, 0x1A}, "Alt+[ : ESC [ and nothing after it"},
        {"\x1bO", {0, 0x18}, "Alt+Shift+o : ESC O and nothing after it"},
        {"\x1b\x01", {}, "Alt+Ctrl-A has no code"},
        // Esc alone, twice, and before a sequence.
        {"\x1b", {27}, "a lone Esc"},
        {"\x1b\x1b", {27, 27}, "Esc twice"},
        {"\x1b\x1bq", {27, 0, 0x10}, "Esc, then Alt+q"},
        // Cursor and page keys: VT220 and xterm, both cursor modes, rxvt.
        {"\x1b[A", {0, 0x48}, "Up"},
        {"\x1bOA", {0, 0x48}, "Up in application mode"},
        {"\x1b[B", {0, 0x50}, "Down"},
        {"\x1b[D", {0, 0x4B}, "Left"},
        {"\x1b[C", {0, 0x4D}, "Right"},
        {"\x1b[H", {0, 0x47}, "Home, xterm"},
        {"\x1b[1~", {0, 0x47}, "Home, VT220"},
        {"\x1b[7~", {0, 0x47}, "Home, rxvt"},
        {"\x1b[F", {0, 0x4F}, "End, xterm"},
        {"\x1b[4~", {0, 0x4F}, "End, VT220"},
        {"\x1b[8~", {0, 0x4F}, "End, rxvt"},
        {"\x1b[2~", {0, 0x52}, "Ins"},
        {"\x1b[3~", {0, 0x53}, "Del"},
        {"\x1b[5~", {0, 0x49}, "PgUp"},
        {"\x1b[6~", {0, 0x51}, "PgDn, which vt100's description lacks"},
        // Modifiers.
        {"\x1b[1;5D", {0, 0x73}, "Ctrl-Left"},
        {"\x1b[1;5C", {0, 0x74}, "Ctrl-Right"},
        {"\x1bOd", {0, 0x73}, "Ctrl-Left, rxvt"},
        {"\x1b[1;5H", {0, 0x77}, "Ctrl-Home"},
        {"\x1b[1;5F", {0, 0x75}, "Ctrl-End"},
        {"\x1b[5;5~", {0, 0x84}, "Ctrl-PgUp"},
        {"\x1b[6;5~", {0, 0x76}, "Ctrl-PgDn"},
        {"\x1b[6^", {0, 0x76}, "Ctrl-PgDn, rxvt"},
        {"\x1b[2$40", {0, 0x52, '4', '0'}, "Shift-Ins, rxvt: the digits after it are keys"},
        {"\x1b[2^40", {0, 0x92, '4', '0'}, "Ctrl-Ins, rxvt: the digits after it are keys"},
        {"\x1b[3$x", {0, 0x53, 'x'}, "Shift-Del, rxvt"},
        {"\x1b[23$", {0, 0x87}, "Shift-F11, rxvt"},
        {"\x1b[23^", {0, 0x89}, "Ctrl-F11, rxvt"},
        {"\x1b[1;5A", {0, 0x8D}, "Ctrl-Up"},
        {"\x1b[1;5B", {0, 0x91}, "Ctrl-Down"},
        {"\x1b[1;2A", {0, 0x48}, "Shift-Up is Up"},
        {"\x1b[a", {0, 0x48}, "Shift-Up, rxvt"},
        {"\x1b[1;3A", {0, 0x98}, "Alt-Up"},
        {"\x1b[1;9A", {0, 0x98}, "Meta-Up as Alt-Up"},
        {"\x1b\x1b[A", {0, 0x98}, "Alt-Up, rxvt"},
        {"\x1b[1;7A", {0, 0x98}, "Ctrl-Alt-Up: the Alt code"},
        {"\x1b[1;6A", {0, 0x8D}, "Ctrl-Shift-Up: the Ctrl code"},
        {"\x1b[Z", {0, 0x0F}, "Shift-Tab"},
        // Function keys.
        {"\x1bOP", {0, 0x3B}, "F1, xterm"},
        {"\x1b[11~", {0, 0x3B}, "F1, VT220 and rxvt"},
        {"\x1b[[A", {0, 0x3B}, "F1, Linux console"},
        {"\x1b[[E", {0, 0x3F}, "F5, Linux console"},
        {"\x1bOS", {0, 0x3E}, "F4"},
        {"\x1b[15~", {0, 0x3F}, "F5"},
        {"\x1b[17~", {0, 0x40}, "F6"},
        {"\x1b[21~", {0, 0x44}, "F10"},
        {"\x1b[23~", {0, 0x85}, "F11"},
        {"\x1b[24~", {0, 0x86}, "F12"},
        {"\x1b[1;2P", {0, 0x54}, "Shift-F1"},
        {"\x1b[21;2~", {0, 0x5D}, "Shift-F10"},
        {"\x1b[34~", {0, 0x5D}, "Shift-F10, rxvt and the Linux console"},
        {"\x1b[25~", {0, 0x56}, "Shift-F3, rxvt and the Linux console"},
        {"\x1b[1;5P", {0, 0x5E}, "Ctrl-F1"},
        {"\x1b[21^", {0, 0x67}, "Ctrl-F10, rxvt"},
        {"\x1b[1;3P", {0, 0x68}, "Alt-F1"},
        {"\x1b[21;3~", {0, 0x71}, "Alt-F10"},
        {"\x1b[23;2~", {0, 0x87}, "Shift-F11"},
        {"\x1b[24;5~", {0, 0x8A}, "Ctrl-F12"},
        {"\x1b[24;3~", {0, 0x8C}, "Alt-F12"},
        // The keypad in application mode.
        {"\x1bOM", {13}, "keypad Enter"},
        {"\x1bOp\x1bOy\x1bOn", {'0', '9', '.'}, "keypad digits and point"},
        // Sequences without a key are swallowed whole.
        {"\x1b[99~x", {'x'}, "an unknown ESC [ 9 9 ~"},
        {"\x1b[?1;2cx", {'x'}, "a private sequence"},
        {"\x1b[1 qx", {'x'}, "a sequence with an intermediate"},
        {"\x1b[E", {}, "the keypad's middle key has no code"},
        {"\x1b[11111111111111111111111111111111~x", {'x'}, "over-long parameters"},
        {"\x1b[1;5", {}, "a sequence the wait broke off"},
        {"\x1b[1;\r", {13}, "a sequence broken off by Enter"},
        {"\x1b[1\x1b[A", {0, 0x48}, "a sequence broken off by the next one"},
    };
    // clang-format on
    for (const key_case &c : cases) EXPECT_EQ(decode(c.bytes), c.codes) << c.what;
}

TEST_F(keys_test, esc_waits_for_the_next_byte_and_then_is_the_esc_key) {
    key_decoder d;
    d.take(0x1B);
    EXPECT_TRUE(d.unfinished());
    EXPECT_FALSE(d.has_code());  // held until a byte comes or the wait runs out
    d.time_out();
    EXPECT_FALSE(d.unfinished());
    ASSERT_TRUE(d.has_code());
    EXPECT_EQ(d.next_code(), 27);
    d.take('q');  // after the wait: the key q, not Alt+q
    ASSERT_TRUE(d.has_code());
    EXPECT_EQ(d.next_code(), 'q');
    EXPECT_FALSE(d.has_code());

    // Half a character, then the wait runs out: a character that cannot be
    // read, and the next character stands on its own.
    d.take(0xE2);
    EXPECT_TRUE(d.unfinished());
    d.time_out();
    d.take('a');
    ASSERT_TRUE(d.has_code());
    EXPECT_EQ(d.next_code(), '?');
    ASSERT_TRUE(d.has_code());
    EXPECT_EQ(d.next_code(), 'a');
}

// In the C locale every byte above 127 forms no character: the degree sign
// that a UTF-8 terminal sends for 40°30 still ends the number at 40.
TEST(keys_in_the_c_locale, bytes_beyond_ascii_end_a_number) {
    const std::string saved = std::setlocale(LC_CTYPE, nullptr);
    ASSERT_NE(std::setlocale(LC_CTYPE, "C"), nullptr);
    const std::vector<int> codes = decode(
        "40\xc2\xb0"
        "30");
    std::setlocale(LC_CTYPE, saved.c_str());
    EXPECT_EQ(codes, (std::vector<int>{'4', '0', '?', '?', '3', '0'}));
}

}  // namespace
