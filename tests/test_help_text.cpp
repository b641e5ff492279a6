// Checks over the help text: the shape the pager relies on (24 full lines
// of 80 printable characters per page, so that a page fills rows 1 to 24
// without scrolling), the paragraph layout, and the facts each page states.
#include <gtest/gtest.h>

#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

#include "geo.h"
#include "help_pages.h"

using namespace tarvolin;

namespace {

// The last line of text on each page, counted from 1; the lines after it
// are blank.
constexpr int last_text_line[help_pages] = {21, 23, 20, 18};

const char heading[] = "DISTANCE AND BEARING USING THE FCC WAY:";
const char lead_in[] = "USING IT:";

// True when columns from `first` (counted from 0) to the end are blanks.
bool blank_from(const char *line, int first) {
    for (int c = first; c < help_width; ++c)
        if (line[c] != ' ') return false;
    return true;
}

bool is_blank(const char *line) { return blank_from(line, 0); }

int leading_blanks(const char *line) {
    int n = 0;
    while (n < help_width && line[n] == ' ') ++n;
    return n;
}

bool starts_with(const char *line, const char *text) {
    return std::strncmp(line, text, std::strlen(text)) == 0;
}

// The page's text lines, each trimmed of blanks at both ends and joined with
// one blank, so that a fact wrapped across two lines reads as it is written.
std::string joined_text(int page) {
    std::string text;
    for (int n = 0; n < last_text_line[page]; ++n) {
        std::string line(help_msg[page][n]);
        const auto first = line.find_first_not_of(' ');
        if (first == std::string::npos) continue;
        const auto last = line.find_last_not_of(' ');
        if (!text.empty()) text += ' ';
        text += line.substr(first, last - first + 1);
    }
    return text;
}

// True when the text holds a latitude and a longitude of at least six digits
// each around a slash: an entry in degrees, minutes and seconds.
bool has_dms_entry(const std::string &text) {
    for (std::size_t at = text.find('/'); at != std::string::npos; at = text.find('/', at + 1)) {
        std::size_t before = 0;
        while (before < at && std::isdigit(static_cast<unsigned char>(text[at - 1 - before])))
            ++before;
        std::size_t after = 0;
        while (at + 1 + after < text.size() &&
               std::isdigit(static_cast<unsigned char>(text[at + 1 + after])))
            ++after;
        if (before >= 6 && after >= 6) return true;
    }
    return false;
}

TEST(HelpText, EveryLineIsEightyPrintableCharacters) {
    for (int p = 0; p < help_pages; ++p)
        for (int n = 0; n < help_lines; ++n) {
            const char *line = help_msg[p][n];
            ASSERT_EQ(std::strlen(line), 80u) << "page " << p << " line " << n + 1;
            for (int c = 0; c < help_width; ++c)
                EXPECT_TRUE(line[c] >= 32 && line[c] <= 126)
                    << "page " << p << " line " << n + 1 << " column " << c + 1 << " holds code "
                    << static_cast<int>(line[c]);
        }
}

TEST(HelpText, EachPageEndsOnItsLastTextLine) {
    for (int p = 0; p < help_pages; ++p) {
        const int last = last_text_line[p];
        EXPECT_FALSE(is_blank(help_msg[p][last - 1])) << "page " << p << " line " << last;
        for (int n = last; n < help_lines; ++n)
            EXPECT_TRUE(is_blank(help_msg[p][n])) << "page " << p << " line " << n + 1;
    }
}

TEST(HelpText, HeadingAndLeadInStandAtTheLeftEdge) {
    EXPECT_TRUE(starts_with(help_msg[0][0], heading)) << help_msg[0][0];
    EXPECT_TRUE(blank_from(help_msg[0][0], static_cast<int>(std::strlen(heading))))
        << "the heading line holds only the heading";
    EXPECT_TRUE(is_blank(help_msg[0][1])) << "the heading is followed by a blank line";
    EXPECT_TRUE(starts_with(help_msg[2][0], lead_in)) << help_msg[2][0];
}

// A paragraph starts on a page's first line or after a blank line; it is
// indented exactly five blanks, except the heading of page 0 and the lead-in
// of page 2. Every other text line begins at the left edge.
TEST(HelpText, ParagraphsAreIndentedFiveAndSeparatedByOneBlankLine) {
    for (int p = 0; p < help_pages; ++p)
        for (int n = 0; n < last_text_line[p]; ++n) {
            const char *line = help_msg[p][n];
            const bool after_blank = n > 0 && is_blank(help_msg[p][n - 1]);
            if (is_blank(line)) {
                EXPECT_FALSE(after_blank) << "two blank lines: page " << p << " line " << n + 1;
                EXPECT_NE(n, 0) << "page " << p << " opens with a blank line";
                continue;
            }
            const bool paragraph_start = n == 0 || after_blank;
            const bool exception = n == 0 && (p == 0 || p == 2);
            const int want = paragraph_start && !exception ? 5 : 0;
            EXPECT_EQ(leading_blanks(line), want) << "page " << p << " line " << n + 1;
        }
}

struct page_fact {
    int page;
    const char *fact;
};

const page_fact facts[] = {
    {0, "DISTANCE AND BEARING USING THE FCC WAY:"},
    {0, "MM Docket No. 86-144"},
    {0, "FCC 87-296"},
    {0, "Broadcast Services; Review of Technical Parameters for FM Broadcast Stations"},
    {0, "73.208(c)"},
    {0, "November 9, 1988"},
    {0, "coefficients"},
    {1, "flat-earth"},
    {1, "line of sight"},
    {1, "73.208(c)"},
    {1, "kilometres and in statute miles"},
    {1, "spherical trigonometry"},
    {1, "azimuth (bearing)"},
    {2, "USING IT:"},
    {2, "decimal degrees"},
    {2, "degrees and minutes"},
    {2, "degrees, minutes and seconds"},
    {2, "slash (/)"},
    {2, "1.609347219"},
    {2, "USGS topographic maps"},
    {2, "Enter"},
    {2, "15 lines"},
    {2, "<Prtsc>"},
    {2, "standard output"},
    {3, "475 km"},
    {3, "295 miles"},
    {3, "73.208(c)(8)"},
    {3, "nearest kilometre"},
    {3, "73.611(d)"},
    {3, "nearest tenth of a kilometre"},
    {3, "tarvolin --batch"},
    {3, "fm_km and tv_km columns"},
};

TEST(HelpText, EachPageStatesItsFacts) {
    for (const page_fact &f : facts)
        EXPECT_NE(joined_text(f.page).find(f.fact), std::string::npos)
            << "page " << f.page << " lacks \"" << f.fact << "\"";
}

TEST(HelpText, PageTwoGivesAnExampleEntryInDegreesMinutesAndSeconds) {
    EXPECT_TRUE(has_dms_entry(joined_text(2)));
}

// Page 3's example of rounding: the figures it quotes are the sheet's and
// the rule's for that pair, and rounding the shown value would give another
// TV distance, which is the point the example makes.
TEST(HelpText, PageThreeRoundsTheDistanceItselfNotTheShownValue) {
    double brg = 0;
    const double km = distance(40.0, 75.0, 40.75, 75.75, &brg);
    const double shown = std::round(km * 100.0) / 100.0;
    char text[5][64];
    std::snprintf(text[0], sizeof text[0], "from 40/75 to 40.75/75.75 the sheet shows %.2f km", km);
    std::snprintf(text[1], sizeof text[1], "the distance is %.4f km", km);
    std::snprintf(text[2], sizeof text[2], "%.0f km for FM", std::floor(km + 0.5));
    std::snprintf(text[3], sizeof text[3], "%.1f km for TV", std::floor(km * 10.0 + 0.5) / 10.0);
    std::snprintf(text[4], sizeof text[4], "not %.1f km", std::floor(shown * 10.0 + 0.5) / 10.0);
    ASSERT_STRNE(text[3], text[4] + 4) << "the example pair must show the double rounding";
    const std::string page = joined_text(3);
    for (const char *fact : text) EXPECT_NE(page.find(fact), std::string::npos) << fact;
    EXPECT_EQ(page.find("100.46"), std::string::npos) << "the old example rounds a shown value";
}

}  // namespace
