// The results of the run as plain text, for standard output once the
// terminal has been given back: for each sheet, its label line when a label
// was typed, and its result rows as they stood when the sheet was left.
#ifndef TARVOLIN_TRANSCRIPT_H
#define TARVOLIN_TRANSCRIPT_H

namespace tarvolin {

// Forgets everything: a new run begins.
void transcript_reset();

// Row row of the current sheet now shows a result, or no longer does.
void transcript_mark(int row, bool shows_result);

// The current sheet is being left (rollover or quit): its label line and
// result rows are copied from the screen and kept.
void transcript_keep_sheet();

// Writes the kept sheets and the result rows of the current one to the
// file descriptor fd. Uses only write() and static storage, so a signal
// handler may call it. Writes nothing for a run without results.
void transcript_write(int fd);

}  // namespace tarvolin

#endif
