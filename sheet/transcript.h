// The results of the run as plain text, for standard output once the
// terminal has been given back: for each sheet, its label line when a label
// was typed, and its result rows. Each row and the label are kept as they
// were drawn, so that what the screen shows later (a help page, a label
// being typed, an error line) never becomes a result.
#ifndef TARVOLIN_TRANSCRIPT_H
#define TARVOLIN_TRANSCRIPT_H

#include <cstddef>

namespace tarvolin {

// Forgets everything: a new run begins.
void transcript_reset();

// Row row of the current sheet now shows a result (its text, columns 1 to
// 69, is taken from the screen now), or no longer does.
void transcript_mark(int row, bool shows_result);

// The label field has just been drawn: its text is taken from the screen.
void transcript_label();

// The current sheet is being left (rollover or quit): its label line and
// result rows are kept.
void transcript_keep_sheet();

// Writes one screen code as the text it stands for into out (room for at
// least 16 bytes); returns the number of bytes.
using transcript_encoder = std::size_t (*)(unsigned char code, char *out);

// Writes the kept sheets and the result rows of the current one to the
// file descriptor fd, each screen code through encode (nullptr: the codes
// as they are). Writes nothing for a run without results. Returns 0, or
// the errno of the write that failed.
int transcript_write(int fd, transcript_encoder encode);

}  // namespace tarvolin

#endif
