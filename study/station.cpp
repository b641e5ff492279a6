// What both station formats share: the reading of a record's fields and
// the sorting of records into judged and counted.
#include "station.h"

#include <cstdio>
#include <cstring>

#include "csv.h"
#include "geo.h"
#include "not_judged.h"
#include "shown_text.h"

namespace tarvolin {

namespace {

// How much of a wrong field a line error shows.
constexpr std::size_t error_sample_max = 24;

bool is_blank(char c) { return c == ' ' || c == '\t' || c == '\r'; }

bool is_digit(char c) { return c >= '0' && c <= '9'; }

// Whether f is word, letters compared without case.
bool same_word(field_text f, const char *word) { return same_word_no_case(f.text, f.len, word); }

// Copies a trimmed field into a NUL-terminated buffer of size bytes.
bool copy_field(char *out, std::size_t size, field_text f) {
    if (f.len >= size) return false;
    std::memcpy(out, f.text, f.len);
    out[f.len] = '\0';
    return true;
}

// The table a record's country puts it in; false for another country.
bool table_of_country(field_text country, fm_table &table) {
    if (country.len == 0 || same_word(country, "US")) {
        table = fm_domestic;
    } else if (same_word(country, "CA")) {
        table = fm_canada;
    } else if (same_word(country, "MX")) {
        table = fm_mexico;
    } else {
        return false;
    }
    return true;
}

// The channel of a record: the channel field where it has one, else the
// frequency. Returns the channel (200 included), or 0 with the error
// recorded.
int channel_of(const record_fields &f, station_list &list) {
    const field_text channel = trimmed(f.channel);
    if (channel.len > 0) {
        const int ch = channel_number(channel);
        if (ch == channel_unreadable)
            add_line_error(list, f.line, "cannot read the channel", &channel);
        else if (ch != channel_200 && (ch < fm_channel_first || ch > fm_channel_last))
            add_line_error(list, f.line, "channel outside 201 to 300", &channel);
        else
            return ch;
        return 0;
    }
    const field_text frequency = trimmed(f.frequency);
    if (frequency.len == 0) {
        add_line_error(list, f.line, "no channel or frequency", nullptr);
        return 0;
    }
    const int ch = frequency_channel(frequency);
    if (ch == channel_unreadable)
        add_line_error(list, f.line, "cannot read the frequency", &frequency);
    else if (ch == channel_not_fm || ch > fm_channel_last)
        add_line_error(list, f.line, "frequency not an FM channel (88.1 to 107.9 MHz)", &frequency);
    else
        return ch;
    return 0;
}

// Whether a record's service and status are those of a row of
// not_judged_codes; kind says which.
bool not_judged(field_text service, field_text status, not_judged_kind &kind) {
    for (const not_judged_code &code : not_judged_codes) {
        if (code.service[0] != '\0' && !same_word(service, code.service)) continue;
        if (code.status[0] != '\0' && !same_word(status, code.status)) continue;
        kind = code.kind;
        return true;
    }
    return false;
}

void count_not_judged(not_judged_kind kind, station_counts &c) {
    switch (kind) {
    case not_judged_kind::deleted:
        c.deleted++;
        break;
    case not_judged_kind::auxiliary:
        c.auxiliaries++;
        break;
    case not_judged_kind::allotment_in_use:
        c.allotments_in_use++;
        break;
    }
}

}  // namespace

// The class's place in its table, or -1 when the table has no such class.
int class_in_table(fm_table table, field_text klass) {
    for (int i = 0; i < fm_classes_max; ++i) {
        const char *name = fm_classes[table][i];
        if (name[0] != '\0' && same_word(klass, name)) return i;
    }
    return -1;
}

lpfm_end lpfm_end_of(fm_table country, field_text service, field_text klass, field_text state,
                     bool &lpfm_station) {
    lpfm_end e{-1, -1};
    lpfm_station = false;
    if (country == fm_canada || country == fm_mexico) {
        e.row =
            lpfm_row_of(country == fm_canada ? lpfm_canada : lpfm_mexico, klass.text, klass.len);
        return e;
    }
    if (same_word(service, "FL") || same_word(klass, "L1") || same_word(klass, "L2") ||
        same_word(klass, "LP")) {
        lpfm_station = true;
        e.row = lpfm_row_named(lpfm_domestic, lpfm_station_row);
    } else if (same_word(service, "FX")) {
        // The row depends on the translator's 60 dBu contour, which is not
        // computed here: the first row, of the largest separations.
        e.row = lpfm_row_named(lpfm_translator, lpfm_translator_row);
    } else if (!same_word(service, "FB")) {
        // Boosters aside, a full-service station or allotment by its class
        // as written, Class D included.
        e.row = lpfm_row_of(lpfm_domestic, klass.text, klass.len);
        if (e.row >= 0 && (same_word(state, "PR") || same_word(state, "VI")))
            e.pr_row = lpfm_row_of(lpfm_puerto_rico, klass.text, klass.len);
    }
    return e;
}

field_text trimmed(field_text f) {
    while (f.len > 0 && (is_blank(f.text[0]) || f.text[0] == '\n')) {
        ++f.text;
        --f.len;
    }
    while (f.len > 0 && (is_blank(f.text[f.len - 1]) || f.text[f.len - 1] == '\n')) --f.len;
    if (f.len == 1 && f.text[0] == '-') f.len = 0;
    return f;
}

bool read_plain_number(field_text f, double &value) {
    f = trimmed(f);
    char text[entry_max + 1];
    if (f.len == 0 || f.len > static_cast<std::size_t>(entry_max)) return false;
    std::size_t i = 0;
    if (f.text[0] == '-') ++i;
    std::size_t digits = 0;
    bool point = false;
    for (; i < f.len; ++i) {
        if (is_digit(f.text[i])) {
            ++digits;
        } else if (f.text[i] == '.' && !point) {
            point = true;
        } else {
            return false;
        }
    }
    if (digits == 0) return false;
    std::memcpy(text, f.text, f.len);
    text[f.len] = '\0';
    value = read_number(text);
    return true;
}

int channel_number(field_text f) {
    f = trimmed(f);
    if (f.len == 0 || f.len > 6) return channel_unreadable;
    int ch = 0;
    for (std::size_t i = 0; i < f.len; ++i) {
        if (!is_digit(f.text[i])) return channel_unreadable;
        ch = 10 * ch + (f.text[i] - '0');
    }
    return ch;
}

int read_channel(field_text f) {
    const int ch = channel_number(f);
    if (ch == channel_unreadable) return ch;
    if (ch < fm_channel_first || ch > fm_channel_last) return channel_not_fm;
    return ch;
}

int frequency_channel(field_text f) {
    f = trimmed(f);
    // "MHz" after the number, with or without a blank before it.
    if (f.len >= 3 && same_word(field_text{f.text + f.len - 3, 3}, "MHZ")) {
        f.len -= 3;
        f = trimmed(f);
    }
    // The frequency in tenths of a MHz, read from its digits exactly:
    // whole MHz, a point, then tenths; further decimals must be zeros.
    long tenths = 0;
    std::size_t i = 0;
    std::size_t whole = 0;
    for (; i < f.len && is_digit(f.text[i]) && whole < 4; ++i, ++whole)
        tenths = 10 * tenths + (f.text[i] - '0');
    if (whole == 0) return channel_unreadable;
    tenths *= 10;
    if (i < f.len && f.text[i] == '.') {
        ++i;
        if (i < f.len && is_digit(f.text[i])) tenths += f.text[i++] - '0';
        bool zeros_only = true;
        for (; i < f.len && is_digit(f.text[i]); ++i) zeros_only = zeros_only && f.text[i] == '0';
        if (!zeros_only) return channel_not_fm;
    }
    if (i != f.len) return channel_unreadable;
    // 87.9 MHz is channel 200, the one below the band.
    const long ch = fm_channel_of_tenths(tenths);
    if (ch == 0) return channel_not_fm;
    return ch > fm_channel_last ? fm_channel_last + 1 : static_cast<int>(ch);
}

int read_frequency(field_text f) {
    const int ch = frequency_channel(f);
    if (ch == channel_unreadable) return ch;
    if (ch < fm_channel_first || ch > fm_channel_last) return channel_not_fm;
    return ch;
}

std::size_t put_sample(char *out, std::size_t size, field_text text, std::size_t max) {
    // Room kept for the quotes, "..", the widest character and the NUL.
    if (size < 12) return 0;
    std::size_t n = 0;
    out[n++] = '"';
    std::size_t at = 0;
    while (at < text.len && at < max && n + 4 + 4 < size) {
        char shown[4];
        std::size_t shown_len = 0;
        at += next_shown(text.text + at, text.len - at, shown, shown_len);
        for (std::size_t k = 0; k < shown_len; ++k) out[n++] = shown[k];
    }
    if (at < text.len) {
        out[n++] = '.';
        out[n++] = '.';
    }
    out[n++] = '"';
    out[n] = '\0';
    return n;
}

void add_line_error(station_list &list, long long line, const char *what, const field_text *field) {
    line_error e;
    e.line = line;
    std::size_t n = std::strlen(what);
    if (n > line_error_size - error_sample_max - 16) n = line_error_size - error_sample_max - 16;
    std::memcpy(e.what, what, n);
    if (field != nullptr && field->len > 0) {
        // The wrong text, short and without control characters, so that
        // an error line cannot send anything to the terminal it is shown on.
        e.what[n++] = ':';
        e.what[n++] = ' ';
        n += put_sample(e.what + n, line_error_size - n, *field, error_sample_max);
    }
    e.what[n] = '\0';
    list.errors.push_back(e);
    list.counts.errors++;
}

void take_record(const record_fields &f, const record_position &p, station_list &list) {
    station s;
    s.line = f.line;
    struct copy_step {
        const char *name;
        field_text value;
        char *out;
        std::size_t size;
    };
    const copy_step steps[] = {
        {"call sign", trimmed(f.call), s.call, call_size},
        {"service", trimmed(f.service), s.service, service_size},
        {"status", trimmed(f.status), s.status, status_size},
        {"city", trimmed(f.city), s.city, city_size},
        {"state", trimmed(f.state), s.state, state_size},
        {"country", trimmed(f.country), s.country, country_size},
        {"facility ID", trimmed(f.facility_id), s.facility_id, facility_id_size},
    };
    for (const copy_step &step : steps) {
        if (!copy_field(step.out, step.size, step.value)) {
            char what[64];
            std::snprintf(what, sizeof what, "%s longer than %zu characters", step.name,
                          step.size - 1);
            add_line_error(list, f.line, what, nullptr);
            return;
        }
    }
    s.channel = channel_of(f, list);
    if (s.channel == 0) return;
    // Channel 200 (87.9 MHz) holds class D stations and translators only.
    if (s.channel == channel_200) {
        list.counts.other_classes++;
        return;
    }
    not_judged_kind kind = not_judged_kind::deleted;
    if (not_judged(trimmed(f.service), trimmed(f.status), kind)) {
        count_not_judged(kind, list.counts);
        return;
    }

    const field_text klass = trimmed(f.klass);
    fm_table table = fm_domestic;
    // A class is looked up only in a table the record's country has, and
    // only when it fits in the field it is kept in.
    const bool class_looked_up =
        table_of_country(trimmed(f.country), table) && klass.len < class_size;
    const int class_id = class_looked_up ? class_in_table(table, klass) : -1;
    s.lpfm = lpfm_end{-1, -1};
    s.lpfm_station = false;
    if (class_looked_up)
        s.lpfm = lpfm_end_of(table, trimmed(f.service), klass, trimmed(f.state), s.lpfm_station);
    // A U.S. LPFM station is no full-service station, whatever its class.
    const bool full_service = class_id >= 0 && !s.lpfm_station;
    const bool judged = (list.rule != judged_by::lpfm && full_service) ||
                        (list.rule != judged_by::full_service && s.lpfm.row >= 0);
    if (!judged) {
        list.counts.other_classes++;
        return;
    }
    if (!p.north_west) {
        if (p.outside_error[0] != '\0')
            add_line_error(list, f.line, p.outside_error, nullptr);
        else
            list.counts.outside++;
        return;
    }
    copy_field(s.klass, class_size, klass);
    s.table = table;
    s.class_id = full_service ? class_id : -1;
    s.lat = p.lat;
    s.lon = p.lon;
    s.index = static_cast<int>(list.stations.size());
    list.stations.push_back(s);
    list.counts.judged++;
}

}  // namespace tarvolin
