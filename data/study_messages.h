// The notes a row of the spacing study or the audit may carry, besides
// note_beyond of messages.h, in the order in which they are written.
#ifndef TARVOLIN_STUDY_MESSAGES_H
#define TARVOLIN_STUDY_MESSAGES_H

namespace tarvolin {

// A Canadian or Mexican station: the agreements have their own distance.
extern const char note_agreement[];

// A channel of 201 to 220 at either end.
extern const char note_reserved[];

// An LPFM site against an FM translator.
extern const char note_translator[];

// An LPFM site short on second-adjacent channels only.
extern const char note_waiver[];

// An LPFM site within a station's "no interference received" distance.
extern const char note_receives_interference[];

// An LPFM site on channels 201 to 220 (the study) or any channel (the
// channel finder) is not checked against TV channel 6 stations.
extern const char line_tv6_study[];
extern const char line_tv6_channels[];

// What a THIRD row of an LPFM study means.
extern const char line_third_meaning[];

}  // namespace tarvolin

#endif
