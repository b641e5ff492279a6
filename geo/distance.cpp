// Distance and bearing between two points.
//
// The distance is the flat-earth method of 47 CFR 73.208(c): a mean
// latitude, kilometres per degree of latitude and of longitude as short
// cosine series in multiples of it, and the Pythagorean sum of the
// north-south and east-west components. The bearing is first estimated in
// that plane and then, where it can be formed, replaced by the initial
// great-circle azimuth.
//
// Precision. The working values are held in long double (the 80-bit
// extended format, 64-bit significand); the named results brg and dist
// are doubles. Every argument handed to a mathematical function is rounded
// to double at the call and the double function is called; its double
// result rejoins the extended arithmetic. The results are reproducible to
// the last bit only with these roundings exactly where they are written,
// so the build must not contract to fused multiply-adds nor use fast-math.
#include "geo.h"

#include <cmath>

namespace {

// The FCC coefficients: the doubles nearest the published decimals,
// widened. (A long double literal would be a different, closer number.)
// Kilometres per degree of latitude: k0 - k2 cos 2d + k4 cos 4d.
const long double lat_k0 = static_cast<long double>(111.13209);
const long double lat_k2 = static_cast<long double>(0.56605);
const long double lat_k4 = static_cast<long double>(0.0012);
// Kilometres per degree of longitude: k1 cos d - k3 cos 3d + k5 cos 5d.
const long double lng_k1 = static_cast<long double>(111.41513);
const long double lng_k3 = static_cast<long double>(0.09455);
const long double lng_k5 = static_cast<long double>(0.00012);

// The mathematical functions as this computation uses them: the argument
// is rounded to double, the double function is called, and its result is
// handed back widened, so that a product or sum of two such results is
// formed in extended precision and not as a double operation.
long double sin_of(long double x)
{
    return std::sin(static_cast<double>(x));
}

long double cos_of(long double x)
{
    return std::cos(static_cast<double>(x));
}

long double atan_of(long double x)
{
    return std::atan(static_cast<double>(x));
}

long double atan2_of(long double y, long double x)
{
    return std::atan2(static_cast<double>(y), static_cast<double>(x));
}

long double sqrt_of(long double x)
{
    return std::sqrt(static_cast<double>(x));
}

}  // namespace

double distance(double d1, double d2, double d3, double d4, double *brg_ptr)
{
    // Common values, all extended. pi: atan(1.0) is a double, widened; the
    // product by 4 is exact. rd: degrees per radian, an extended quotient.
    const long double pi = 4.0L * atan_of(1.0L);
    const long double rd = 180.0L / pi;

    // Absolute differences, formed in extended from the double inputs.
    const long double d6 = d3 > d1 ? static_cast<long double>(d3) - d1
                                   : static_cast<long double>(d1) - d3;
    const long double d7 = d4 > d2 ? static_cast<long double>(d4) - d2
                                   : static_cast<long double>(d2) - d4;

    // Mean latitude in radians; the sum is extended, so it cannot round
    // as a double sum would.
    long double d = ((static_cast<long double>(d1) + d3) / 2.0L) / rd;

    double brg = 90.0;

    // FCC distance. Each multiple of d is formed in extended and rounded to
    // double as the argument of cos; the series, the sums and the products
    // by the differences are extended.
    const long double la =
        (lat_k0 - lat_k2 * cos_of(2.0L * d) + lat_k4 * cos_of(4.0L * d)) * d6;
    const long double lb = (lng_k1 * cos_of(d) - lng_k3 * cos_of(3.0L * d) +
                            lng_k5 * cos_of(5.0L * d)) *
                           d7;

    // The sum of squares is extended and rounded to double as the argument
    // of sqrt; the root is a double already, so storing it loses nothing.
    const double dist = static_cast<double>(sqrt_of(la * la + lb * lb));

    // Plane bearing. la is 0 exactly when the latitudes are equal; atan2
    // then would see two zeros for identical points, so the starting 90
    // stays. Both components go to atan2 as doubles; the product by rd is
    // extended and rounded to the double brg.
    if (la > 0.0L) {
        brg = static_cast<double>(atan2_of(lb, la) * rd);
    }

    // Quadrant rules on the inputs as passed; each result is formed in
    // extended and rounded to the double brg. TO north and east of FROM
    // matches none of them and keeps brg.
    if (d1 > d3 && d2 > d4) {
        // TO south and east.
        brg = static_cast<double>(180.0L - brg);
    }
    if (d1 > d3 && d2 <= d4) {
        // TO south, and west or on the same meridian.
        brg = static_cast<double>(180.0L + brg);
    }
    if (d1 <= d3 && d2 <= d4) {
        // TO north or on the same parallel, and west or on the same
        // meridian.
        brg = static_cast<double>(360.0L - brg);
    }
    if (d1 == d3 && d2 == d4) {
        // Identical points: the 270 of the rule above means nothing.
        brg = 0.0;
    }

    // The plane bearing stands unless the spherical pass replaces it.
    *brg_ptr = brg;
    if (d1 == d3 && d2 == d4) {
        return dist;
    }

    // Spherical bearing. Latitudes and the longitude difference in
    // radians, extended quotients (the difference extended too).
    const long double a = d1 / rd;
    const long double b = d3 / rd;
    const long double l = (static_cast<long double>(d2) - d4) / rd;

    // Cosine of the central angle: each sin and cos argument is rounded to
    // double at the call; the products and the sum are extended.
    d = sin_of(a) * sin_of(b) + cos_of(a) * cos_of(b) * cos_of(l);

    // Outside the open interval the arc cosine below would divide by zero
    // or take the root of a negative number; the plane bearing stands.
    if (!(-1.0L < d && d < 1.0L)) {
        return dist;
    }

    // Arc cosine from atan and sqrt: 1 - d*d is extended and rounded to
    // double for sqrt; the quotient is extended and rounded to double for
    // atan; pi/2 and the difference are extended. d is now the central
    // angle, strictly between 0 and pi.
    d = pi / 2.0L - atan_of(d / sqrt_of(1.0L - d * d));

    // Cosine of the initial azimuth; every sin and cos argument rounded to
    // double at the call, products, difference and quotient extended. The
    // divisor is positive: cos(a) > 0 below the pole, sin(d) > 0 for a
    // central angle strictly between 0 and pi.
    const long double c =
        (sin_of(b) - sin_of(a) * cos_of(d)) / (cos_of(a) * sin_of(d));

    // As for d: only inside the open interval can the arc cosine be formed.
    if (!(-1.0L < c && c < 1.0L)) {
        return dist;
    }

    // The azimuth in degrees, 0 to 180: the arc cosine formed as above,
    // the product by rd extended and rounded to the double brg.
    brg = static_cast<double>((pi / 2.0L - atan_of(c / sqrt_of(1.0L - c * c))) *
                              rd);

    // TO west of FROM: the azimuth turns the other way round. Extended
    // difference, rounded to double.
    if (l < 0.0L) {
        brg = static_cast<double>(360.0L - brg);
    }

    *brg_ptr = brg;
    return dist;
}
