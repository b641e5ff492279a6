// The map written as KML 2.2 and as GeoJSON.
#include "maps.h"

#include <cstdio>

namespace tarvolin {

namespace {

// The length of the UTF-8 sequence at text[i], or 0 when it is none.
std::size_t utf8_length(const std::string &text, std::size_t i) {
    // Read as unsigned, because a plain char may be signed and bytes from 0x80 up would then
    // compare as negative.
    const unsigned char c = static_cast<unsigned char>(text[i]);
    std::size_t n = 0;
    unsigned least = 0;
    // Leads 0xc0 and 0xc1 are left out: they could only spell codes below 0x80, which take one
    // byte. A continuation byte, 0x80 to 0xbf, is no lead either and ends in the 0 below.
    if (c >= 0xc2 && c <= 0xdf) {
        n = 2;
        least = 0x80;
    } else if (c >= 0xe0 && c <= 0xef) {
        n = 3;
        least = 0x800;
    } else if (c >= 0xf0 && c <= 0xf4) {
        n = 4;
        least = 0x10000;
    } else {
        return 0;
    }
    // A sequence cut off by the end of the text is refused here, which also keeps the reads of
    // text[i + k] in range.
    if (i + n > text.size()) return 0;
    // The mask keeps the lead's payload bits: 0x1f for n = 2, 0x0f for 3, 0x07 for 4. So 0xc3 0xa9
    // gives 3, then (3 << 6) | 0x29 = 0xe9.
    unsigned code = c & (0xffU >> (n + 1));
    for (std::size_t k = 1; k < n; ++k) {
        const unsigned char d = static_cast<unsigned char>(text[i + k]);
        if ((d & 0xc0) != 0x80) return 0;
        code = (code << 6) | (d & 0x3fU);
    }
    // The lead and continuation bits alone still let through overlong forms (0xe0 0x80 0x80 gives
    // 0, below 0x800), the surrogates, and codes past the last one, such as those that start 0xf4
    // 0x90.
    if (code < least || code > 0x10ffff || (code >= 0xd800 && code <= 0xdfff)) return 0;
    return n;
}

// Longitude goes first, as both KML and GeoJSON want it. In degrees the longest pair,
// "-180.000000,-90.000000", takes 22 characters, well within the buffer.
void add_coordinate(std::string &out, const lon_lat &v) {
    char text[64];
    std::snprintf(text, sizeof text, "%.6f,%.6f", v.lon, v.lat);
    out += text;
}

// ---------------------------------------------------------------------------
// KML

void add_xml_text(std::string &out, const std::string &text) {
    // Going byte by byte cannot split a UTF-8 sequence, since its bytes are all 0x80 or more and
    // so match none of the cases. The quote is escaped because fact keys are also written inside a
    // double-quoted attribute.
    for (char c : printable_text(text)) {
        switch (c) {
        case '&':
            out += "&amp;";
            break;
        case '<':
            out += "&lt;";
            break;
        case '>':
            out += "&gt;";
            break;
        case '"':
            out += "&quot;";
            break;
        default:
            out += c;
        }
    }
}

// Each word must match a Style id in kml_styles, or the placemark's styleUrl points at nothing.
// GeoJSON writes the same words as its "style" property.
const char *style_id(map_style s) {
    switch (s) {
    case map_style::site:
        return "site";
    case map_style::nearest:
        return "nearest";
    case map_style::short_spaced:
        return "short";
    case map_style::near:
        return "near";
    case map_style::clear:
        return "clear";
    case map_style::zone:
        return "zone";
    case map_style::spaced:
        return "spaced";
    case map_style::route:
        return "route";
    case map_style::pair:
        break;
    }
    return "pair";
}

// The styles, colours as KML writes them: alpha, blue, green, red.
const char kml_styles[] =
    "<Style id=\"site\"><IconStyle><color>ffff0000</color><scale>1.2</scale></IconStyle>"
    "</Style>\n"
    "<Style id=\"nearest\"><IconStyle><color>ff00c000</color><scale>1.2</scale></IconStyle>"
    "</Style>\n"
    "<Style id=\"short\"><IconStyle><color>ff0000ff</color></IconStyle></Style>\n"
    "<Style id=\"near\"><IconStyle><color>ff00a5ff</color></IconStyle></Style>\n"
    "<Style id=\"clear\"><IconStyle><color>ff808080</color></IconStyle></Style>\n"
    "<Style id=\"zone\"><LineStyle><color>ff0000d0</color><width>1</width></LineStyle>"
    "<PolyStyle><color>400000ff</color></PolyStyle></Style>\n"
    "<Style id=\"spaced\"><LineStyle><color>ff008000</color><width>1</width></LineStyle>"
    "<PolyStyle><color>6000c000</color></PolyStyle></Style>\n"
    "<Style id=\"route\"><LineStyle><color>ffff00ff</color><width>3</width></LineStyle>"
    "</Style>\n"
    "<Style id=\"pair\"><LineStyle><color>ff0000ff</color><width>2</width></LineStyle>"
    "</Style>\n";

// The closing vertex is not added here: the ring must already end on its first one, as both
// formats require.
void add_kml_ring(std::string &out, const ring &r) {
    out += "<LinearRing><coordinates>";
    for (std::size_t i = 0; i < r.size(); ++i) {
        if (i > 0) out += ' ';
        add_coordinate(out, r[i]);
    }
    out += "</coordinates></LinearRing>";
}

void add_kml_polygon(std::string &out, const polygon &p) {
    out += "<Polygon><outerBoundaryIs>";
    add_kml_ring(out, p.outer);
    out += "</outerBoundaryIs>";
    for (const ring &h : p.holes) {
        out += "<innerBoundaryIs>";
        add_kml_ring(out, h);
        out += "</innerBoundaryIs>";
    }
    out += "</Polygon>";
}

// The kind is told by counts alone, and points win over polygons when a feature has both. With
// neither, an empty MultiGeometry would come out, so write_kml passes has_geometry's check first.
void add_kml_geometry(std::string &out, const map_feature &f) {
    if (f.points.size() == 1) {
        out += "<Point><coordinates>";
        add_coordinate(out, f.points[0]);
        out += "</coordinates></Point>";
    } else if (f.points.size() > 1) {
        out += "<LineString><tessellate>1</tessellate><coordinates>";
        for (std::size_t i = 0; i < f.points.size(); ++i) {
            if (i > 0) out += ' ';
            add_coordinate(out, f.points[i]);
        }
        out += "</coordinates></LineString>";
    } else if (f.polygons.size() == 1) {
        add_kml_polygon(out, f.polygons[0]);
    } else {
        out += "<MultiGeometry>";
        for (const polygon &p : f.polygons) add_kml_polygon(out, p);
        out += "</MultiGeometry>";
    }
}

void add_kml_feature(std::string &out, const map_feature &f) {
    out += "<Placemark><name>";
    add_xml_text(out, f.name);
    out += "</name>\n<description>";
    // The facts are written twice: here as lines to read in the balloon, and below as named values
    // that a program can pick out.
    for (std::size_t i = 0; i < f.facts.size(); ++i) {
        if (i > 0) out += "\n";
        add_xml_text(out, f.facts[i].key + ": " + f.facts[i].value);
    }
    out += "</description>\n<styleUrl>#";
    out += style_id(f.style);
    out += "</styleUrl>\n<ExtendedData>";
    for (const map_fact &fact : f.facts) {
        out += "<Data name=\"";
        add_xml_text(out, fact.key);
        out += "\"><value>";
        add_xml_text(out, fact.value);
        out += "</value></Data>";
    }
    out += "</ExtendedData>\n";
    add_kml_geometry(out, f);
    out += "</Placemark>\n";
}

bool has_geometry(const map_feature &f) { return !f.points.empty() || !f.polygons.empty(); }

// ---------------------------------------------------------------------------
// GeoJSON

void add_json_text(std::string &out, const std::string &text) {
    out += '"';
    // Only the quote and the backslash need escaping, because printable_text has already turned
    // the control characters, which JSON forbids in a string, into '?'.
    for (char c : printable_text(text)) {
        if (c == '"' || c == '\\') out += '\\';
        out += c;
    }
    out += '"';
}

// Serves lines as well as rings, since a LineString's coordinates are the same array of pairs.
void add_json_ring(std::string &out, const ring &r) {
    out += '[';
    for (std::size_t i = 0; i < r.size(); ++i) {
        if (i > 0) out += ',';
        out += '[';
        add_coordinate(out, r[i]);
        out += ']';
    }
    out += ']';
}

// The order carries the meaning: GeoJSON takes the first ring as the outer edge and the rest as
// holes, with no names to tell them apart.
void add_json_polygon(std::string &out, const polygon &p) {
    out += '[';
    add_json_ring(out, p.outer);
    for (const ring &h : p.holes) {
        out += ',';
        add_json_ring(out, h);
    }
    out += ']';
}

void add_json_geometry(std::string &out, const map_feature &f) {
    if (f.points.size() == 1) {
        out += "{\"type\":\"Point\",\"coordinates\":[";
        add_coordinate(out, f.points[0]);
        out += "]}";
    } else if (f.points.size() > 1) {
        out += "{\"type\":\"LineString\",\"coordinates\":";
        add_json_ring(out, f.points);
        out += '}';
    } else if (f.polygons.size() == 1) {
        out += "{\"type\":\"Polygon\",\"coordinates\":";
        add_json_polygon(out, f.polygons[0]);
        out += '}';
    } else {
        out += "{\"type\":\"MultiPolygon\",\"coordinates\":[";
        for (std::size_t i = 0; i < f.polygons.size(); ++i) {
            if (i > 0) out += ',';
            add_json_polygon(out, f.polygons[i]);
        }
        out += "]}";
    }
}

void add_json_feature(std::string &out, const map_feature &f) {
    out += "{\"type\":\"Feature\",\"properties\":{\"name\":";
    add_json_text(out, f.name);
    out += ",\"style\":";
    add_json_text(out, style_id(f.style));
    // The facts join "name" and "style" in one object, so a fact with either key would repeat a
    // member. As those two come first, each fact can lead with its comma, and no facts leaves none
    // over.
    for (const map_fact &fact : f.facts) {
        out += ',';
        add_json_text(out, fact.key);
        out += ':';
        // A number goes out unquoted and unchecked, so its value must already be a JSON number:
        // "-3" or "12.5" will do, while "+3", ".5" or an empty text would break the whole
        // document.
        if (fact.number)
            out += fact.value;
        else
            add_json_text(out, fact.value);
    }
    out += "},\"geometry\":";
    add_json_geometry(out, f);
    out += '}';
}

}  // namespace

std::string printable_text(const std::string &text) {
    std::string out;
    std::size_t i = 0;
    while (i < text.size()) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        if (c >= 0x80) {
            const std::size_t n = utf8_length(text, i);
            if (n == 0) {
                out += '?';
                ++i;
            } else {
                out.append(text, i, n);
                i += n;
            }
            continue;
        }
        // Line feeds and tabs count as control characters here, so a text of several lines must be
        // passed line by line.
        out += c < 0x20 || c == 0x7f ? '?' : static_cast<char>(c);
        ++i;
    }
    return out;
}

