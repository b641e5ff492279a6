// The real terminal: ncurses (wide-character build) on the controlling
// terminal. Standard output is never drawn on, so results can go there.
//
// The screen model holds code page 437 bytes; each is shown as its Unicode
// glyph, or as the nearest ASCII character where the locale cannot show the
// glyph. Keys come back as the PC delivers them: one byte, or 0 and then a
// scan code for the extended keys.

#include "terminal.h"
#include "write_all.h"

#include <cerrno>
#include <climits>
#include <clocale>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <cwchar>

#include <fcntl.h>
#include <termios.h>
#include <unistd.h>

#ifndef NCURSES_WIDECHAR
#define NCURSES_WIDECHAR 1
#endif
#include <curses.h>
#include <term.h>

// term.h defines a macro for every capability name; these ones clash with
// names of the screen model and the device.
#undef cursor_visible
#undef key_end
#undef lines
#undef columns
#undef bell

namespace {

// ---------------------------------------------------------------------------
// Code page 437

// The Unicode glyph of every code page 437 byte. The control range 01h-1Fh
// and 7Fh are the PC's picture characters; 00h shows as a blank.
// clang-format off
constexpr wchar_t cp437_glyph[256] = {
    // 00h-0Fh
    0x0020, 0x263A, 0x263B, 0x2665, 0x2666, 0x2663, 0x2660, 0x2022,
    0x25D8, 0x25CB, 0x25D9, 0x2642, 0x2640, 0x266A, 0x266B, 0x263C,
    // 10h-1Fh
    0x25BA, 0x25C4, 0x2195, 0x203C, 0x00B6, 0x00A7, 0x25AC, 0x21A8,
    0x2191, 0x2193, 0x2192, 0x2190, 0x221F, 0x2194, 0x25B2, 0x25BC,
    // 20h-7Fh: ASCII, and the house at 7Fh
    0x0020, 0x0021, 0x0022, 0x0023, 0x0024, 0x0025, 0x0026, 0x0027,
    0x0028, 0x0029, 0x002A, 0x002B, 0x002C, 0x002D, 0x002E, 0x002F,
    0x0030, 0x0031, 0x0032, 0x0033, 0x0034, 0x0035, 0x0036, 0x0037,
    0x0038, 0x0039, 0x003A, 0x003B, 0x003C, 0x003D, 0x003E, 0x003F,
    0x0040, 0x0041, 0x0042, 0x0043, 0x0044, 0x0045, 0x0046, 0x0047,
    0x0048, 0x0049, 0x004A, 0x004B, 0x004C, 0x004D, 0x004E, 0x004F,
    0x0050, 0x0051, 0x0052, 0x0053, 0x0054, 0x0055, 0x0056, 0x0057,
    0x0058, 0x0059, 0x005A, 0x005B, 0x005C, 0x005D, 0x005E, 0x005F,
    0x0060, 0x0061, 0x0062, 0x0063, 0x0064, 0x0065, 0x0066, 0x0067,
    0x0068, 0x0069, 0x006A, 0x006B, 0x006C, 0x006D, 0x006E, 0x006F,
    0x0070, 0x0071, 0x0072, 0x0073, 0x0074, 0x0075, 0x0076, 0x0077,
    0x0078, 0x0079, 0x007A, 0x007B, 0x007C, 0x007D, 0x007E, 0x2302,
    // 80h-8Fh
    0x00C7, 0x00FC, 0x00E9, 0x00E2, 0x00E4, 0x00E0, 0x00E5, 0x00E7,
    0x00EA, 0x00EB, 0x00E8, 0x00EF, 0x00EE, 0x00EC, 0x00C4, 0x00C5,
    // 90h-9Fh
    0x00C9, 0x00E6, 0x00C6, 0x00F4, 0x00F6, 0x00F2, 0x00FB, 0x00F9,
    0x00FF, 0x00D6, 0x00DC, 0x00A2, 0x00A3, 0x00A5, 0x20A7, 0x0192,
    // A0h-AFh
    0x00E1, 0x00ED, 0x00F3, 0x00FA, 0x00F1, 0x00D1, 0x00AA, 0x00BA,
    0x00BF, 0x2310, 0x00AC, 0x00BD, 0x00BC, 0x00A1, 0x00AB, 0x00BB,
    // B0h-BFh
    0x2591, 0x2592, 0x2593, 0x2502, 0x2524, 0x2561, 0x2562, 0x2556,
    0x2555, 0x2563, 0x2551, 0x2557, 0x255D, 0x255C, 0x255B, 0x2510,
    // C0h-CFh
    0x2514, 0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x255E, 0x255F,
    0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550, 0x256C, 0x2567,
    // D0h-DFh
    0x2568, 0x2564, 0x2565, 0x2559, 0x2558, 0x2552, 0x2553, 0x256B,
    0x256A, 0x2518, 0x250C, 0x2588, 0x2584, 0x258C, 0x2590, 0x2580,
    // E0h-EFh
    0x03B1, 0x00DF, 0x0393, 0x03C0, 0x03A3, 0x03C3, 0x00B5, 0x03C4,
    0x03A6, 0x0398, 0x03A9, 0x03B4, 0x221E, 0x03C6, 0x03B5, 0x2229,
    // F0h-FFh
    0x2261, 0x00B1, 0x2265, 0x2264, 0x2320, 0x2321, 0x00F7, 0x2248,
    0x00B0, 0x2219, 0x00B7, 0x221A, 0x207F, 0x00B2, 0x25A0, 0x00A0};
// clang-format on

// The nearest ASCII character of every byte, for a locale that cannot show
// the glyph (LANG=C): arrows as ^ v < >, lines as - = | and corners as +.
constexpr char cp437_ascii[] =
    // 00h-1Fh
    " oo*****#o#mfdd*><|!PS-|^v><L-^v"
    // 20h-7Fh
    " !\"#$%&'()*+,-./0123456789:;<=>?"
    "@ABCDEFGHIJKLMNOPQRSTUVWXYZ[\\]^_"
    "`abcdefghijklmnopqrstuvwxyz{|}~~"
    // 80h-9Fh
    "CueaaaaceeeiiiAAEaAooouuyOUcLYPf"
    // A0h-BFh
    "aiounNao?--%%!<>.:#|++++++|+++++"
    // C0h-DFh
    "++++-++++++++=+++++++++++++#####"
    // E0h-FFh
    "aBGpSsutFOOd8fen=+><()/~o..vn2# ";
static_assert(sizeof cp437_ascii == 257, "one ASCII stand-in for each byte");

// ---------------------------------------------------------------------------
// Signals and the terminal's own modes, kept where a handler can reach them

// The signals that end the run; each gives the terminal back first.
constexpr int ending_signals[] = {SIGINT, SIGTERM, SIGHUP, SIGQUIT};
constexpr int ending_signal_count = 4;

struct sigaction old_ending_actions[ending_signal_count];
bool ending_installed[ending_signal_count];

// ncurses installs its own handlers for these two; they are put back as
// they were when the terminal is closed.
struct sigaction old_tstp_action, old_winch_action;

volatile sig_atomic_t tty_fd = -1;
struct termios saved_modes;
volatile sig_atomic_t modes_saved = 0;

// What leaves the full-screen mode: attributes off, keypad off, cursor
// shown, alternate screen left. Copied once the terminal type is known.
char leave_strings[256];
volatile sig_atomic_t leave_length = 0;

void (*volatile signal_hook)(int) = nullptr;

// Only async-signal-safe calls in here.
void on_ending_signal(int sig) {
    int saved_errno = errno;
    int fd = tty_fd;
    if (fd >= 0) {
        if (modes_saved) tcsetattr(fd, TCSANOW, &saved_modes);
        write_all(fd, leave_strings, static_cast<size_t>(leave_length));
    }
    void (*hook)(int) = signal_hook;
    if (hook != nullptr) hook(sig);

    struct sigaction dfl;
    std::memset(&dfl, 0, sizeof dfl);
    dfl.sa_handler = SIG_DFL;
    sigemptyset(&dfl.sa_mask);
    sigaction(sig, &dfl, nullptr);
    sigset_t only;
    sigemptyset(&only);
    sigaddset(&only, sig);
    sigprocmask(SIG_UNBLOCK, &only, nullptr);
    raise(sig);
    errno = saved_errno;
}

// Installs the handlers before ncurses starts, so that it keeps its own
// (whose SIGINT handler ends with status 1) out. A signal ignored when the
// program started stays ignored.
void install_ending_handlers() {
    struct sigaction act;
    std::memset(&act, 0, sizeof act);
    act.sa_handler = on_ending_signal;
    sigemptyset(&act.sa_mask);
    for (int sig : ending_signals) sigaddset(&act.sa_mask, sig);
    for (int i = 0; i < ending_signal_count; i++) {
        sigaction(ending_signals[i], nullptr, &old_ending_actions[i]);
        ending_installed[i] = old_ending_actions[i].sa_handler != SIG_IGN;
        if (ending_installed[i]) sigaction(ending_signals[i], &act, nullptr);
    }
}

void restore_ending_handlers() {
    for (int i = 0; i < ending_signal_count; i++) {
        if (ending_installed[i]) sigaction(ending_signals[i], &old_ending_actions[i], nullptr);
        ending_installed[i] = false;
    }
}

// tigetstr answers a null pointer for a capability the terminal lacks and
// (char *)-1 for a name that is no string capability.
bool capability_present(const char *value) {
    return value != nullptr && reinterpret_cast<std::intptr_t>(value) != -1;
}

void append_capability(const char *name) {
    const char *value = tigetstr(name);
    if (!capability_present(value)) return;
    size_t have = static_cast<size_t>(leave_length);
    size_t n = std::strlen(value);
    if (have + n > sizeof leave_strings) return;
    std::memcpy(leave_strings + have, value, n);
    leave_length = static_cast<sig_atomic_t>(have + n);
}

void copy_leave_strings() {
    leave_length = 0;
    append_capability("sgr0");
    append_capability("rmkx");
    append_capability("cnorm");
    append_capability("rmcup");
}

// ---------------------------------------------------------------------------
// Opening

SCREEN *term_screen = nullptr;
FILE *term_in = nullptr;
FILE *term_out = nullptr;
bool is_open = false;

// The controlling terminal, or standard input's terminal when the process
// has none.
int open_terminal_fd() {
    int fd = open("/dev/tty", O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (fd >= 0) return fd;
    const char *name = ttyname(0);
    if (name != nullptr) fd = open(name, O_RDWR | O_NOCTTY | O_CLOEXEC);
    return fd;
}

// Looks the terminal type up without ncurses printing or exiting on its own;
// the message for a failure is written into why.
bool terminal_type_usable(int fd, char *why, size_t why_size) {
    const char *type = std::getenv("TERM");
    if (type == nullptr || type[0] == '\0') {
        std::snprintf(why, why_size, "TERM is not set");
        return false;
    }
    int err = 0;
    if (setupterm(nullptr, fd, &err) != OK) {
        if (err == -1)
            std::snprintf(why, why_size, "no terminal description database found");
        else
            std::snprintf(why, why_size, "unknown terminal type \"%.60s\"", type);
        return false;
    }
    bool can_move = capability_present(tigetstr("cup"));
    del_curterm(cur_term);
    if (!can_move) {
        std::snprintf(why, why_size, "terminal type \"%.60s\" cannot move the cursor", type);
        return false;
    }
    return true;
}

// ---------------------------------------------------------------------------
// The device

class terminal_device final : public device {
public:
    void start();
    void present(const screen &s) override;
    int read_key() override;
    bool key_waiting() override;
    void bell() override;
    void pause(int ms) override;
    calendar_date today() override;
    int end_status() const override;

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

terminal_device the_terminal;

// The code page 437 byte a typed character stands for, or -1.
int cp437_of_char(wchar_t wc) {
    if (wc >= 0x20 && wc < 0x7F) return static_cast<int>(wc);
    for (int b = 0x80; b < 0x100; b++)
        if (cp437_glyph[b] == wc) return b;
    return -1;
}

// The PC's scan code of an extended key, or 0 when the key has none.
int scan_code_of(int key) {
    switch (key) {
    case KEY_UP:
        return 0x48;
    case KEY_DOWN:
        return 0x50;
    case KEY_LEFT:
        return 0x4B;
    case KEY_RIGHT:
        return 0x4D;
    case KEY_PPAGE:
        return 0x49;
    case KEY_NPAGE:
        return 0x51;
    case KEY_HOME:
        return 0x47;
    case KEY_END:
        return 0x4F;
    case KEY_IC:
        return 0x52;
    case KEY_DC:
        return 0x53;
    default:
        break;
    }
    for (int n = 1; n <= 10; n++)
        if (key == KEY_F(n)) return 0x3B + n - 1;
    return 0;
}

// A glyph is used where the locale can write it and it takes one column;
// otherwise the nearest ASCII character stands in.
void terminal_device::build_glyphs() {
    for (int b = 0; b < 256; b++) {
        wchar_t g = cp437_glyph[b];
        char bytes[MB_LEN_MAX];
        std::mbstate_t state;
        std::memset(&state, 0, sizeof state);
        bool usable = g < 0x80 || (std::wcrtomb(bytes, g, &state) != static_cast<size_t>(-1) &&
                                   wcwidth(g) == 1);
        glyph[b] = usable ? g : static_cast<wchar_t>(cp437_ascii[b]);
    }
}

void terminal_device::start() {
    build_glyphs();
    cbreak();  // not raw: Ctrl-C, Ctrl-\ and Ctrl-Z stay signals
    noecho();
    nonl();  // Enter gives 13, Ctrl-J 10
    keypad(stdscr, TRUE);
    typeahead(-1);  // a pending key never postpones showing the screen
    set_escdelay(25);
    // The keypad's Enter in application mode; some terminal descriptions
    // (tmux's among them) leave it out.
    if (key_defined("\033OM") == 0) define_key("\033OM", KEY_ENTER);
    nodelay(stdscr, FALSE);
    small = window_too_small();
    if (small) show_notice();
}

bool terminal_device::window_too_small() const { return LINES < scr_rows || COLS < scr_cols; }

void terminal_device::show_notice() {
    erase();
    char line[64];
    std::snprintf(line, sizeof line, "Window too small (%d x %d).", COLS, LINES);
    mvaddnstr(0, 0, line, COLS);
    if (LINES > 1) mvaddnstr(1, 0, "Please make it at least 80 x 25.", COLS);
    curs_set(0);
    drawn_cursor = 0;
    drawn_valid = false;
    refresh();
}

// The start-up attribute 07h is the terminal's own colours; others are
// approximated: a background brighter than the text as reverse video, the
// intensity bit as bold, text in its background colour as a blank.
void terminal_device::draw_cell(int row, int col, unsigned char ch, unsigned char attr) {
    int fg = attr & 0x0F;
    int bg = (attr >> 4) & 0x07;
    attr_t a = A_NORMAL;
    if (attr != attr_normal) {
        if (bg > (fg & 0x07)) a |= A_REVERSE;
        if ((fg & 0x08) != 0) a |= A_BOLD;
        if (fg == bg) ch = ' ';
    }
    wchar_t text[2] = {glyph[ch], L'\0'};
    cchar_t cell;
    setcchar(&cell, text, a, 0, nullptr);
    mvadd_wch(row, col, &cell);
}

void terminal_device::draw_model() {
    for (int r = 0; r < scr_rows; r++) {
        for (int c = 0; c < scr_cols; c++) {
            unsigned char ch = last.cell[r][c][0];
            unsigned char attr = last.cell[r][c][1];
            if (drawn_valid && drawn[r][c][0] == ch && drawn[r][c][1] == attr) continue;
            draw_cell(r, c, ch, attr);
            drawn[r][c][0] = ch;
            drawn[r][c][1] = attr;
        }
    }
    drawn_valid = true;
    int x = last.cx < 1 ? 1 : (last.cx > scr_cols ? scr_cols : last.cx);
    int y = last.cy < 1 ? 1 : (last.cy > scr_rows ? scr_rows : last.cy);
    move(y - 1, x - 1);
    int want = cursor_visible(last) ? 1 : 0;
    if (want != drawn_cursor) {
        curs_set(want);
        drawn_cursor = want;
    }
    refresh();
}

void terminal_device::present(const screen &s) {
    last = s;
    have_last = true;
    if (small) return;  // the notice stays up; the screen comes back later
    draw_model();
}

// The terminal may have changed or cleared what it shows: paint it anew.
void terminal_device::redraw_after_resize() {
    small = window_too_small();
    clearok(curscr, TRUE);
    if (small) {
        show_notice();
        return;
    }
    erase();
    drawn_valid = false;
    drawn_cursor = -1;
    if (have_last) {
        draw_model();
    } else {
        refresh();
    }
}

void terminal_device::push_key(int code) {
    queue[(queue_head + queue_count) % 4] = code;
    queue_count++;
}

// Turns a typed character into the PC's code. Keys typed while the window
// is too small are dropped; so is every character the PC has no code for.
void terminal_device::take_char(wchar_t wc) {
    if (small) return;
    if (wc == 0x7F || wc == 0x08) {
        push_key(8);  // the Backspace key, whichever code the terminal sends
    } else if (wc > 0 && wc < 0x20) {
        push_key(static_cast<int>(wc));  // Enter 13, Ctrl-J 10, Tab 9, Esc 27, ...
    } else {
        int code = cp437_of_char(wc);
        if (code >= 0) push_key(code);
    }
}

// Characters are put together from bytes here rather than by ncurses, whose
// own decoding swallows the keys after a byte that forms no character. Such
// a byte is dropped at once, and a byte that breaks off an unfinished
// character starts a new one.
void terminal_device::take_byte(unsigned char b) {
    char c = static_cast<char>(b);
    wchar_t wc = 0;
    size_t n = std::mbrtowc(&wc, &c, 1, &decode_state);
    if (n == static_cast<size_t>(-2)) {
        decode_pending = true;
        return;
    }
    if (n == static_cast<size_t>(-1)) {
        std::memset(&decode_state, 0, sizeof decode_state);
        bool was_pending = decode_pending;
        decode_pending = false;
        if (was_pending) take_byte(b);
        return;
    }
    decode_pending = false;
    if (n != 0) take_char(wc);
}

// An extended key from ncurses' keypad decoding.
void terminal_device::take_key_code(int key) {
    if (decode_pending) {
        std::memset(&decode_state, 0, sizeof decode_state);
        decode_pending = false;
    }
    if (key == KEY_RESIZE) {
        redraw_after_resize();
        return;
    }
    if (small) return;
    int scan = scan_code_of(key);
    if (scan != 0) {
        push_key(0);
        push_key(scan);
    } else if (key == KEY_BACKSPACE) {
        push_key(8);
    } else if (key == KEY_ENTER) {
        push_key(13);
    }
    // Any other key (F11 and up, shifted keys, the mouse) has no code here.
}

void terminal_device::take_input(int got) {
    if (got >= 0 && got <= 0xFF) {
        take_byte(static_cast<unsigned char>(got));
    } else {
        take_key_code(got);
    }
}

int terminal_device::read_key() {
    for (;;) {
        if (queue_count > 0) {
            int code = queue[queue_head];
            queue_head = (queue_head + 1) % 4;
            queue_count--;
            return code;
        }
        if (ended) return key_end;
        errno = 0;
        int got = getch();
        if (got == ERR) {
            // A signal broke the wait: wait again. Anything else is the end
            // of the input (hang-up).
            if (errno == EINTR) continue;
            ended = true;
            continue;
        }
        take_input(got);
    }
}

bool terminal_device::key_waiting() {
    if (queue_count > 0 || ended) return true;
    nodelay(stdscr, TRUE);
    for (;;) {
        int got = getch();
        if (got == ERR) break;  // nothing waiting (an end shows at the next read)
        take_input(got);
        if (queue_count > 0) break;
    }
    nodelay(stdscr, FALSE);
    return queue_count > 0;
}

void terminal_device::bell() { beep(); }

// A timed sleep; keys typed meanwhile wait in the terminal's input queue.
void terminal_device::pause(int ms) {
    if (ms <= 0) return;
    struct timespec until;
    clock_gettime(CLOCK_MONOTONIC, &until);
    until.tv_sec += ms / 1000;
    until.tv_nsec += static_cast<long>(ms % 1000) * 1000000L;
    if (until.tv_nsec >= 1000000000L) {
        until.tv_sec += 1;
        until.tv_nsec -= 1000000000L;
    }
    while (clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &until, nullptr) == EINTR) {}
}

calendar_date terminal_device::today() {
    time_t now = time(nullptr);
    struct tm local;
    localtime_r(&now, &local);
    return calendar_date{local.tm_year + 1900, local.tm_mon + 1, local.tm_mday};
}

// The keys end only when the terminal went away: as a hang-up does.
int terminal_device::end_status() const { return 128 + SIGHUP; }

void fail_open(const char *why) { std::fprintf(stderr, "tarvolin: %s\n", why); }

}  // namespace

device *terminal_open() {
    if (is_open) return &the_terminal;
    if (!isatty(0)) {
        fail_open("standard input is not a terminal");
        return nullptr;
    }
    std::setlocale(LC_CTYPE, "");

    int fd = open_terminal_fd();
    if (fd < 0) {
        fail_open("cannot open the terminal");
        return nullptr;
    }
    char why[160];
    if (!terminal_type_usable(fd, why, sizeof why)) {
        close(fd);
        fail_open(why);
        return nullptr;
    }
    int out_fd = dup(fd);
    term_in = fdopen(fd, "r");
    term_out = out_fd >= 0 ? fdopen(out_fd, "w") : nullptr;
    if (term_in == nullptr || term_out == nullptr) {
        if (term_in != nullptr)
            fclose(term_in);
        else
            close(fd);
        if (term_out != nullptr)
            fclose(term_out);
        else if (out_fd >= 0)
            close(out_fd);
        term_in = term_out = nullptr;
        fail_open("cannot open the terminal");
        return nullptr;
    }

    modes_saved = tcgetattr(fd, &saved_modes) == 0 ? 1 : 0;
    tty_fd = out_fd;
    install_ending_handlers();
    sigaction(SIGTSTP, nullptr, &old_tstp_action);
    sigaction(SIGWINCH, nullptr, &old_winch_action);

    term_screen = newterm(nullptr, term_out, term_in);
    if (term_screen == nullptr) {
        restore_ending_handlers();
        tty_fd = -1;
        modes_saved = 0;
        fclose(term_in);
        fclose(term_out);
        term_in = term_out = nullptr;
        fail_open("cannot start the full-screen mode");
        return nullptr;
    }
    set_term(term_screen);
    copy_leave_strings();
    is_open = true;
    the_terminal.start();
    return &the_terminal;
}

void terminal_close() {
    if (!is_open) return;
    is_open = false;
    endwin();
    restore_ending_handlers();
    sigaction(SIGTSTP, &old_tstp_action, nullptr);
    sigaction(SIGWINCH, &old_winch_action, nullptr);
    leave_length = 0;
    tty_fd = -1;
}

void terminal_set_signal_hook(void (*hook)(int sig)) { signal_hook = hook; }
