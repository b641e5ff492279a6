// A map of a study, an audit or a search for where a station can go, and
// its writing as KML 2.2, as GeoJSON (RFC 7946) and as an SVG 1.1
// picture.
#ifndef TARVOLIN_MAPS_H
#define TARVOLIN_MAPS_H

#include <string>
#include <vector>

#include "area.h"

namespace tarvolin {

// How a feature is drawn.
enum class map_style {
    site,     // the site studied
    nearest,  // the nearest fully spaced point
    short_spaced,
    near,
    clear,
    zone,    // the area a record forbids
    spaced,  // the fully spaced area
    route,   // the line from the site to the nearest point
    pair,    // a line between two records of the audit, or to a record from the site
};

// A fact shown with a feature: a text, or a number written as it stands.
struct map_fact {
    std::string key;
    std::string value;
    bool number;
};

struct map_feature {
    std::string name;
    map_style style;
    std::vector<map_fact> facts;
    // One of: a point (points has one vertex), a line (two vertices), or
    // polygons.
    std::vector<lon_lat> points;
    std::vector<polygon> polygons;
};

struct map_picture {
    std::string title;                  // one line
    std::vector<std::string> heading;   // the lines under the title
    std::vector<map_feature> features;  // drawn in this order
    // What the picture shows: a square about this point.
    double centre_lat;
    double centre_lon;  // degrees west
    double radius_km;
    bool has_frame;                  // the frame above is set; else the features' own extent
    ring bound;                      // drawn as the outline of the search, when not empty
    std::vector<std::string> notes;  // the answer, beside the picture
};

void write_kml(const map_picture &m, std::string &out);
void write_geojson(const map_picture &m, std::string &out);
void write_svg(const map_picture &m, std::string &out);

// A text made fit for XML and JSON: valid UTF-8 kept, any other byte and
// every control character but none shown as '?'.
std::string printable_text(const std::string &text);

}  // namespace tarvolin

#endif