// Appends to out without clearing it, so out must be empty for the result to stand as a document.
// The frame, the bound and the notes of the picture are not written.
void write_kml(const map_picture &m, std::string &out) {
    out +=
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<kml xmlns=\"http://www.opengis.net/kml/2.2\">\n<Document>\n<name>";
    add_xml_text(out, m.title);
    out += "</name>\n<description>";
    for (std::size_t i = 0; i < m.heading.size(); ++i) {
        // The line feed is added outside add_xml_text, which would show it as '?'.
        if (i > 0) out += '\n';
        add_xml_text(out, m.heading[i]);
    }
    out += "</description>\n";
    out += kml_styles;
    out += "<Folder>\n<name>";
    add_xml_text(out, m.title);
    out += "</name>\n";
    for (const map_feature &f : m.features) {
        if (has_geometry(f)) add_kml_feature(out, f);
    }
    out += "</Folder>\n</Document>\n</kml>\n";
}

// Appends like write_kml and leaves out the same parts of the picture. The title and heading are
// extra members beside "features", which GeoJSON allows.
void write_geojson(const map_picture &m, std::string &out) {
    out += "{\"type\":\"FeatureCollection\",\"title\":";
    add_json_text(out, m.title);
    out += ",\"heading\":[";
    for (std::size_t i = 0; i < m.heading.size(); ++i) {
        if (i > 0) out += ',';
        add_json_text(out, m.heading[i]);
    }
    out += "],\"features\":[";
    // A flag, not the index, decides the comma: if the first feature has no geometry and is
    // skipped, an index test would put a comma before the first one written.
    bool first = true;
    for (const map_feature &f : m.features) {
        if (!has_geometry(f)) continue;
        out += first ? "\n" : ",\n";
        first = false;
        add_json_feature(out, f);
    }
    out += "\n]}\n";
}

}  // namespace tarvolin
