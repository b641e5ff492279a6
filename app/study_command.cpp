// The spacing study's forms on the command line: the options read, the
// station file read whole, the job run and its result written.
#include "study_command.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

#include "exit_status.h"
#include "geo.h"
#include "messages.h"
#include "report.h"
#include "station.h"
#include "study.h"
#include "write_all.h"

namespace tarvolin {

namespace {

// The largest --buffer and --jobs taken.
constexpr long buffer_max_km = 99999;
constexpr long jobs_max = 1024;

// The most --exclude options.
constexpr int excludes_max = 256;

enum class form { study, channels, audit };

// The pointers are the caller's argument words, not copies, so those words must outlive the run. A
// null pointer means the option was not given; read_options relies on this to catch repeats and
// missing options, so the struct must start zeroed.
struct study_options {
    form kind;
    const char *site;
    const char *channel;
    const char *klass;
    const char *buffer;
    const char *jobs;
    const char *file;
    bool csv;
    int exclude_count;
    const char *excludes[excludes_max];
};

bool is(const char *arg, const char *word) { return std::strcmp(arg, word) == 0; }

void put_error(int fd, const std::string &text) { write_all(fd, text.data(), text.size()); }

// "tarvolin: OPTION: VALUE: what is wrong", exit 1.
int bad_value(int err_fd, const char *option, const char *value, const char *what) {
    put_error(err_fd, std::string("tarvolin: ") + option + ": " + value + ": " + what + "\n");
    return status_failed;
}

// A whole number 0 to most written as digits; false otherwise.
bool read_whole(const char *text, long most, long &value) {
    // Without this test an empty word would pass the loop untouched and count as 0.
    if (text[0] == '\0') return false;
    value = 0;
    for (const char *p = text; *p != '\0'; ++p) {
        if (*p < '0' || *p > '9') return false;
        value = 10 * value + (*p - '0');
        // Testing after each digit also keeps the sum from overflowing: with most at 99999, value
        // can reach 999999 at the largest before it is refused. On a refusal value holds the
        // digits read so far, so callers must not use it.
        if (value > most) return false;
    }
    return true;
}

// Reads the options after the form's word. Returns 0, or the status of
// the usage error reported.
int read_options(int count, char **args, study_options &o,
                 int (*usage_error)(const char *what, const char *arg)) {
    // args[0] is the form's own word. For a form with a SITE, args[1] is taken as the SITE
    // whatever it looks like, even with a leading minus, and the options start at 2.
    int i = 1;
    if (o.kind != form::audit) {
        if (count < 2) return usage_error("SITE wanted after", args[0]);
        o.site = args[1];
        i = 2;
    }
    for (; i < count; ++i) {
        const char *arg = args[i];
        // Points at the slot the option fills. An option that does not belong to this form leaves
        // it null and falls through to the unknown option error, as --jobs does with --study.
        const char **value = nullptr;
        if (is(arg, "--channel") && o.kind == form::study) value = &o.channel;
        if (is(arg, "--class") && o.kind != form::audit) value = &o.klass;
        if (is(arg, "--buffer")) value = &o.buffer;
        if (is(arg, "--jobs") && o.kind == form::audit) value = &o.jobs;
        if (value != nullptr) {
            if (i + 1 >= count) return usage_error("a value wanted after", arg);
            if (*value != nullptr) return usage_error("given twice", arg);
            *value = args[++i];
        } else if (is(arg, "--exclude") && o.kind != form::audit) {
            if (i + 1 >= count) return usage_error("a value wanted after", arg);
            // Keeps the write below inside the array: the 257th --exclude is refused.
            if (o.exclude_count == excludes_max) return usage_error("too many", arg);
            o.excludes[o.exclude_count++] = args[++i];
        } else if (is(arg, "--csv")) {
            o.csv = true;
        } else if (arg[0] == '-' && arg[1] != '\0') {
            // A lone "-" does not come here; it is taken as the FILE and later read as standard
            // input.
            return usage_error("unknown option", arg);
        } else {
            if (o.file != nullptr) return usage_error("one station FILE at most", arg);
            o.file = arg;
        }
    }
    // Checked only after the loop, since the options may come in any order.
    if (o.kind == form::study && o.channel == nullptr)
        return usage_error("--channel wanted for", args[0]);
    if (o.kind != form::audit && o.klass == nullptr)
        return usage_error("--class wanted for", args[0]);
    return 0;
}

// The SITE entry, read as the sheet reads it; false with its error on
// err_fd.
bool read_site(const char *text, double &lat, double &lon, int err_fd) {
    if (std::strlen(text) > static_cast<std::size_t>(entry_max)) {
        put_error(err_fd, std::string(msg_too_long) + "\n");
        return false;
    }
    const int code = conv_entry(text, lat, lon);
    if (code == err_none) return true;
    // The table's messages may end in blanks, which are cut before the line is written.
    std::string message = std::string(msg_data_error) + err_msg[code];
    while (!message.empty() && message.back() == ' ') message.pop_back();
    put_error(err_fd, message + "\n");
    return false;
}

// The channel of --channel: 201 to 300, or a frequency with its point.
int channel_value(const char *text) {
    const field_text f{text, std::strlen(text)};
    // The point alone decides: "99.9" is read as a frequency, while "99" is read as a channel
    // number.
    return std::strchr(text, '.') != nullptr ? read_frequency(f) : read_channel(f);
}

// The whole file, or standard input; false with one line on err_fd.
bool read_whole_file(const char *path, std::string &data, int err_fd) {
    const bool from_stdin = path == nullptr || is(path, "-");
    const char *name = from_stdin ? "standard input" : path;
    const int fd = from_stdin ? STDIN_FILENO : open(path, O_RDONLY | O_CLOEXEC);
    // A failed open sets error at once, so the loop is skipped and the one message below serves
    // both open and read failures. Keeping errno here also shields it from the close that comes
    // before the message.
    int error = fd < 0 ? errno : 0;
    static char block[256 * 1024];
    while (error == 0) {
        const ssize_t got = read(fd, block, sizeof block);
        // A read interrupted by a signal before it got any data is tried again, not reported.
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) error = errno;
        if (got <= 0) break;
        data.append(block, static_cast<std::size_t>(got));
    }
    // Standard input was not opened here, so it is left open.
    if (!from_stdin && fd >= 0) close(fd);
    if (error == 0) return true;
    put_error(err_fd, std::string("tarvolin: ") + name + ": " + std::strerror(error) + "\n");
    return false;
}

int run_form(const study_options &o, int out_fd, int err_fd) {
    report_heading h;
    h.file_name = o.file == nullptr || is(o.file, "-") ? "standard input" : o.file;
    h.site_text = o.site;
    h.lat = 0.0;
    h.lon = 0.0;
    h.channel = 0;
    h.class_id = 0;
    h.excluded = 0;

    // The options' values first: a bad one ends the run before any input
    // is read.
    if (o.site != nullptr && !read_site(o.site, h.lat, h.lon, err_fd)) return status_failed;
    if (o.channel != nullptr) {
        h.channel = channel_value(o.channel);
        if (h.channel <= 0)
            return bad_value(err_fd, "--channel", o.channel,
                             "not an FM channel 201 to 300 or a frequency 88.1 to 107.9 MHz");
    }
    if (o.klass != nullptr) {
        h.class_id = site_class_of(o.klass);
        if (h.class_id == -1)
            return bad_value(err_fd, "--class", o.klass,
                             "not one of A, B1, B, C3, C2, C1, C0, C, LP (LP100, LP10, L1, L2)");
    }
    long buffer = 0;
    if (o.buffer != nullptr && !read_whole(o.buffer, buffer_max_km, buffer))
        return bad_value(err_fd, "--buffer", o.buffer, "not a whole number of km, 0 to 99999");
    h.buffer = static_cast<int>(buffer);
    // hardware_concurrency may return 0 when the count is unknown; the test further down raises
    // that to 1. The upper limit applies only to a number given with --jobs.
    long jobs = static_cast<long>(std::thread::hardware_concurrency());
    // read_whole accepts 0, so the lower bound needs its own test.
    if (o.jobs != nullptr && (!read_whole(o.jobs, jobs_max, jobs) || jobs < 1))
        return bad_value(err_fd, "--jobs", o.jobs, "not a number of threads, 1 to 1024");
    if (jobs < 1) jobs = 1;

    std::string data;
    if (!read_whole_file(o.file, data, err_fd)) return status_failed;
    static station_list list;
    // An audit has no proposed class to pick a rule by, so it takes both. The other forms need
    // h.class_id set by now.
    const judged_by rule = o.kind == form::audit ? judged_by::both : rule_for_site(h.class_id);
    read_stations(data.data(), data.size(), list, rule);
    h.list = &list;
    // A fault of the file as a whole ends the run with no result, unlike the faults in
    // list.errors, which are reported beside one.
    if (list.unreadable) {
        put_error(err_fd, "line " + std::to_string(list.file_error.line) + ": " +
                              list.file_error.what + "\n");
        return status_failed;
    }

    std::string out;
    const exclusions out_ids{o.excludes, o.exclude_count};
    if (o.kind == form::study) {
        study_result r;
        run_study(list.stations, proposal{h.lat, h.lon, h.channel, h.class_id}, h.buffer, out_ids,
                  r);
        // The count is known only after the run and has to be in the heading before the formatter
        // is called.
        h.excluded = r.excluded;
        format_study(h, r, o.csv, out);
    } else if (o.kind == form::channels) {
        static channels_result r;
        run_channels(list.stations, h.lat, h.lon, h.class_id, h.buffer, out_ids, r);
        h.excluded = r.excluded;
        format_channels(h, r, o.csv, out);
    } else {
        audit_result r;
        run_audit(list.stations, h.buffer, static_cast<int>(jobs), r);
        format_audit(h, r, o.csv, out);
    }

    // The line errors, then the result.
    std::string errors;
    for (const line_error &e : list.errors)
        errors += "line " + std::to_string(e.line) + ": " + e.what + "\n";
    // The errors go out before the result, so a result that cannot be written does not hide them.
    put_error(err_fd, errors);
    const int e = write_all(out_fd, out.data(), out.size());
    // A reader that closed the pipe early is not reported as an error; the status then depends on
    // the station records alone.
    if (e != 0 && e != EPIPE) {
        put_error(err_fd, std::string("tarvolin: write error: ") + std::strerror(e) + "\n");
        return status_failed;
    }
    // Even with the result fully written, one bad station record makes the run fail.
    return list.errors.empty() ? status_ok : status_failed;
}

}  // namespace

// Should accept the same words that study_command tells apart, since that function takes whatever
// is neither --study nor --channels as an audit.
bool is_study_form(const char *arg) {
    return is(arg, "--study") || is(arg, "--channels") || is(arg, "--audit");
}

int study_command(int count, char **args, int out_fd, int err_fd,
                  int (*usage_error)(const char *what, const char *arg)) {
    static study_options o;
    // The static object keeps its contents between calls, so it is cleared here; otherwise a
    // second call would find its options "given twice".
    o = study_options{};
    o.kind = is(args[0], "--study")      ? form::study
             : is(args[0], "--channels") ? form::channels
                                         : form::audit;
    const int status = read_options(count, args, o, usage_error);
    if (status != 0) return status;
    return run_form(o, out_fd, err_fd);
}

}  // namespace tarvolin
