// The real program on a pseudo-terminal of its own, timed: a lone Esc at a
// help page must bring the sheet back at once, well within what a person
// notices, although the program first waits whether more bytes of a key's
// sequence follow it.
#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <string>

#include <poll.h>
#include <pty.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using clock_type = std::chrono::steady_clock;

// The program started on a new pseudo-terminal of 80 x 25.
struct program_on_pty {
    int master = -1;
    pid_t pid = -1;

    program_on_pty() {
        struct winsize size = {};
        size.ws_row = 25;
        size.ws_col = 80;
        pid = forkpty(&master, nullptr, nullptr, &size);
        if (pid == 0) {
            setenv("TERM", "xterm", 1);
            setenv("LANG", "C.UTF-8", 1);
            execl(TARVOLIN_BIN, TARVOLIN_BIN, static_cast<char *>(nullptr));
            _exit(127);
        }
    }

    ~program_on_pty() {
        if (pid > 0) {
            kill(pid, SIGKILL);
            waitpid(pid, nullptr, 0);
        }
        if (master >= 0) close(master);
    }

    // Reads what the program writes for at most timeout_ms; true once the
    // text read since the last call holds want (an empty want: any byte).
    bool read_until(const std::string &want, int timeout_ms) {
        const auto until = clock_type::now() + std::chrono::milliseconds(timeout_ms);
        for (;;) {
            if (!got.empty() && (want.empty() || got.find(want) != std::string::npos)) return true;
            const auto left =
                std::chrono::duration_cast<std::chrono::milliseconds>(until - clock_type::now());
            if (left.count() <= 0) return false;
            struct pollfd in = {master, POLLIN, 0};
            if (poll(&in, 1, static_cast<int>(left.count())) <= 0) continue;
            char buf[4096];
            const ssize_t n = read(master, buf, sizeof buf);
            if (n <= 0) return false;
            got.append(buf, static_cast<std::size_t>(n));
        }
    }

    // Forgets what was read, after the program has been quiet for quiet_ms.
    void settle(int quiet_ms) {
        for (;;) {
            got.clear();
            if (!read_until("", quiet_ms)) break;
        }
        got.clear();
    }

    void send(const std::string &bytes) {
        ASSERT_EQ(write(master, bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
    }

    std::string got;
};

TEST(esc_key_on_a_terminal, a_lone_esc_leaves_the_help_pages_within_200_ms) {
    program_on_pty p;
    ASSERT_GT(p.pid, 0);
    ASSERT_TRUE(p.read_until("DISTANCE AND BEARING USING FCC", 5000)) << p.got;
    p.send("H\r");
    ASSERT_TRUE(p.read_until("DISTANCE AND BEARING USING THE FCC WAY", 5000)) << p.got;
    p.settle(150);

    const auto sent = clock_type::now();
    p.send("\x1b");
    ASSERT_TRUE(p.read_until("", 5000));
    const auto answered =
        std::chrono::duration_cast<std::chrono::milliseconds>(clock_type::now() - sent);
    EXPECT_LT(answered.count(), 200) << "the sheet came back after " << answered.count() << " ms";
    ASSERT_TRUE(p.read_until("TARVOLIN", 2000))
        << "what came after Esc is not the sheet: " << p.got;

    // The run goes on and ends by the quit command, with status 0.
    p.send("q\r");
    int status = 0;
    ASSERT_EQ(waitpid(p.pid, &status, 0), p.pid);
    p.pid = -1;
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
}

}  // namespace
