// The map drawn as an SVG 1.1 picture on a landscape letter page: the
// title and heading above, the map in a square frame (plane at the
// frame's centre, north up), a graticule, a scale bar and a north arrow
// in it, a legend beside it. Nothing outside the file is referred to: the
// text is in the generic sans-serif family.
#include <cmath>

#include "maps.h"
#include "report.h"
#include "where.h"

namespace tarvolin {

namespace {

// The page and the frame, in the picture's units (96 to the inch).
constexpr double page_width = 1056.0;
constexpr double page_height = 816.0;
constexpr double frame_left = 24.0;
constexpr double frame_top = 132.0;
constexpr double frame_side = 664.0;
// Comes to 712, which leaves 344 units up to the right edge of the page for the legend and the
// notes.
constexpr double legend_left = frame_left + frame_side + 24.0;

// Escapes the three characters that would break element content. Quotation marks pass through
// unchanged, so the result suits text between tags but not an attribute value.
void add_text(std::string &out, const std::string &text) {
    for (char c : printable_text(text)) {
        if (c == '&')
            out += "&amp;";
        else if (c == '<')
            out += "&lt;";
        else if (c == '>')
            out += "&gt;";
        else
            out += c;
    }
}

// The frame's plane: kilometres east and north of its centre at the
// centre's scales, so that meridians and parallels are straight.
class frame {
public:
    // The picture's longitudes are west positive and the frame's are east positive, hence the sign
    // change. The factor 1.12 leaves a margin round the search circle: a radius of 50 km gives a
    // half side of 56 km and 332 / 56 = 5.93 units per km. The radius must be above zero, since
    // the scale divides by it.
    explicit frame(const map_picture &m)
        : lat0_(m.centre_lat),
          lon0_(-m.centre_lon),
          km_lat_(km_per_lat_degree(m.centre_lat)),
          km_lon_(km_per_lon_degree(m.centre_lat)),
          half_km_(m.radius_km * 1.12),
          scale_(frame_side / 2.0 / half_km_) {}

