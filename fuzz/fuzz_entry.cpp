// Fuzzes the entry conversion: any line of up to entry_max bytes gives a
// code 0 to 3, and code 0 only with a latitude in (0, 90) and a longitude
// in (0, 180). The halves are also read on their own, against the C
// library's strtod, and through decdeg; and the entry by its length,
// NULs included, converts as the typed line does.
#include <clocale>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "geo.h"

using namespace tarvolin;

namespace {

[[noreturn]] void fail(const char *what, const char *text) {
    std::fprintf(stderr, "fuzz_entry: %s for \"%s\"\n", what, text);
    std::abort();
}

bool same_value(double a, double b) {
    if (std::isnan(a) || std::isnan(b)) return std::isnan(a) && std::isnan(b);
    return a == b;
}

// A hexadecimal form after the white space and the sign: strtod reads it,
// the entry reading stops at its x. The two are compared on the rest only.
bool starts_hex(const char *text) {
    while (*text == ' ' || (*text >= '\t' && *text <= '\r')) text++;
    if (*text == '+' || *text == '-') text++;
    return text[0] == '0' && (text[1] == 'x' || text[1] == 'X');
}

// One half: the reading agrees with strtod in the "C" locale (the fuzzer
// never changes the locale), and decdeg keeps a decimal-degree value as it
// is and turns every larger finite value into a positive one no larger.
double check_half(const char *half) {
    double v = read_number(half);
    if (!starts_hex(half) && !same_value(v, std::strtod(half, nullptr)))
        fail("read_number differs from strtod", half);
    double d = decdeg(v);
    if (!(v > 180.0)) {
        if (!same_value(d, v)) fail("decdeg changed a decimal-degree value", half);
    } else if (std::isfinite(v)) {
        if (!(d > 0.0 && d <= v)) fail("decdeg out of (0, v] for a run-together form", half);
    }
    return d;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
    // The prompt never hands over more than entry_max characters.
    char entry[entry_max + 1];
    std::size_t n = size < static_cast<std::size_t>(entry_max) ? size : entry_max;
    std::memcpy(entry, data, n);
    entry[n] = '\0';

    // Sentinels: a failed conversion must leave both places alone.
    const double unset = -1234.5;
    double lat = unset;
    double lng = unset;
    int code = conv_entry(entry, lat, lng);

    if (code < err_none || code > err_longitude) fail("code outside 0 to 3", entry);
    if (code == err_none) {
        if (!(lat > 0.0 && lat < 90.0)) fail("code 0 with latitude outside (0, 90)", entry);
        if (!(lng > 0.0 && lng < 180.0)) fail("code 0 with longitude outside (0, 180)", entry);
    } else if (lat != unset || lng != unset) {
        fail("failed conversion wrote its results", entry);
    }

    // The entry by its length, NULs and all, as the batch hands it over:
    // the same code and values as the typed line, which ends at a NUL.
    double counted_lat = unset;
    double counted_lng = unset;
    const int counted =
        conv_entry(reinterpret_cast<const char *>(data), n, counted_lat, counted_lng);
    if (counted != code || !same_value(counted_lat, lat) || !same_value(counted_lng, lng))
        fail("the entry by its length differs from the typed line", entry);

    // The input cut in two as FROM and TO: the pair's code and values are
    // those of conv_entry on FROM and then, once FROM is good, on TO.
    {
        const char *from = reinterpret_cast<const char *>(data);
        const std::size_t from_len = n / 2;
        double want[4] = {unset, unset, unset, unset};
        int want_code = conv_entry(from, from_len, want[0], want[1]);
        if (want_code == err_none)
            want_code = conv_entry(from + from_len, n - from_len, want[2], want[3]);
        double got[4] = {unset, unset, unset, unset};
        const int got_code = conv_pair(from, from_len, from + from_len, n - from_len, got[0],
                                       got[1], got[2], got[3]);
        if (got_code != want_code) fail("the pair's code differs from its entries'", entry);
        for (int k = 0; want_code == err_none && k < 4; ++k)
            if (!same_value(got[k], want[k]))
                fail("the pair's values differ from its entries'", entry);
    }

    const bool has_slash = std::strchr(entry, '/') != nullptr;
    if ((code == err_no_slash) != !has_slash) fail("code 1 does not match the slash", entry);
    if (!has_slash) {
        check_half(entry);
        return 0;
    }

    // The halves give the code on their own: latitude first, and the
    // longitude only decides when the latitude passed.
    char lats[entry_max + 1];
    char lngs[entry_max + 1];
    lat_lng(entry, lats, lngs);
    double la = check_half(lats);
    double lo = check_half(lngs);
    int want = err_none;
    if (!(la > 0.0 && la < 90.0))
        want = err_latitude;
    else if (!(lo > 0.0 && lo < 180.0))
        want = err_longitude;
    if (code != want) fail("code differs from the halves' values", entry);
    if (code == err_none && (lat != la || lng != lo)) fail("results differ from the halves", entry);
    return 0;
}
