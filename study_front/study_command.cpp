// The spacing study's forms on the command line: the options read, the
// station file read as it comes, the job run and its result written.
#include "study_command.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <new>
#include <string>
#include <unistd.h>
#include <vector>

#include "exit_status.h"
#include "geo.h"
#include "job_count.h"
#include "messages.h"
#include "report.h"
#include "station.h"
#include "study.h"
#include "where.h"
#include "where_report.h"
#include "write_all.h"
#include "write_error.h"

namespace tarvolin {

namespace {

// The largest --buffer taken.
constexpr long buffer_max_km = 99999;

// The most --exclude options.
constexpr std::size_t excludes_max = 256;

// What a form writes: a report for a person, CSV, or a map.
enum class output_kind { report, csv, kml, geojson, svg };

struct study_options {
    command_form kind;
    const char *site;
    const char *channel;
    const char *klass;
    const char *buffer;
    const char *jobs;
    const char *within;
    const char *file;
    bool where;  // --channels with --where: each channel's site restriction
    output_kind output;
    bool west_negative;
    std::vector<const char *> excludes;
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
    if (text[0] == '\0') return false;
    value = 0;
    for (const char *p = text; *p != '\0'; ++p) {
        if (*p < '0' || *p > '9') return false;
        value = 10 * value + (*p - '0');
        if (value > most) return false;
    }
    return true;
}

// Reads the words of the command line for the form. Returns 0, or the
// status of the usage error reported.
int read_options(int count, char **words, study_options &o,
                 int (*usage_error)(const char *what, const char *arg)) {
    command_words w;
    const std::string error = read_command(count, words, o.kind, w);
    if (!error.empty()) return usage_error(error.c_str(), nullptr);
    o.site = o.kind == command_form::study      ? value_of(w, option_id::study)
             : o.kind == command_form::channels ? value_of(w, option_id::channels)
             : o.kind == command_form::where    ? value_of(w, option_id::where)
                                                : nullptr;
    o.channel = value_of(w, option_id::channel);
    o.klass = value_of(w, option_id::klass);
    o.buffer = value_of(w, option_id::buffer);
    o.jobs = value_of(w, option_id::jobs);
    o.within = value_of(w, option_id::within);
    o.where = o.kind == command_form::channels && given(w, option_id::where);
    if (o.kind == command_form::channels && o.within != nullptr && !o.where)
        return usage_error("--within wants --where with", "--channels");
    int outputs = 0;
    const struct {
        option_id id;
        output_kind kind;
    } formats[] = {{option_id::csv, output_kind::csv},
                   {option_id::kml, output_kind::kml},
                   {option_id::geojson, output_kind::geojson},
                   {option_id::svg, output_kind::svg}};
    o.output = output_kind::report;
    for (const auto &f : formats) {
        if (!given(w, f.id)) continue;
        ++outputs;
        o.output = f.kind;
    }
    if (outputs > 1)
        return usage_error("one of --csv, --kml, --geojson and --svg at most", nullptr);
    o.west_negative = given(w, option_id::west_negative);
    o.excludes = w.repeated;
    if (o.excludes.size() > excludes_max) return usage_error("too many", "--exclude");
    for (const char *id : o.excludes)
        if (id[0] == '\0')
            return usage_error("--exclude wants a call sign or a facility ID, not an empty word",
                               nullptr);
    if (w.operands.size() > 1) return usage_error("one station FILE at most", w.operands[1]);
    o.file = w.operands.empty() ? nullptr : w.operands[0];
    const char *form_word = name_of_form(o.kind);
    if ((o.kind == command_form::study || o.kind == command_form::where) && o.channel == nullptr)
        return usage_error("--channel wanted for", form_word);
    if (o.kind != command_form::audit && o.klass == nullptr)
        return usage_error("--class wanted for", form_word);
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
    char report[entry_error_max];
    put_error(err_fd, std::string(report, put_entry_error(report, code)) + "\n");
    return false;
}

// The channel of --channel: 201 to 300, or a frequency with its point.
int channel_value(const char *text) {
    const field_text f{text, std::strlen(text)};
    return std::strchr(text, '.') != nullptr ? read_frequency(f) : read_channel(f);
}

// Whether FILE names standard input: missing, or "-".
bool is_standard_input(const char *path) { return path == nullptr || is(path, "-"); }

// The station file, or standard input, read as it comes into list; false
// with one line on err_fd.
bool read_station_file(const char *path, const station_options &options, station_list &list,
                       int err_fd) {
    const bool from_stdin = is_standard_input(path);
    const char *name = from_stdin ? "standard input" : path;
    const int fd = from_stdin ? STDIN_FILENO : open(path, O_RDONLY | O_CLOEXEC);
    int error = fd < 0 ? errno : 0;
    if (fd >= 0) error = read_stations_from(fd, list, options);
    if (!from_stdin && fd >= 0) close(fd);
    if (error == 0) return true;
    put_error(err_fd, std::string("tarvolin: ") + name + ": " + std::strerror(error) + "\n");
    return false;
}

// A map in the format asked for.
void write_map(const map_picture &m, output_kind kind, std::string &out) {
    if (kind == output_kind::kml)
        write_kml(m, out);
    else if (kind == output_kind::geojson)
        write_geojson(m, out);
    else
        write_svg(m, out);
}

bool is_map(output_kind kind) {
    return kind == output_kind::kml || kind == output_kind::geojson || kind == output_kind::svg;
}

// The form's job run and its result written into out; false, with the
// error on err_fd, when a map cannot be formed.
bool run_job(const study_options &o, report_heading &h, const station_list &list,
             const exclusions &out_ids, int jobs, std::string &out, int err_fd) {
    const bool csv = o.output == output_kind::csv;
    map_picture m{};
    if (o.kind == command_form::study) {
        study_result r;
        run_study(list.stations, proposal{h.lat, h.lon, h.channel, h.class_id}, h.buffer, out_ids,
                  r);
        h.excluded = r.excluded;
        if (!is_map(o.output)) {
            format_study(h, r, csv, out);
            return true;
        }
        study_map(h, r, m);
    } else if (o.kind == command_form::channels) {
        static channels_result r;
        run_channels(list.stations, h.lat, h.lon, h.class_id, h.buffer, out_ids, r);
        h.excluded = r.excluded;
        if (!o.where) {
            format_channels(h, r, csv, out);
            return true;
        }
        const where_query q{proposal{h.lat, h.lon, 0, h.class_id}, h.buffer, h.within_km, out_ids};
        static nearest_point rows[fm_channel_count];
        static channel_restriction restrictions[fm_channel_count];
        run_channels_where(list.stations, q, rows);
        channel_restrictions(rows, restrictions);
        format_channels(h, r, csv, out, restrictions);
        return true;
    } else if (o.kind == command_form::where) {
        const where_query q{proposal{h.lat, h.lon, h.channel, h.class_id}, h.buffer, h.within_km,
                            out_ids};
        where_result r;
        find_where(list.stations, q, r);
        h.excluded = r.at_site.excluded;
        if (!is_map(o.output)) {
            format_where(h, q, r, csv, out);
            return true;
        }
        if (!where_map(h, q, r, m)) {
            put_error(err_fd, "tarvolin: the fully spaced area could not be formed\n");
            return false;
        }
    } else {
        audit_result r;
        run_audit(list.stations, h.buffer, jobs, r);
        if (!is_map(o.output)) {
            format_audit(h, r, csv, out);
            return true;
        }
        audit_map(h, r, m);
    }
    write_map(m, o.output, out);
    return true;
}

// Standard output as the audit's report is written into it: the errno of
// the first write that failed, after which nothing more is written.
struct fd_output {
    int fd;
    int error;
};

bool put_on_fd(void *context, const char *text, std::size_t n) {
    fd_output &out = *static_cast<fd_output *>(context);
    if (out.error == 0) out.error = write_all(out.fd, text, n);
    return out.error == 0;
}

// The audit, its report written as it is formatted. A reader that has
// gone (EPIPE) ends it quietly. Pairs that do not fit in memory throw
// std::bad_alloc, with the memory they took given back.
int write_audit_form(const report_heading &h, bool csv, int jobs, int out_fd, int err_fd) {
    fd_output out{out_fd, 0};
    {
        audit_result r;
        run_audit(h.list->stations, h.buffer, jobs, r);
        write_audit(h, r, csv, jobs, text_sink{&out, put_on_fd});
    }
    return result_written(err_fd, out.error) ? status_ok : status_failed;
}

// "line N: what is wrong", the report of a line of the station file.
std::string line_report(const line_error &e) {
    return "line " + std::to_string(e.line) + ": " + e.what + "\n";
}

// The lines of the station file that could not be read, one report each.
void put_line_errors(const station_list &list, int err_fd) {
    std::string errors;
    for (const line_error &e : list.errors) errors += line_report(e);
    put_error(err_fd, errors);
}

int run_form(const study_options &o, int out_fd, int err_fd) {
    report_heading h;
    h.file_name = is_standard_input(o.file) ? "standard input" : o.file;
    h.site_text = o.site;
    h.lat = 0.0;
    h.lon = 0.0;
    h.channel = 0;
    h.class_id = 0;
    h.excluded = 0;
    h.within_km = 0;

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
    long within = within_default_km;
    if (o.within != nullptr &&
        (!read_whole(o.within, within_max_km, within) || within < within_min_km))
        return bad_value(err_fd, "--within", o.within, "not a whole number of km, 1 to 475");
    h.within_km = static_cast<int>(within);
    int jobs = jobs_default();
    if (o.jobs != nullptr && !read_jobs(o.jobs, jobs)) {
        put_error(err_fd, jobs_error(o.jobs));
        return status_failed;
    }

    // Records typed at a terminal: say so, or the run looks hung.
    if (is_standard_input(o.file) && isatty(STDIN_FILENO) == 1)
        put_error(err_fd,
                  "tarvolin: reading station records from the terminal; "
                  "end them with Ctrl-D at the start of a line\n");
    static station_list list;
    const judged_by rule =
        o.kind == command_form::audit ? judged_by::both : rule_for_site(h.class_id);
    if (!read_station_file(o.file, station_options{o.west_negative, rule}, list, err_fd))
        return status_failed;
    h.list = &list;
    if (list.unreadable) {
        put_error(err_fd, line_report(list.file_error));
        return status_failed;
    }

    // The audit's report is written as it is made, after the line errors.
    const int lines_status = list.errors.empty() ? status_ok : status_failed;
    if (o.kind == command_form::audit && !is_map(o.output)) {
        put_line_errors(list, err_fd);
        const int status = write_audit_form(h, o.output == output_kind::csv, jobs, out_fd, err_fd);
        return status != status_ok ? status : lines_status;
    }

    std::string out;
    const exclusions out_ids{o.excludes.data(), static_cast<int>(o.excludes.size())};
    if (!run_job(o, h, list, out_ids, jobs, out, err_fd)) return status_failed;

    // The line errors, then the result.
    put_line_errors(list, err_fd);
    const int e = write_all(out_fd, out.data(), out.size());
    return result_written(err_fd, e) ? lines_status : status_failed;
}

}  // namespace

int study_command(command_form form, int count, char **words, int out_fd, int err_fd,
                  int (*usage_error)(const char *what, const char *arg)) {
    study_options o{};
    o.kind = form;
    const int status = read_options(count, words, o, usage_error);
    if (status != 0) return status;
    // A station file or a result too big for the memory there is ends the
    // run with one line, not an abort.
    try {
        return run_form(o, out_fd, err_fd);
    } catch (const std::bad_alloc &) {
        put_error(err_fd, "tarvolin: out of memory\n");
        return status_failed;
    }
}

}  // namespace tarvolin
