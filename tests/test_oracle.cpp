// The distance and the bearing checked against a second opinion that shares
// no code with ours: GeographicLib's geodesics, on a sphere for the bearing
// and on the WGS84 ellipsoid for the distance. The six FCC coefficients,
// which no such comparison can see, are pinned by distances worked by hand
// at high precision from the published formula.
//
// GeographicLib counts longitude east-positive; this program takes it
// west-positive. Every crossing between the two below changes the sign.
#include "geo.h"

#include <GeographicLib/Geodesic.hpp>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <numbers>
#include <random>

using namespace tarvolin;

namespace {

using GeographicLib::Geodesic;

// Seeded variates. The uniform one is built from the engine's top 53 bits
// here rather than by std::uniform_real_distribution, whose algorithm is the
// standard library's own choice: the pairs, and with them the measured
// figures quoted below, are the same with every library.
class Sampler {
public:
    explicit Sampler(std::uint64_t seed) : engine(seed) {}

    // Uniform in [lo, hi).
    double between(double lo, double hi) {
        const double unit = static_cast<double>(engine() >> 11) * 0x1p-53;
        return lo + (hi - lo) * unit;
    }

    // Log-uniform in [lo, hi): every decade of the range equally often.
    double log_between(double lo, double hi) {
        return std::exp(between(std::log(lo), std::log(hi)));
    }

private:
    std::mt19937_64 engine;
};

// A point as distance takes it: degrees north and degrees WEST.
struct Point {
    double lat;
    double lng;
};

struct Pair {
    Point from;
    Point to;
};

// Inside the accepted ranges, with the latitude kept up to max_lat.
bool accepted(Point p, double max_lat) {
    return p.lat > 0.0 && p.lat < 90.0 && p.lat <= max_lat && p.lng > 0.0 && p.lng < 180.0;
}

// The point reached from `from` along the geodesic leaving at `azimuth`
// (degrees clockwise from north) after `metres`.
Point destination(const Geodesic &g, Point from, double azimuth, double metres) {
    double lat = 0.0;
    double lon_east = 0.0;
    g.Direct(from.lat, -from.lng, azimuth, metres, lat, lon_east);
    return {lat, -lon_east};
}

// Azimuth at `from` of the geodesic to `to`, degrees in (-180, 180].
double initial_azimuth(const Geodesic &g, Point from, Point to) {
    double metres = 0.0;
    double azimuth = 0.0;
    double azimuth_at_to = 0.0;
    g.Inverse(from.lat, -from.lng, to.lat, -to.lng, metres, azimuth, azimuth_at_to);
    return azimuth;
}

double geodesic_km(const Geodesic &g, Point from, Point to) {
    double metres = 0.0;
    g.Inverse(from.lat, -from.lng, to.lat, -to.lng, metres);
    return metres / 1000.0;
}

// An angle difference folded into (-180, 180].
double folded(double degrees) {
    const double r = std::remainder(degrees, 360.0);
    return r == -180.0 ? 180.0 : r;
}

double bearing_of(const Pair &p) {
    double brg = std::numeric_limits<double>::quiet_NaN();
    distance(p.from.lat, p.from.lng, p.to.lat, p.to.lng, &brg);
    return brg;
}

// ---------------------------------------------------------------------------
// Bearing against the initial azimuth on a sphere

// The bearing is worked from the cosine of the central angle, which loses
// digits as the points close in: near a due-north or due-south course the
// arc cosine of the azimuth magnifies that loss most. So the agreement to
// expect depends on the distance, and is bounded band by band. Below 10 m
// the formula can be arbitrarily far off; nothing is bounded there.
//
// The bounds come from measurement on this test's own pairs (seed and
// counts below; glibc 2.36, GeographicLib 2.1.2). The worst pair of a band
// lies near a due-north or due-south course, where the rounding of the
// last bit decides how far off it comes out: nudging the four inputs of
// every pair by up to two units in the last place each, as a stand-in for
// another libm or library version, raised a band's largest difference by
// up to four times (100 m to 1 km: 0.00126 to 0.0052 degree). Each bound
// is about twice the largest difference seen in those trials, rounded to a
// plain figure. Where the guards fall back to the plane bearing (one pair
// of the shortest band here), the difference is the plane estimate's; it
// stays inside the same bounds.
struct BearingBand {
    double min_m;
    double max_m;
    double bound_deg;
};

constexpr BearingBand bearing_bands[] = {
    // Largest difference, degrees: as measured, and with the inputs nudged.
    {10.0, 100.0, 0.35},     // 0.144, 0.172
    {100.0, 1.0e3, 0.01},    // 0.00126, 0.0052
    {1.0e3, 1.0e4, 5.0e-6},  // 2.06e-6, 2.6e-6
    {1.0e4, 1.0e5, 2.0e-7},  // 6.9e-8, 9.1e-8
    {1.0e5, 1.0e6, 1.0e-8},  // 2.58e-9, 3.6e-9
};
constexpr int band_count = sizeof bearing_bands / sizeof bearing_bands[0];
constexpr int pairs_per_band = 300;

// FROM uniform over the accepted ranges (latitude up to 80), TO placed on
// the sphere at a uniform azimuth and a log-uniform distance inside the
// band; a TO outside the accepted ranges is drawn again.
class SphereBands : public ::testing::Test {
protected:
    // A sphere of the earth's mean radius; the azimuth does not depend on
    // the radius.
    const Geodesic sphere{6371008.8, 0.0};
    Pair pairs[band_count][pairs_per_band];
    int filled[band_count] = {};

