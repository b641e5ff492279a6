// The results of the three jobs as text: a report for a person, within 80
// columns, or CSV with a header line.
#ifndef TARVOLIN_REPORT_H
#define TARVOLIN_REPORT_H

#include <cstddef>
#include <string>

#include "station.h"
#include "study.h"

namespace tarvolin {

// What every heading shows: the station file and its counts, the site
// and what is proposed there (for the study and the channel finder).
struct report_heading {
    const char *file_name;  // as given, or "standard input"
    const station_list *list;
    const char *site_text;  // SITE as typed
    double lat;
    double lon;
    int channel;   // the study only
    int class_id;  // a domestic class
    int buffer;
    long long excluded;
    int within_km;  // the bound of a search for where a station can go
};

// What the channel finder shows of a search for where a station can go:
// a channel's nearest fully spaced point, its restriction from the site.
struct channel_restriction {
    bool found;  // a point within the bound is fully spaced
    double km;
    double bearing;
    const char *compass;  // the bearing's point of the compass
    double lat;           // the point, degrees north and west
    double lon;
};

// The pieces of the reports that other reports share.

// printf onto the end of out; a piece longer than 511 characters is cut
// there.
__attribute__((format(printf, 2, 3))) void add(std::string &out, const char *format, ...);
// The frequency of a channel, "88.1" for 201.
void add_mhz(std::string &out, int channel);
// A text field for CSV, quoted as RFC 4180 asks where it must be.
void add_csv_text(std::string &out, const char *text);
// A text field for a person in a column of the given width, cut or
// padded, control characters shown as '?'; add_shown shows it whole.
void add_column(std::string &out, const char *text, std::size_t width);
void add_shown(std::string &out, const char *text);
// "SHORT", "NEAR", "CLOSEST", "CLEAR".
const char *verdict_name(verdict v);
// The heading's lines of the station file and its counts, and of the site.
void add_file_lines(std::string &out, const report_heading &h, bool with_excluded);
void add_site_line(std::string &out, const report_heading &h);
// The line to write, true, when the file holds nothing to judge.
bool add_empty_file_line(std::string &out, const station_list &list);
// A domestic class's name.
const char *class_name(int class_id);
// The study's rows for a person: the column heading and a row.
extern const char study_person_header[];
void add_study_person_row(std::string &out, const station &s, const study_row &r);

void format_study(const report_heading &h, const study_result &r, bool csv, std::string &out);
// With restrictions (one a channel, 201 first), the channel finder shows
// the site restriction of each channel too.
void format_channels(const report_heading &h, const channels_result &r, bool csv, std::string &out,
                     const channel_restriction *restrictions = nullptr);
void format_audit(const report_heading &h, const audit_result &r, bool csv, std::string &out);
// The audit's heading, up to its rows; false when there is no row to
// write (what to say instead is said).
bool add_audit_heading(std::string &out, const report_heading &h, const audit_result &r, bool csv);

// Where a report is written piece by piece: put takes the next n
// characters and returns false when the output has closed (nothing more
// is written then).
struct text_sink {
    void *context;
    bool (*put)(void *context, const char *text, std::size_t n);
};

// The audit's report as format_audit writes it, into out as it is made:
// the rows formatted by jobs threads (fewer where the system gives fewer,
// down to this one alone) and written in order, so that the text held at
// once is bounded whatever the number of pairs. Throws std::bad_alloc when
// memory runs out.
void write_audit(const report_heading &h, const audit_result &r, bool csv, int jobs,
                 const text_sink &out);

}  // namespace tarvolin

#endif