    double x(const lon_lat &v) const {
        return frame_left + frame_side / 2.0 + scale_ * km_lon_ * (v.lon - lon0_);
    }
    // Latitude grows northward but the picture's y grows downward, so the offset is subtracted
    // here where x() adds it.
    double y(const lon_lat &v) const {
        return frame_top + frame_side / 2.0 - scale_ * km_lat_ * (v.lat - lat0_);
    }
    // A point exactly on the frame's edge counts as inside.
    bool inside(const lon_lat &v) const {
        return x(v) >= frame_left && x(v) <= frame_left + frame_side && y(v) >= frame_top &&
               y(v) <= frame_top + frame_side;
    }
    double half_km() const { return half_km_; }
    double scale() const { return scale_; }
    // Degrees from the centre to the edge, half the frame's height and not all of it; lon_span()
    // is the same for the width. With a half side of 56 km and about 111 km to the degree this is
    // about 0.5.
    double lat_span() const { return half_km_ / km_lat_; }
    double lon_span() const { return half_km_ / km_lon_; }
    double lat0() const { return lat0_; }
    double lon0() const { return lon0_; }

private:
    double lat0_;
    double lon0_;  // east positive
    double km_lat_;
    double km_lon_;
    // Must stay declared before scale_: members are initialised in order of declaration, and
    // scale_ is computed from this one.
    double half_km_;
    double scale_;  // picture units per km
};

const char *fill_of(map_style s) {
    switch (s) {
    case map_style::site:
        return "#1f4fd8";
    case map_style::nearest:
        return "#00a000";
    case map_style::short_spaced:
        return "#d00000";
    case map_style::near:
        return "#ff9900";
    case map_style::clear:
        return "#808080";
    case map_style::zone:
        return "#ff0000";
    case map_style::spaced:
        return "#00c000";
    case map_style::route:
        return "#c000c0";
    // Leaves the switch for the final return, so a line to a record has the same red as a
    // short-spaced one.
    case map_style::pair:
        break;
    }
    return "#d00000";
}

// Appends one closed subpath to an open d attribute. Z draws the last side, so the ring need not
// repeat its first vertex. It needs at least one vertex, as a Z with no M before it is not a valid
// path.
void add_ring_path(std::string &out, const frame &f, const ring &r) {
    for (std::size_t i = 0; i < r.size(); ++i)
        add(out, "%s%.1f %.1f", i == 0 ? "M" : " L", f.x(r[i]), f.y(r[i]));
    out += " Z";
}

// Draws all polygons of a feature as one path element. Any style but zone gets the green of the
// fully spaced area, whose even-odd rule cuts the holes out whichever way their rings run.
void add_area(std::string &out, const frame &f, const map_feature &a) {
    if (a.style == map_style::zone)
        out +=
            "<path fill=\"#ff0000\" fill-opacity=\"0.22\" stroke=\"#c00000\" "
            "stroke-width=\"1\" d=\"";
    else
        out +=
            "<path fill=\"#00c000\" fill-opacity=\"0.45\" fill-rule=\"evenodd\" "
            "stroke=\"#007000\" stroke-width=\"1.2\" d=\"";
    // Outer rings and holes go into the same d attribute; the spaces keep one ring's Z apart from
    // the next ring's M.
    for (const polygon &p : a.polygons) {
        add_ring_path(out, f, p.outer);
        for (const ring &h : p.holes) {
            out += ' ';
            add_ring_path(out, f, h);
        }
        out += ' ';
    }
    out += "\"/>\n";
}

// Joins only the first and the last point, so vertices between them would not show. The caller
// passes features with more than one point. Ends outside the frame are cut by the clip group that
// write_svg has open.
void add_line(std::string &out, const frame &f, const map_feature &l) {
    const lon_lat &a = l.points.front();
    const lon_lat &b = l.points.back();
    if (l.style == map_style::route)
        add(out,
            "<line x1=\"%.1f\" y1=\"%.1f\" x2=\"%.1f\" y2=\"%.1f\" stroke=\"%s\" "
            "stroke-width=\"2.5\"/>\n",
            f.x(a), f.y(a), f.x(b), f.y(b), fill_of(l.style));
    else
        add(out,
            "<line x1=\"%.1f\" y1=\"%.1f\" x2=\"%.1f\" y2=\"%.1f\" stroke=\"%s\" "
            "stroke-width=\"1.5\" stroke-dasharray=\"6 3\"/>\n",
            f.x(a), f.y(a), f.x(b), f.y(b), fill_of(l.style));
}

// Takes picture units and not a position on the map, so that add_point and the legend draw the
// same symbol.
void add_marker(std::string &out, map_style s, double x, double y) {
    if (s == map_style::site) {
        add(out,
            "<circle cx=\"%.1f\" cy=\"%.1f\" r=\"6\" fill=\"%s\" stroke=\"#ffffff\" "
            "stroke-width=\"1.5\"/>\n",
            x, y, fill_of(s));
    } else if (s == map_style::nearest) {
        // Starts at the diamond's top, 7 above the centre, and goes round in relative steps. For a
        // centre of 100,100 the corners are 100,93, then 107,100, then 100,107, then 93,100.
        add(out,
            "<path d=\"M%.1f %.1f l7 7 l-7 7 l-7 -7 Z\" fill=\"%s\" stroke=\"#ffffff\" "
            "stroke-width=\"1.5\"/>\n",
            x, y - 7.0, fill_of(s));
    } else {
        add(out,
            "<circle cx=\"%.1f\" cy=\"%.1f\" r=\"4\" fill=\"%s\" stroke=\"#000000\" "
            "stroke-width=\"0.6\"/>\n",
            x, y, fill_of(s));
    }
}

// Expects a feature with exactly one point. One outside the frame is dropped whole, so that no
// label appears for a marker that cannot be seen.
void add_point(std::string &out, const frame &f, const map_feature &p) {
    const lon_lat &v = p.points[0];
    if (!f.inside(v)) return;
    add_marker(out, p.style, f.x(v), f.y(v));
    add(out, "<text x=\"%.1f\" y=\"%.1f\" font-size=\"%s\"%s>", f.x(v) + 8.0, f.y(v) - 5.0,
        p.style == map_style::site || p.style == map_style::nearest ? "13" : "11",
        p.style == map_style::site || p.style == map_style::nearest ? " font-weight=\"bold\"" : "");
    add_text(out, p.name);
    out += "</text>\n";
}

// A round step of degrees that puts a few lines across the span.
double graticule_step(double span_deg) {
    // Must stay in ascending order, because the first step that fits is returned.
    static const double steps[] = {0.01, 0.02, 0.05, 0.1, 0.2, 0.25, 0.5, 1.0, 2.0, 5.0, 10.0};
    for (double s : steps) {
        // The span is measured from the centre to the edge, so it is doubled, and the step may
        // divide the full width into eight parts at most. For a span of 0.504, 1.008 / 0.1 is
        // 10.08 and too many, while 1.008 / 0.2 is 5.04, so the step is 0.2.
        if (2.0 * span_deg / s <= 8.0) return s;
    }
    return 20.0;
}

void add_graticule(std::string &out, const frame &f) {
    out += "<g stroke=\"#9090a0\" stroke-width=\"0.6\" fill=\"none\">\n";
    const double lat_step = graticule_step(f.lat_span());
    const double lon_step = graticule_step(f.lon_span());
    // Labels are collected apart and written in a second group: the first group's stroke would
    // outline the letters, and this way the text also lies above the lines.
    std::string labels;
    // Lines are counted as whole multiples of the step, which keeps them on round values with no
    // error building up. With centre 40.1, span 0.504 and step 0.2 the multiples run from 198 to
    // 203, that is from 39.6 to 40.6 degrees.
    const long lat_first = std::lround(std::ceil((f.lat0() - f.lat_span()) / lat_step));
    const long lat_last = std::lround(std::floor((f.lat0() + f.lat_span()) / lat_step));
    for (long k = lat_first; k <= lat_last; ++k) {
        const double lat = static_cast<double>(k) * lat_step;
        const double y = f.y(lon_lat{f.lon0(), lat});
        add(out, "<line x1=\"%.1f\" y1=\"%.1f\" x2=\"%.1f\" y2=\"%.1f\"/>\n", frame_left, y,
            frame_left + frame_side, y);
        add(labels, "<text x=\"%.1f\" y=\"%.1f\">%.2f&#176;N</text>\n", frame_left + 3.0, y - 3.0,
            lat);
    }
    const long lon_first = std::lround(std::ceil((f.lon0() - f.lon_span()) / lon_step));
    const long lon_last = std::lround(std::floor((f.lon0() + f.lon_span()) / lon_step));
    for (long k = lon_first; k <= lon_last; ++k) {
        const double lon = static_cast<double>(k) * lon_step;
        const double x = f.x(lon_lat{lon, f.lat0()});
        add(out, "<line x1=\"%.1f\" y1=\"%.1f\" x2=\"%.1f\" y2=\"%.1f\"/>\n", x, frame_top, x,
            frame_top + frame_side);
        // Longitude is east positive here, so the sign becomes a letter: -98.5 is shown as 98.50
        // W.
        add(labels, "<text x=\"%.1f\" y=\"%.1f\">%.2f&#176;%s</text>\n", x + 3.0, frame_top + 11.0,
            std::fabs(lon), lon <= 0.0 ? "W" : "E");
    }
    out += "</g>\n<g font-size=\"9\" fill=\"#404050\">\n";
    out += labels;
    out += "</g>\n";
}

// Takes the longest round length that fits in a quarter of the frame's width. A half side of 56 km
// allows 28 km, so the bar is 25 km long.
void add_scale_bar(std::string &out, const frame &f) {
    static const double lengths[] = {1, 2, 5, 10, 20, 25, 50, 100, 200, 250, 500};
    double km = lengths[0];
    for (double l : lengths) {
        // The list ascends, so the last length that fits wins. If none fits, the first entry, 1
        // km, stays.
        if (l <= f.half_km() / 2.0) km = l;
    }
    const double x = frame_left + 16.0;
    const double y = frame_top + frame_side - 22.0;
    const double w = km * f.scale();
    // The pale backing is written before the bar and its figures, because later elements cover
    // earlier ones.
    add(out,
        "<rect x=\"%.1f\" y=\"%.1f\" width=\"%.1f\" height=\"30\" fill=\"#ffffff\" "
        "fill-opacity=\"0.85\"/>\n",
        x - 8.0, y - 18.0, w + 56.0);
    add(out,
        "<path d=\"M%.1f %.1f v6 h%.1f v-6 M%.1f %.1f v6\" stroke=\"#000000\" "
        "stroke-width=\"1.5\" fill=\"none\"/>\n",
        x, y - 3.0, w, x + w / 2.0, y);
    add(out,
        "<g font-size=\"10\"><text x=\"%.1f\" y=\"%.1f\" text-anchor=\"middle\">0</text>"
        "<text x=\"%.1f\" y=\"%.1f\" text-anchor=\"middle\">%g km</text></g>\n",
        x, y - 6.0, x + w, y - 6.0, km);
}

// Needs no frame object: meridians are vertical over the whole map, so the arrow is the same for
// any centre.
void add_north_arrow(std::string &out) {
    const double x = frame_left + frame_side - 30.0;
    const double y = frame_top + frame_side - 70.0;
    add(out,
        "<rect x=\"%.1f\" y=\"%.1f\" width=\"30\" height=\"60\" fill=\"#ffffff\" "
        "fill-opacity=\"0.85\"/>\n",
        x - 15.0, y - 6.0);
    add(out,
        "<path d=\"M%.1f %.1f l9 26 l-9 -7 l-9 7 Z\" fill=\"#000000\"/>\n"
        "<text x=\"%.1f\" y=\"%.1f\" font-size=\"14\" font-weight=\"bold\" "
        "text-anchor=\"middle\">N</text>\n",
        x, y, x, y + 42.0);
}

void add_legend(std::string &out, const map_picture &m) {
    // Indexed by the numeric value of map_style, so each value must be below 9. A new style needs
    // a longer array and a row in the table below.
    bool seen[9] = {};
    for (const map_feature &f : m.features) {
        // A feature without geometry, such as a spaced area with no polygons, does not earn a
        // legend row.
        if (!f.points.empty() || !f.polygons.empty()) seen[static_cast<int>(f.style)] = true;
    }
    // The order here is the order on the page. The texts are printed without add_text, so they
    // must not contain markup characters.
    const struct {
        map_style style;
        const char *text;
    } rows[] = {
        {map_style::site, "site studied"},
        {map_style::nearest, "nearest fully spaced point"},
        {map_style::route, "site restriction"},
        {map_style::spaced, "fully spaced area"},
        {map_style::zone, "zone a record forbids"},
        {map_style::short_spaced, "record SHORT at the site"},
        {map_style::near, "record NEAR at the site"},
        {map_style::clear, "record clear at the site"},
        {map_style::pair, "line to a record"},
    };
    double y = frame_top + 10.0;
    add(out, "<text x=\"%.1f\" y=\"%.1f\" font-size=\"14\" font-weight=\"bold\">Legend</text>\n",
        legend_left, y);
    y += 24.0;
    for (const auto &row : rows) {
        if (!seen[static_cast<int>(row.style)]) continue;
        const double x = legend_left + 10.0;
        // The opacities and outline colours repeat those in add_area; change both together or the
        // swatch will no longer match the map.
        if (row.style == map_style::zone || row.style == map_style::spaced) {
            add(out,
                "<rect x=\"%.1f\" y=\"%.1f\" width=\"20\" height=\"12\" fill=\"%s\" "
                "fill-opacity=\"%s\" stroke=\"%s\"/>\n",
                x - 10.0, y - 10.0, fill_of(row.style),
                row.style == map_style::zone ? "0.22" : "0.45",
                row.style == map_style::zone ? "#c00000" : "#007000");
        } else if (row.style == map_style::route || row.style == map_style::pair) {
            add(out,
                "<line x1=\"%.1f\" y1=\"%.1f\" x2=\"%.1f\" y2=\"%.1f\" stroke=\"%s\" "
                "stroke-width=\"2.5\"%s/>\n",
                x - 10.0, y - 4.0, x + 10.0, y - 4.0, fill_of(row.style),
                row.style == map_style::pair ? " stroke-dasharray=\"6 3\"" : "");
        } else {
            // The text's y is its baseline, so the symbol is raised by 4 to sit level with the
            // middle of the letters.
            add_marker(out, row.style, x, y - 4.0);
        }
        add(out, "<text x=\"%.1f\" y=\"%.1f\" font-size=\"12\">%s</text>\n", x + 20.0, y, row.text);
        y += 22.0;
    }
    y += 16.0;
    // The notes continue from where the rows ended, so their place depends on how many styles were
    // seen. Lines are not wrapped.
    for (const std::string &line : m.notes) {
        add(out, "<text x=\"%.1f\" y=\"%.1f\" font-size=\"12\">", legend_left, y);
        add_text(out, line);
        out += "</text>\n";
        y += 16.0;
    }
}

}  // namespace

// Appends the whole document to out. SVG paints in the order written, so the sequence of calls
// here decides what covers what. The picture needs a radius above zero, since the frame's scale is
// derived from it.
void write_svg(const map_picture &m, std::string &out) {
    const frame f(m);
    add(out,
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<svg xmlns=\"http://www.w3.org/2000/svg\" version=\"1.1\" width=\"11in\" "
        "height=\"8.5in\" viewBox=\"0 0 %.0f %.0f\" font-family=\"sans-serif\">\n",
        page_width, page_height);
    out += "<title>";
    add_text(out, m.title);
    out += "</title>\n<desc>";
    for (const std::string &line : m.heading) {
        add_text(out, line);
        out += '\n';
    }
    out += "</desc>\n";
    add(out,
        "<defs><clipPath id=\"frame\"><rect x=\"%.1f\" y=\"%.1f\" width=\"%.1f\" "
        "height=\"%.1f\"/></clipPath></defs>\n",
        frame_left, frame_top, frame_side, frame_side);
    add(out, "<rect x=\"0\" y=\"0\" width=\"%.0f\" height=\"%.0f\" fill=\"#ffffff\"/>\n",
        page_width, page_height);
    add(out, "<text x=\"%.1f\" y=\"30\" font-size=\"18\" font-weight=\"bold\">", frame_left);
    add_text(out, m.title);
    out += "</text>\n";
    // Baselines run 50, 63, 76 and on by 13, so seven lines end at 128, just above the frame's top
    // at 132.
    double y = 50.0;
    for (const std::string &line : m.heading) {
        // Preserved white space keeps the columns that the report's heading lines up with runs of
        // spaces.
        add(out, "<text x=\"%.1f\" y=\"%.1f\" font-size=\"11\" xml:space=\"preserve\">", frame_left,
            y);
        add_text(out, line);
        out += "</text>\n";
        y += 13.0;
    }
    // Zones and lines may reach far outside the square; the clip path defined above cuts them at
    // its edge.
    out += "<g clip-path=\"url(#frame)\">\n";
    add(out, "<rect x=\"%.1f\" y=\"%.1f\" width=\"%.1f\" height=\"%.1f\" fill=\"#f4f6fa\"/>\n",
        frame_left, frame_top, frame_side, frame_side);
    // Areas go first, so that the graticule, the bound, the lines and the markers stay visible
    // over their fills.
    for (const map_feature &a : m.features) {
        if (!a.polygons.empty()) add_area(out, f, a);
    }
    add_graticule(out, f);
    if (!m.bound.empty()) {
        out +=
            "<path fill=\"none\" stroke=\"#202060\" stroke-width=\"1.2\" "
            "stroke-dasharray=\"8 4\" d=\"";
        add_ring_path(out, f, m.bound);
        out += "\"/>\n";
    }
    for (const map_feature &l : m.features) {
        if (l.points.size() > 1) add_line(out, f, l);
    }
    // Two passes over the points: the records first, then the site and the nearest point, so that
    // a crowd of records cannot hide the answer.
    for (const map_feature &p : m.features) {
        if (p.points.size() == 1 && p.style != map_style::site && p.style != map_style::nearest)
            add_point(out, f, p);
    }
    for (const map_feature &p : m.features) {
        if (p.points.size() == 1 && (p.style == map_style::site || p.style == map_style::nearest))
            add_point(out, f, p);
    }
    out += "</g>\n";
    // The border is drawn after the clip group is closed; inside it the outer half of the stroke
    // would be cut away.
    add(out,
        "<rect x=\"%.1f\" y=\"%.1f\" width=\"%.1f\" height=\"%.1f\" fill=\"none\" "
        "stroke=\"#000000\" stroke-width=\"1.2\"/>\n",
        frame_left, frame_top, frame_side, frame_side);
    add_scale_bar(out, f);
    add_north_arrow(out);
    add_legend(out, m);
    out += "</svg>\n";
}

}  // namespace tarvolin
