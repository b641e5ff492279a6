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
};

void format_study(const report_heading &h, const study_result &r, bool csv, std::string &out);
void format_channels(const report_heading &h, const channels_result &r, bool csv, std::string &out);
void format_audit(const report_heading &h, const audit_result &r, bool csv, std::string &out);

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
