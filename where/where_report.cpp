// The search's report, its CSV and the maps of the three jobs.
#include "where_report.h"

#include <cstdio>
#include <cstring>
#include <map>

#include "dms.h"
#include "rules.h"
#include "study_messages.h"

namespace tarvolin {

namespace {

const char where_csv_header[] =
    "site_lat,site_lon,channel,class,buffer_km,site_verdict,short_count,near_count,nearest_lat,"
    "nearest_lon,nearest_dms,restriction_km,restriction_bearing,restriction_compass,"
    "bounding_calls\n";

// The format must take exactly one double. Text beyond 63 characters would be cut, as snprintf
// keeps to the buffer.
std::string number(const char *format, double value) {
    char text[64];
    std::snprintf(text, sizeof text, format, value);
    return text;
}

std::string whole(long long value) { return std::to_string(value); }

// The value put_dms returns is used as the length of the text it has written into the buffer.
std::string dms_of(double lat, double lon) {
    char text[dms_max];
    return std::string(text, put_dms(text, lat, lon));
}

// One SHORT record outweighs any number of NEAR ones; CLEAR needs both counts to be zero.
const char *site_verdict(const study_result &r) {
    return r.shorts > 0 ? "SHORT" : r.nears > 0 ? "NEAR" : "CLEAR";
}

// Keeps the order of r.bounding. The default semicolon lets the calls stand in one CSV field
// without looking like further columns; the map's notes ask for a comma and a space instead.
std::string bounding_calls(const station_list &list, const where_result &r,
                           const char *between = ";") {
    std::string calls;
    for (const study_row &row : r.bounding) {
        if (!calls.empty()) calls += between;
        calls += list.stations[row.station].call;
    }
    return calls;
}

// Used for the printed report and for the map alike. The map takes the first line as its title and
// reads on to the first blank line, so no blank line may be put between these lines.
void add_heading(std::string &out, const report_heading &h, const where_query &q) {
    out += q.site.class_id == lpfm_site_class ? "Site restriction, 47 CFR 73.807\n"
                                              : "Site restriction, 47 CFR 73.207\n";
    add_site_line(out, h);
    out += "Channel:   " + whole(q.site.channel) + " (";
    add_mhz(out, q.site.channel);
    out += " MHz), class " + std::string(class_name(q.site.class_id)) + ", buffer " +
           whole(q.buffer) + " km, within " + whole(q.within_km) + " km\n";
    // Only for the LPFM class on a channel up to the end of the reserved band.
    if (q.site.class_id == lpfm_site_class && q.site.channel <= fm_reserved_last)
        out += std::string(line_tv6_study) + "\n";
    add_file_lines(out, h, true);
}

// Writes the header and a single row. The pieces must keep to the 15 columns of where_csv_header,
// in that order.
void add_where_csv(std::string &out, const report_heading &h, const where_query &q,
                   const where_result &r) {
    out += where_csv_header;
    // The first eight columns, ending in a comma, so that both branches below start at
    // nearest_lat. Longitude is west positive here, unlike in the map's facts.
    out += number("%.6f", q.site.lat) + "," + number("%.6f", q.site.lon) + "," +
           whole(q.site.channel) + "," + class_name(q.site.class_id) + "," + whole(q.buffer) + "," +
           site_verdict(r.at_site) + "," + whole(r.at_site.shorts) + "," + whole(r.at_site.nears) +
           ",";
    const nearest_point &n = r.nearest;
    if (n.found) {
        out += number("%.6f", n.lat) + "," + number("%.6f", n.lon) + "," + dms_of(n.lat, n.lon) +
               "," + number("%.2f", n.km) + "," + number("%.2f", n.bearing) + "," +
               compass_word(n.bearing) + ",";
        add_csv_text(out, bounding_calls(*h.list, r).c_str());
    } else {
        // Six commas after the one already written make the seven remaining columns empty, and the
        // row still has 15 fields.
        out += ",,,,,,";
    }
    out += '\n';
}

// The site's own standing comes first, then the nearest point. When none was found the widest zone
// is named instead, and the function returns before the table of bounding records.
void add_where_person(std::string &out, const report_heading &h, const where_query &q,
                      const where_result &r) {
    add_heading(out, h, q);
    out += '\n';
    add_empty_file_line(out, *h.list);
    const nearest_point &n = r.nearest;
    if (r.at_site.shorts == 0 && r.at_site.nears == 0)
        out += "At the site:      fully spaced\n";
    else
        out += "At the site:      " + whole(r.at_site.shorts) + " SHORT, " +
               whole(r.at_site.nears) + " NEAR\n";
    if (!n.found) {
        out += "Nearest fully spaced point: none within " + whole(q.within_km) + " km\n";
        if (r.has_widest) {
            const station &s = h.list->stations[r.widest_station];
            out += "Widest zone:      ";
            add_shown(out, s.call);
            out += " (" + whole(s.channel) + " ";
            add_shown(out, s.klass);
            out += ") forbids " + number("%.0f", 100.0 * r.widest_share) +
                   "% of the points sampled within " + whole(q.within_km) + " km\n";
        }
        return;
    }
    // Zero is the value the search gives for the site itself, so the test is exact. A point a few
    // metres away takes the other branch, even if its distance prints as 0.00.
    if (n.km == 0.0) {
        out += "Nearest fully spaced point: the site itself\n";
        out += "Site restriction: none (0.00 km)\n";
    } else {
        out += "Nearest fully spaced point: " + number("%.6f", n.lat) + " N, " +
               number("%.6f", n.lon) + " W\n";
        out += "                  " + dms_of(n.lat, n.lon) + "\n";
        out += "Site restriction: " + number("%.2f", n.km) + " km at " + number("%.2f", n.bearing) +
               " degrees (" + compass_word(n.bearing) + ")\n";
    }
    if (r.bounding.empty()) return;
    out += "\nBounded by (km and bearing from the nearest point):\n";
    out += study_person_header;
    // Distances and bearings in these rows are measured from the nearest point and not from the
    // site, as the line above the table tells the reader.
    for (const study_row &row : r.bounding)
        add_study_person_row(out, h.list->stations[row.station], row);
}

// ---------------------------------------------------------------------------
// Maps

lon_lat vertex(double lat, double lon_west) { return lon_lat{-lon_west, lat}; }

// The last member tells whether the value is a number. Text and number both travel as strings, so
// that the digits chosen by the caller are kept.
map_fact text_fact(const char *key, const std::string &value) {
    return map_fact{key, value, false};
}

map_fact number_fact(const char *key, const std::string &value) {
    return map_fact{key, value, true};
}

// The margin is in whole kilometres. With a buffer of 3, a margin of -1 is short, 0 to 2 are near,
// and 3 is clear. With a buffer of 0 nothing can be near.
map_style style_of(int margin_km, int buffer) {
    return margin_km < 0        ? map_style::short_spaced
           : margin_km < buffer ? map_style::near
                                : map_style::clear;
}

// Meant for styles that come from style_of; any other style would read as CLEAR.
const char *verdict_of(map_style s) {
    return s == map_style::short_spaced ? "SHORT" : s == map_style::near ? "NEAR" : "CLEAR";
}

// A record as a point, with what the study knows of it.
map_feature record_point(const station &s, relation rel, int required, double km, int margin,
                         map_style style) {
    // The style gives both the marker's colour and the verdict fact, so the two cannot disagree.
    // The caller must derive it from the same margin that it passes.
    map_feature f;
    f.name = s.call;
    f.style = style;
    f.facts = {text_fact("call", s.call),
               number_fact("channel", whole(s.channel)),
               text_fact("relation", relation_name(rel)),
               text_fact("class", s.klass),
               text_fact("status", s.status),
               text_fact("city", s.city),
               text_fact("state", s.state),
               text_fact("country", s.country),
               text_fact("facility_id", s.facility_id),
               number_fact("required_km", whole(required)),
               number_fact("km", number("%.2f", km)),
               number_fact("margin_km", whole(margin)),
               text_fact("verdict", verdict_of(style))};
    f.points = {vertex(s.lat, s.lon)};
    return f;
}

// Stored longitudes are west positive; the lon fact and the vertex are both turned to east
// positive.
map_feature site_point(const report_heading &h) {
    map_feature f;
    f.name = "SITE";
    f.style = map_style::site;
    f.facts = {text_fact("site", h.site_text), number_fact("lat", number("%.6f", h.lat)),
               number_fact("lon", number("%.6f", -h.lon))};
    f.points = {vertex(h.lat, h.lon)};
    return f;
}

// Gives the feature exactly two points. The drawing code tells a line from a marker by that count
// alone.
map_feature line_between(const std::string &name, map_style style, lon_lat a, lon_lat b,
                         std::vector<map_fact> facts) {
    map_feature f;
    f.name = name;
    f.style = style;
    f.facts = std::move(facts);
    f.points = {a, b};
    return f;
}

// The heading lines of a report, without its first line and the blank
// after it.
void heading_lines(const std::string &text, map_picture &m) {
    // The first line becomes the title and the rest the heading, up to the first blank line. For
    // "A", "B", blank, "C" the title is A, the heading is B, and C is left out. A whole report can
    // therefore be passed in.
    std::size_t at = 0;
    bool first = true;
    while (at < text.size()) {
        std::size_t end = text.find('\n', at);
        if (end == std::string::npos) end = text.size();
        // An empty line ends the heading. Were it the very first line, the title would stay as it
        // was.
        if (end == at) break;
        std::string line = text.substr(at, end - at);
        if (first)
            m.title = line;
        else
            m.heading.push_back(line);
        first = false;
        // Steps over the line break. After a last line without one, this lies past the end and the
        // loop stops.
        at = end + 1;
    }
}

// The answer in a few short lines, for the picture's margin.
void add_answer_notes(const where_query &q, const where_result &r, const station_list &list,
                      map_picture &m) {
    // Follows the same branches as the printed report, in shorter words. "Dashed" refers to the
    // way write_svg draws the bound.
    const nearest_point &n = r.nearest;
    m.notes.push_back("Search within " + whole(q.within_km) + " km (dashed)");
    if (r.at_site.shorts == 0 && r.at_site.nears == 0)
        m.notes.push_back("The site is fully spaced.");
    else
        m.notes.push_back("At the site: " + whole(r.at_site.shorts) + " SHORT, " +
                          whole(r.at_site.nears) + " NEAR");
    if (!n.found) {
        m.notes.push_back("No point within " + whole(q.within_km) + " km is fully spaced.");
        if (r.has_widest)
            m.notes.push_back("Widest zone: " + std::string(list.stations[r.widest_station].call) +
                              ", " + number("%.0f", 100.0 * r.widest_share) + "% of the disc");
        return;
    }
    // At zero distance the earlier note on the site already gives the answer, and there is no
    // restriction to describe.
    if (n.km == 0.0) return;
    m.notes.push_back("Nearest fully spaced point N:");
    m.notes.push_back("  " + number("%.6f", n.lat) + " N, " + number("%.6f", n.lon) + " W");
    m.notes.push_back("  " + dms_of(n.lat, n.lon));
    m.notes.push_back("Site restriction: " + number("%.2f", n.km) + " km");
    m.notes.push_back("  at " + number("%.2f", n.bearing) + " degrees (" + compass_word(n.bearing) +
                      ")");
    m.notes.push_back("Bounded by: " + bounding_calls(list, r, ", "));
}

}  // namespace

// Adds to the end of out and does not clear it.
void format_where(const report_heading &h, const where_query &q, const where_result &r, bool csv,
                  std::string &out) {
    if (csv)
        add_where_csv(out, h, q, r);
    else
        add_where_person(out, h, q, r);
}

// Copies row by row, so out[i] stays channel 201 + i. Rows without a point are copied too; a
// reader must look at the found flag before using the distance or position.
void channel_restrictions(const nearest_point rows[fm_channel_count],
                          channel_restriction out[fm_channel_count]) {
    for (int i = 0; i < fm_channel_count; ++i) {
        const nearest_point &n = rows[i];
        out[i] =
            channel_restriction{n.found, n.km, n.bearing, compass_word(n.bearing), n.lat, n.lon};
    }
}

// Fills the picture from a finished search. Features are added from the ground up: zones, spaced
// area, restriction line, records, site and nearest point. When it returns false, the title and
// the zones are already in m, so the caller should not use the picture.
bool where_map(const report_heading &h, const where_query &q, const where_result &r,
               map_picture &m) {
    std::string text;
    add_heading(text, h, q);
    heading_lines(text, m);
    m.centre_lat = q.site.lat;
    m.centre_lon = q.site.lon;
    m.radius_km = q.within_km;
    m.has_frame = true;
    const std::vector<station> &stations = h.list->stations;
    // Gathers the outline of each zone, since the spaced area below is worked out from all of them
    // at once.
    std::vector<ring> zone_rings;
    for (const zone &z : r.zones) {
        const station &s = stations[z.station];
        map_feature f;
        f.name = std::string("zone ") + s.call;
        f.style = map_style::zone;
        f.facts = {text_fact("call", s.call),
                   number_fact("channel", whole(s.channel)),
                   text_fact("relation", relation_name(z.rel)),
                   number_fact("required_km", whole(z.required_km)),
                   number_fact("buffer_km", whole(q.buffer)),
                   number_fact("edge_km", number("%.1f", z.edge_km))};
        polygon p;
        // The radius is the distance at which the record is cleared after rounding. With 100 km
        // required and a buffer of 2 the edge is 101.5 km, which rounds to 102 and leaves a margin
        // of 2, just enough.
        ring_around(s.lat, s.lon, z.edge_km, p.outer);
        zone_rings.push_back(p.outer);
        f.polygons = {p};
        m.features.push_back(f);
    }
    map_feature spaced;
    spaced.name = "fully spaced area";
    spaced.style = map_style::spaced;
    spaced.facts = {number_fact("within_km", whole(q.within_km)),
                    number_fact("buffer_km", whole(q.buffer))};
    ring bound;
    ring_around(q.site.lat, q.site.lon, q.within_km, bound);
    // Works out the polygons from the bound and the zone rings. The area and the bound are stored
    // only if this succeeds.
    if (!fully_spaced_area(bound, zone_rings, spaced.polygons)) return false;
    m.features.push_back(spaced);
    m.bound = bound;
    const nearest_point &n = r.nearest;
    add_answer_notes(q, r, *h.list, m);
    // When the nearest point is the site itself, the line would have no length and is left out.
    if (n.found && n.km > 0.0) {
        m.features.push_back(line_between("site restriction", map_style::route,
                                          vertex(q.site.lat, q.site.lon), vertex(n.lat, n.lon),
                                          {number_fact("km", number("%.2f", n.km)),
                                           number_fact("bearing", number("%.2f", n.bearing)),
                                           text_fact("compass", compass_word(n.bearing))}));
    }
    // A record gets a marker here only if its zone is in r.zones. The margin is computed from the
    // rounded distance: 101.3 km against 100 required gives 1, which is near with a buffer of 2.
    for (const zone &z : r.zones) {
        const int margin = km_rounded(z.site_km) - z.required_km;
        m.features.push_back(record_point(stations[z.station], z.rel, z.required_km, z.site_km,
                                          margin, style_of(margin, q.buffer)));
    }
    m.features.push_back(site_point(h));
    // Added even when the point is the site itself. It follows the site in the list, so its marker
    // is painted over the site's.
    if (n.found) {
        map_feature f;
        f.name = "N";
        f.style = map_style::nearest;
        // The facts give longitude as east positive, while n.lon is degrees west.
        f.facts = {number_fact("lat", number("%.6f", n.lat)),
                   number_fact("lon", number("%.6f", -n.lon)),
                   text_fact("dms", dms_of(n.lat, n.lon)),
                   number_fact("restriction_km", number("%.2f", n.km)),
                   number_fact("restriction_bearing", number("%.2f", n.bearing)),
                   text_fact("restriction_compass", compass_word(n.bearing)),
                   text_fact("bounding_calls", bounding_calls(*h.list, r))};
        f.points = {vertex(n.lat, n.lon)};
        m.features.push_back(f);
    }
    return true;
}

// Shows a study as lines from the site to the records, then the records, then the site.
void study_map(const report_heading &h, const study_result &r, map_picture &m) {
    std::string text;
    // The full text report is made only for its heading; heading_lines stops at the first blank
    // line.
    format_study(h, r, false, text);
    heading_lines(text, m);
    m.centre_lat = h.lat;
    m.centre_lon = h.lon;
    // No radius and no frame: this map has no search circle. Such a picture cannot go to
    // write_svg, which would divide by the radius.
    m.radius_km = 0.0;
    m.has_frame = false;
    const std::vector<station> &stations = h.list->stations;
    for (const study_row &row : r.rows) {
        // A closest row gets no line, but the loop below still gives it a marker.
        if (row.kind == verdict::closest) continue;
        const station &s = stations[row.station];
        m.features.push_back(
            line_between(std::string(s.call) + " " + verdict_name(row.kind), map_style::pair,
                         vertex(h.lat, h.lon), vertex(s.lat, s.lon),
                         {text_fact("call", s.call), text_fact("relation", relation_name(row.rel)),
                          number_fact("km", number("%.2f", row.km)),
                          number_fact("margin_km", whole(row.margin_km)),
                          text_fact("verdict", verdict_name(row.kind))}));
    }
    // A second pass, so that the markers follow all the lines in the list. The style comes from
    // the margin and the buffer, not from the row's kind.
    for (const study_row &row : r.rows)
        m.features.push_back(record_point(stations[row.station], row.rel, row.required_km, row.km,
                                          row.margin_km, style_of(row.margin_km, h.buffer)));
    m.features.push_back(site_point(h));
}

// An audit has no site, so the centre is left at zero and no site marker is added. The lines
// between pairs come first, then one marker for each record.
void audit_map(const report_heading &h, const audit_result &r, map_picture &m) {
    std::string text;
    add_audit_heading(text, h, r, false);
    heading_lines(text, m);
    m.centre_lat = 0.0;
    m.centre_lon = 0.0;
    m.radius_km = 0.0;
    m.has_frame = false;
    const std::vector<station> &stations = h.list->stations;
    // Each record of a listed pair once, in the style of its worst pair.
    std::map<int, map_style> ends;
    for (const audit_pair &p : audit_pairs_in_order(r)) {
        const station &a = stations[p.a];
        const station &b = stations[p.b];
        // The pair's margin decides the line's style, its verdict fact and what is offered to both
        // ends below.
        const map_style style = style_of(p.margin_km, h.buffer);
        m.features.push_back(line_between(
            std::string(a.call) + " - " + b.call + " " + relation_name(p.rel) + " " +
                whole(p.margin_km) + " km",
            style, vertex(a.lat, a.lon), vertex(b.lat, b.lon),
            {text_fact("call_a", a.call), text_fact("call_b", b.call),
             text_fact("relation", relation_name(p.rel)), number_fact("km", number("%.2f", p.km)),
             number_fact("required_km", whole(p.required_km)),
             number_fact("margin_km", whole(p.margin_km)),
             text_fact("verdict", verdict_of(style))}));
        for (int end : {p.a, p.b}) {
            auto it = ends.find(end);
            // A short style replaces whatever is stored, while any other only fills an empty
            // place. A record first met in a NEAR pair and later in a SHORT one ends as short, and
            // a later NEAR pair does not soften it.
            if (it == ends.end() || style == map_style::short_spaced) ends[end] = style;
        }
    }
    // The map is ordered by station index, so the markers follow the station list and not the
    // order of the pairs.
    for (const auto &[index, style] : ends) {
        const station &s = stations[index];
        map_feature f;
        f.name = s.call;
        f.style = style;
        f.facts = {text_fact("call", s.call), number_fact("channel", whole(s.channel)),
                   text_fact("class", s.klass), text_fact("status", s.status),
                   text_fact("facility_id", s.facility_id)};
        f.points = {vertex(s.lat, s.lon)};
        m.features.push_back(f);
    }
}

}  // namespace tarvolin
