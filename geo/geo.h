// The geodetic calculation: typed entries to decimal degrees, and the
// distance and bearing between two points.
//
// Conventions shared by every function here:
//   - latitudes are degrees north, longitudes degrees west, both positive;
//   - an accepted latitude lies in the open range (0, 90), an accepted
//     longitude in (0, 180);
//   - distances are kilometres, bearings degrees clockwise from north.
// Nothing here touches a screen: callers get numbers and codes back.
#ifndef TARVOLIN_GEO_H
#define TARVOLIN_GEO_H

#include <cstddef>

namespace tarvolin {

// Longest entry a caller may hand over, without its terminating NUL.
constexpr int entry_max = 129;

// Kilometres per statute mile: the factor specified for use with USGS
// topographic maps. Miles are kilometres divided by it.
constexpr double mile_factor = 1.609347219;

// The flat-earth method of 73.208(c) holds up to this distance, km;
// distances above it are computed by the same steps, with a note.
constexpr double flat_earth_limit_km = 475.0;

// Error codes of conv_entry; they index the message table err_msg.
constexpr int err_none = 0;       // the entry is good
constexpr int err_no_slash = 1;   // no slash between latitude and longitude
constexpr int err_latitude = 2;   // latitude outside (0, 90)
constexpr int err_longitude = 3;  // longitude outside (0, 180)

// Reads a number the way strtod does in the "C" locale, but decimal only:
// leading white space, an optional sign, digits with at most one point,
// an optional exponent. A hexadecimal form stops at its x ("0x1E" is 0);
// the spellings of infinity and not-a-number read as strtod reads them.
// The point is the full stop whatever the locale. Anything that is no
// number at the start reads 0. At most entry_max characters of the
// number itself are read.
double read_number(const char *text);

// The form of a number decides its meaning: up to 180 it is decimal
// degrees, up to 18000 degrees and minutes (DDDMM.m), above that degrees,
// minutes and seconds (DDDMMSS.s). Returns decimal degrees.
double decdeg(double l);

// Splits an entry at its first slash into the text before it (lats) and
// after it (lngs). Both buffers must hold at least entry_max + 1 chars and
// the entry must contain a slash. A half longer than entry_max is cut.
void lat_lng(const char *inputs, char *lats, char *lngs);

// Converts one typed entry "LAT/LNG". Returns an error code; only for
// err_none are lat and lng written, in decimal degrees.
int conv_entry(const char *entry, double &lat, double &lng);

// conv_entry on the len characters at entry, which need not end in a NUL:
// the same code and values as conv_entry on them with a NUL after them
// (a NUL among them ends the entry there, as it ends a typed line).
int conv_entry(const char *entry, std::size_t len, double &lat, double &lng);

// conv_entry on FROM and, once FROM is good, on TO, both by their lengths:
// the code of the first bad entry, or err_none with the four values
// written; for any other code none of them is to be used.
int conv_pair(const char *from, std::size_t from_len, const char *to, std::size_t to_len,
              double &from_lat, double &from_lng, double &to_lat, double &to_lng);

// FCC flat-earth distance (47 CFR 73.208(c)) in kilometres from FROM
// (d1, d2) to TO (d3, d4), with the bearing from FROM to TO written through
// brg_ptr: the spherical initial azimuth where it can be formed, otherwise
// the plane estimate. The bearing lies in [0, 360]; identical points give 0.
// The caller keeps the inputs inside the accepted ranges.
double distance(double d1, double d2, double d3, double d4, double *brg_ptr);

// distance and, in one pass, the bearings both ways: returns the distance
// from FROM (d1, d2) to TO (d3, d4) with the bearing from FROM to TO
// written through brg_ptr and the bearing from TO back to FROM through
// reverse_brg_ptr. The three results have the same bits as distance from
// FROM to TO and distance from TO to FROM; the work they share is done
// once.
double distance_both(double d1, double d2, double d3, double d4, double *brg_ptr,
                     double *reverse_brg_ptr);

// The distance of distance alone, with the same bits, without the bearing:
// for a search that measures many pairs and wants the bearing of few.
double distance_km(double d1, double d2, double d3, double d4);

}  // namespace tarvolin

#endif
