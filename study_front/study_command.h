// The command line of the spacing study's three forms, options in any
// order:
//   --study SITE --channel CH --class CLASS [--buffer KM] [--exclude ID]... [--csv] [FILE|-]
//   --channels SITE --class CLASS [--buffer KM] [--exclude ID]... [--csv] [FILE|-]
//   --audit [--buffer KM] [--jobs N] [--csv] [FILE|-]
#ifndef TARVOLIN_STUDY_COMMAND_H
#define TARVOLIN_STUDY_COMMAND_H

#include "command_line.h"

namespace tarvolin {

// Runs the form (study, channels or audit) with the count words of the
// command line after the program's name; a usage error goes to
// usage_error, whose status is returned. Otherwise the result goes to
// out_fd, errors to err_fd, and the exit status is returned.
int study_command(command_form form, int count, char **words, int out_fd, int err_fd,
                  int (*usage_error)(const char *what, const char *arg));

}  // namespace tarvolin

#endif
