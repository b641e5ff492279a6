// The program's entry: the calculation sheet on the controlling terminal.
#include <clocale>
#include <cstdio>

#include "console.h"
#include "sheet.h"
#include "terminal.h"

int main(int argc, char **argv) {
    (void)argv;
    // Only the character type comes from the environment: numbers are read
    // and printed with the full stop whatever the user's locale.
    setlocale(LC_CTYPE, "");
    if (argc > 1) {
        fprintf(stderr, "usage: tarvolin\n");
        return 2;
    }
    device *term = terminal_open();
    if (!term) return 1;
    console_open(*term);
    int status = sheet_main();
    terminal_close();
    return status;
}
