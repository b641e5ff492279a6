/*
 * Defines the fixed note and line texts of the study; the header must come first, because its
 * extern declarations give these const arrays external linkage, without which other sources could
 * not link to them.
 */
#include "study_messages.h"

namespace tarvolin {

const char note_agreement[] = "agreement distance method applies";
const char note_reserved[] =
    "reserved band: noncommercial stations there may be protected by contours instead";
const char note_translator[] = "translator contour not computed: the largest separation applies";
const char note_waiver[] = "second-adjacent waiver under 73.807(e) possible";
const char note_receives_interference[] = "receives interference from a maximum class facility";
// This text and the two after it hold a comma or colon and, unlike csv_header, no line end.
const char line_tv6_study[] =
    "TV channel 6: not checked (47 CFR 73.825 needs TV records, not in an FM list)";
const char line_tv6_channels[] =
    "TV channel 6: channels 201 to 220 not checked (47 CFR 73.825 needs TV records)";
const char line_third_meaning[] =
    "THIRD: short on a third-adjacent channel, for which 73.807 sets no requirement";

}  // namespace tarvolin