    void SetUp() override {
        Sampler sample(19881109);
        for (int band = 0; band < band_count; ++band) {
            const BearingBand &b = bearing_bands[band];
            for (int draws = 0; filled[band] < pairs_per_band && draws < 20 * pairs_per_band;
                 ++draws) {
                const Point from = {sample.between(0.0, 80.0), sample.between(0.0, 180.0)};
                const double azimuth = sample.between(-180.0, 180.0);
                const double metres = sample.log_between(b.min_m, b.max_m);
                const Point to = destination(sphere, from, azimuth, metres);
                if (accepted(from, 80.0) && accepted(to, 90.0)) {
                    pairs[band][filled[band]++] = {from, to};
                }
            }
        }
    }
};

// A lost wrap (a bearing below 0 or past 360) fails here whatever the
// distance; a wrong sign of the longitude difference or a turn to the
// wrong half-circle fails the agreement below.
TEST_F(SphereBands, EveryBearingLiesFrom0To360) {
    for (int band = 0; band < band_count; ++band) {
        ASSERT_EQ(pairs_per_band, filled[band]) << "band " << band;
        for (const Pair &p : pairs[band]) {
            const double brg = bearing_of(p);
            ASSERT_TRUE(brg >= 0.0 && brg <= 360.0)
                << brg << " from " << p.from.lat << '/' << p.from.lng << " to " << p.to.lat << '/'
                << p.to.lng;
        }
    }
}

TEST_F(SphereBands, BearingAgreesWithTheSphericalAzimuthByDistance) {
    for (int band = 0; band < band_count; ++band) {
        const BearingBand &b = bearing_bands[band];
        SCOPED_TRACE(::testing::Message() << b.min_m << " to " << b.max_m << " m");
        ASSERT_EQ(pairs_per_band, filled[band]);
        double worst = 0.0;
        Pair worst_pair{};
        for (const Pair &p : pairs[band]) {
            const double off =
                std::fabs(folded(bearing_of(p) - initial_azimuth(sphere, p.from, p.to)));
            // Written so that a NaN becomes the worst and fails below.
            if (!(off <= worst)) {
                worst = off;
                worst_pair = p;
            }
        }
        std::printf("bearing, %g to %g m: largest difference %.3g degree\n", b.min_m, b.max_m,
                    worst);
        EXPECT_LE(worst, b.bound_deg)
            << "from " << worst_pair.from.lat << '/' << worst_pair.from.lng << " to "
            << worst_pair.to.lat << '/' << worst_pair.to.lng;
    }
}

// ---------------------------------------------------------------------------
// Distance against the ellipsoidal geodesic

constexpr double earth_radius_km = 6371.0;

// How far the flat-earth distance may stray from the WGS84 geodesic for a
// pair s kilometres apart whose higher point lies at max_lat degrees.
//
// Two things part them. The coefficients model an ellipsoid slightly
// unlike WGS84: on short pairs that alone came to at most 6.6e-5 of the
// distance. And the plane takes the scale of the mean latitude for the
// whole pair while the meridians converge: for two points on one parallel
// the geodesic is shorter than the parallel's arc by about
// (s/R)^2 tan^2(lat) / 24 of the distance, and no course does worse.
// Measured over 200,000 pairs up to 475 km and latitude 80, the relative
// difference stayed within 7e-5 + (s/R)^2 tan^2(lat) / 23, lat the higher
// point's. The bound takes about twice the first part and 1/16 for the
// second, so 1.1 % at 475 km and latitude 80 (5.4 km); on this test's
// pairs the largest difference is 1.8 km and two thirds of the allowance.
//
// A misprinted multiple of the mean latitude in the series moves the scale
// of a degree by whole percents at nearly every latitude and goes far past
// this (the misprint below leaves the bound on over 97 % of the pairs); a
// small error in one coefficient does not, which is why each coefficient
// is pinned further below.
double flat_earth_allowance_km(double s, double max_lat) {
    const double t = std::tan(max_lat * (std::numbers::pi / 180.0));
    const double reach = s / earth_radius_km;
    return s * (1.5e-4 + reach * reach * t * t / 16.0);
}

// The distance with "cos 5ML" in the first longitude term where the rule
// means cos ML, as some printings show it: what the bound must reject.
double misprinted_km(Point from, Point to) {
    const double ml = (from.lat + to.lat) / 2.0 * (std::numbers::pi / 180.0);
    const double per_lat = 111.13209 - 0.56605 * std::cos(2.0 * ml) + 0.0012 * std::cos(4.0 * ml);
    const double per_lng = 111.41513 * std::cos(5.0 * ml) - 0.09455 * std::cos(3.0 * ml) +
                           0.00012 * std::cos(5.0 * ml);
    return std::hypot(per_lat * (to.lat - from.lat), per_lng * (to.lng - from.lng));
}

TEST(EllipsoidDistance, FlatEarthStaysNearTheGeodesicUpTo475Km) {
    const Geodesic &wgs84 = Geodesic::WGS84();
    constexpr int wanted = 3000;
    Sampler sample(73208);
    int pairs = 0;
    int misprint_rejected = 0;
    double worst_share = 0.0;  // largest difference as a share of the allowance
    Pair worst_pair{};
    double worst_km = 0.0;
    double worst_rel = 0.0;
    for (int draws = 0; pairs < wanted && draws < 4 * wanted; ++draws) {
        const Point from = {sample.between(0.0, 80.0), sample.between(0.0, 180.0)};
        const double azimuth = sample.between(-180.0, 180.0);
        // Uniform and log-uniform by turns: the long pairs where the plane
        // strays most, and every decade down to 100 m.
        const double metres =
            draws % 2 == 0 ? sample.between(100.0, 475.0e3) : sample.log_between(100.0, 475.0e3);
        const Point to = destination(wgs84, from, azimuth, metres);
        if (!accepted(from, 80.0) || !accepted(to, 80.0)) {
            continue;
        }
        ++pairs;
        const double s = geodesic_km(wgs84, from, to);
        const double allowed = flat_earth_allowance_km(s, std::fmax(from.lat, to.lat));
        double brg = 0.0;
        const double km = distance(from.lat, from.lng, to.lat, to.lng, &brg);
        const double off = std::fabs(km - s);
        const double share = off / allowed;
        // Written so that a NaN becomes the worst and fails below.
        if (!(share <= worst_share)) {
            worst_share = share;
            worst_pair = {from, to};
        }
        worst_km = std::fmax(worst_km, off);
        worst_rel = std::fmax(worst_rel, off / s);
        if (std::fabs(misprinted_km(from, to) - s) > allowed) {
            ++misprint_rejected;
        }
    }
    ASSERT_EQ(wanted, pairs);
    std::printf(
        "distance: largest difference %.3g km, %.3g of the distance, %.3g of the "
        "allowance; the misprint out of bounds on %d of %d pairs\n",
        worst_km, worst_rel, worst_share, misprint_rejected, pairs);
    EXPECT_LE(worst_share, 1.0) << "from " << worst_pair.from.lat << '/' << worst_pair.from.lng
                                << " to " << worst_pair.to.lat << '/' << worst_pair.to.lng;
    // The bound has teeth: the misprint fails on almost every pair.
    EXPECT_GT(misprint_rejected, wanted * 9 / 10);
}

// ---------------------------------------------------------------------------
// The six coefficients

// Distances worked independently from the rule's formula: kilometres per
// degree of latitude 111.13209 - 0.56605 cos 2ML + 0.0012 cos 4ML, of
// longitude 111.41513 cos ML - 0.09455 cos 3ML + 0.00012 cos 5ML, ML the
// mean latitude; the distance the root of the sum of the squares of each
// times its absolute difference in degrees. Worked at 40 digits with
// Python's mpmath:
//
//   from mpmath import mp, mpf, cos, sqrt, radians
//   mp.dps = 40
//   def km(p, q, r, s):
//       p, q, r, s = map(mpf, (p, q, r, s))
//       m = radians((p + r) / 2)
//       u = (mpf('111.13209') - mpf('0.56605') * cos(2 * m)
//            + mpf('0.0012') * cos(4 * m))
//       v = (mpf('111.41513') * cos(m) - mpf('0.09455') * cos(3 * m)
//            + mpf('0.00012') * cos(5 * m))
//       return sqrt((u * abs(r - p))**2 + (v * abs(s - q))**2)
//   km('40', '0.5', '40', '179.5')   # and so on for each pair
//
// and again with bc -l (scale = 40, c() for the cosines), the same to
// every printed digit. Each pair's note gives what dropping a coefficient
// would change in kilometres: every coefficient moves at least one pair by
// over 0.01 km, and a change of one in its last printed digit by over
// 2e-4 km, far beyond the 1e-6 km compared. The inputs are exact binary
// fractions, so no rounding of the entries enters.
struct PinnedPair {
    double d1, d2, d3, d4;
    double km;
};

TEST(Coefficients, WorkedPairsToAMillionthOfAKilometre) {
    const PinnedPair pins[] = {
        // One parallel, 179 degrees of longitude: the longitude series
        // alone. 111.41513: the bulk, 0.09455: 8.46 km, 0.00012: -0.0202 km.
        {40.0, 0.5, 40.0, 179.5, 15285.902518044764762},
        // One meridian, 58 degrees of latitude, ML 30: the latitude series
        // alone; exactly 58 x 110.848465. 111.13209: the bulk,
        // 0.56605: -16.4 km, 0.0012: -0.0348 km.
        {1.0, 75.0, 59.0, 75.0, 6429.21097},
        // Both components, ML 40.375. 111.13209: 1440 km, 0.56605: -2.25 km,
        // 0.0012: -0.0282 km, 111.41513: 9590 km, 0.09455: 7.79 km,
        // 0.00012: -0.0177 km.
        {10.25, 2.5, 70.5, 177.25, 16279.252970554861200},
        // A pair of the kind the sheet is used for, 202 km.
        {40.5, 75.25, 41.75, 73.5, 202.15920780597880235},
    };
    for (const PinnedPair &p : pins) {
        double brg = 0.0;
        EXPECT_NEAR(p.km, distance(p.d1, p.d2, p.d3, p.d4, &brg), 1e-6)
            << p.d1 << '/' << p.d2 << " to " << p.d3 << '/' << p.d4;
    }
}

}  // namespace
