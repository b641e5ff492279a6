// The command line of the spacing study's three forms:
//   --study SITE --channel CH --class CLASS [--buffer KM] [--exclude ID]... [--csv] [FILE|-]
//   --channels SITE --class CLASS [--buffer KM] [--exclude ID]... [--csv] [FILE|-]
//   --audit [--buffer KM] [--jobs N] [--csv] [FILE|-]
#ifndef TARVOLIN_STUDY_COMMAND_H
#define TARVOLIN_STUDY_COMMAND_H

namespace tarvolin {

// Whether arg names one of the three forms.
bool is_study_form(const char *arg);

// Runs the form named by args[0] with the arguments after it; a usage
// error goes to usage_error, whose status is returned. Otherwise the
// result goes to out_fd, errors to err_fd, and the exit status is
// returned.
int study_command(int count, char **args, int out_fd, int err_fd,
                  int (*usage_error)(const char *what, const char *arg));

}  // namespace tarvolin

#endif
