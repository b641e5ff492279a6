// The results of the run as plain text, for standard output once the
// terminal has been given back: each sheet's label line and its result
// rows as they stood when the sheet was left.
#ifndef TARVOLIN_TRANSCRIPT_H
#define TARVOLIN_TRANSCRIPT_H

// Writes the run's results to the file descriptor fd. Uses only write()
// and static storage, so a signal handler may call it. Writes nothing for
// a run without results.
void transcript_write(int fd);

#endif
