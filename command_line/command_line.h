// The words of the command line. A form is named by its word, which may
// stand anywhere among the others ("--jobs 2 --batch FILE"), and its
// options may come in any order. Every option of every form stands in one
// table, so that an option given to the wrong form is named with the form
// it belongs to.
#ifndef TARVOLIN_COMMAND_LINE_H
#define TARVOLIN_COMMAND_LINE_H

#include <string>
#include <vector>

namespace tarvolin {

// The forms; pair is the one without a word (FROM TO).
enum class command_form { pair, batch, far_point, far_batch, study, channels, audit, where };

// The options of every form, the forms' own words among them.
enum class option_id {
    study,     // --study SITE
    channels,  // --channels SITE
    audit,
    batch,
    terminal,
    channel,
    klass,
    buffer,
    exclude,
    jobs,
    csv,
    where,  // --where SITE; with --channels, a word alone
    within,
    kml,
    geojson,
    svg,
    west_negative,
    count
};

// Options are words starting with '-' and then neither a digit nor a
// point: "-5/75" and "-.5/75" are (bad) entries, "-h" and "--bath" are
// unknown options. "-" alone names standard input.
bool looks_like_option(const char *word);

// The words that name a form, as a message names it ("--terminal
// --batch"); nullptr for pair, which has none.
const char *name_of_form(command_form form);

// Which form the count words name. False, with the text of the usage
// error, when they name two.
bool pick_form(int count, char *const *words, command_form &form, std::string &error);

// What the words hold for one form: the value of each option given (its
// own word for an option without a value), every value of a repeated one,
// and the words that are no option, in their order.
struct command_words {
    const char *value[static_cast<int>(option_id::count)];
    std::vector<const char *> repeated;  // the values of the repeatable option (--exclude)
    std::vector<const char *> operands;
};

// Reads the words for form. Returns an empty text, or the usage error's:
// an unknown option, an option of another form (naming the forms it
// belongs to), an option given twice, a value wanted ("--channel wants a
// value": missing, or another option in its place).
std::string read_command(int count, char *const *words, command_form form, command_words &out);

// Whether the option was given.
inline bool given(const command_words &w, option_id id) {
    return w.value[static_cast<int>(id)] != nullptr;
}

inline const char *value_of(const command_words &w, option_id id) {
    return w.value[static_cast<int>(id)];
}

}  // namespace tarvolin

#endif
