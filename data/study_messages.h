// The notes a row of the spacing study or the audit may carry, besides
// note_beyond of messages.h, in the order in which they are written.
#ifndef TARVOLIN_STUDY_MESSAGES_H
#define TARVOLIN_STUDY_MESSAGES_H

namespace tarvolin {

// A Canadian or Mexican station: the agreements have their own distance.
extern const char note_agreement[];

// A channel of 201 to 220 at either end.
extern const char note_reserved[];

}  // namespace tarvolin

#endif
