// The command line's options, one table for every form.
#include "command_line.h"

#include <algorithm>
#include <cstring>

namespace tarvolin {

namespace {

// Each form takes the bit at its enum position, so pair is 1, batch is 2 and study, at position 4,
// is 16. A set of forms is the OR of such bits and is tested with &.
constexpr unsigned bit(command_form f) { return 1U << static_cast<unsigned>(f); }

constexpr unsigned study_forms = bit(command_form::study) | bit(command_form::channels) |
                                 bit(command_form::audit) | bit(command_form::where);
constexpr unsigned batch_forms = bit(command_form::batch) | bit(command_form::far_batch);
constexpr unsigned site_forms =
    bit(command_form::study) | bit(command_form::channels) | bit(command_form::where);
constexpr unsigned map_forms =
    bit(command_form::study) | bit(command_form::audit) | bit(command_form::where);

// The row's id is also the index of the option's slot in command_words::value. Rows are looked up
// by word, so their order in the table carries no meaning.
struct option_def {
    const char *word;
    option_id id;
    const char *wants;  // what must follow it ("a value"), nullptr for none
    // When set, giving the option again adds another value instead of raising the "given twice"
    // error.
    bool repeats;
    unsigned forms;  // the forms that take it
};

// No row holds pair's bit, so in that form every known option is refused with the forms it belongs
// to.
const option_def options[] = {
    {"--study", option_id::study, "a SITE", false, bit(command_form::study)},
    {"--channels", option_id::channels, "a SITE", false, bit(command_form::channels)},
    {"--audit", option_id::audit, nullptr, false, bit(command_form::audit)},
    {"--batch", option_id::batch, nullptr, false, batch_forms},
    {"--terminal", option_id::terminal, nullptr, false,
     bit(command_form::far_point) | bit(command_form::far_batch)},
    {"--where", option_id::where, "a SITE", false,
     bit(command_form::where) | bit(command_form::channels)},
    {"--channel", option_id::channel, "a value", false,
     bit(command_form::study) | bit(command_form::where)},
    {"--class", option_id::klass, "a value", false, site_forms},
    {"--buffer", option_id::buffer, "a value", false, study_forms},
    {"--exclude", option_id::exclude, "a value", true, site_forms},
    {"--jobs", option_id::jobs, "a value", false, batch_forms | bit(command_form::audit)},
    {"--csv", option_id::csv, nullptr, false, study_forms},
    {"--within", option_id::within, "a value", false,
     bit(command_form::where) | bit(command_form::channels)},
    {"--kml", option_id::kml, nullptr, false, map_forms},
    {"--geojson", option_id::geojson, nullptr, false, map_forms},
    {"--svg", option_id::svg, nullptr, false, bit(command_form::where)},
    {"--west-negative", option_id::west_negative, nullptr, false, study_forms},
};

// The forms by their words, as a message names them.
const struct {
    command_form form;
    const char *name;
} form_names[] = {
    {command_form::batch, "--batch"},
    {command_form::far_point, "--terminal"},
    {command_form::far_batch, "--terminal --batch"},
    {command_form::study, "--study"},
    {command_form::channels, "--channels"},
    {command_form::audit, "--audit"},
    {command_form::where, "--where"},
};

// Only the whole word matches, not an abbreviation. The result points into the static table, so
// two finds of the same option give the same pointer, which pick_form uses to spot repeats.
const option_def *option_named(const char *word) {
    for (const option_def &o : options)
        if (std::strcmp(o.word, word) == 0) return &o;
    return nullptr;
}

// "--batch and --audit", "--study, --channels and --audit".
std::string names_of_forms(unsigned forms) {
    // Names come out in the order of form_names, whatever the mask: for --jobs, "--batch,
    // --terminal --batch and --audit".
    std::vector<const char *> names;
    for (const auto &f : form_names)
        if ((forms & bit(f.form)) != 0) names.push_back(f.name);
    std::string text;
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (i > 0) text += i + 1 == names.size() ? " and " : ", ";
        text += names[i];
    }
    return text;
}

// "--jobs belongs to --batch and --audit, not to --study".
std::string belongs_elsewhere(const option_def &o, command_form form) {
    std::string text = std::string(o.word) + " belongs to " + names_of_forms(o.forms);
    // pair has no name, so for it the message ends after the list of forms.
    if (const char *name = name_of_form(form)) text += std::string(", not to ") + name;
    return text;
}

}  // namespace

const char *name_of_form(command_form form) {
    for (const auto &f : form_names)
        if (f.form == form) return f.name;
    return nullptr;
}

bool looks_like_option(const char *word) {
    // An empty word stops at the first test, and "-" at the second. "--" does count as an option
    // here; pick_form tests for it separately.
    if (word[0] != '-' || word[1] == '\0') return false;
    return !(word[1] == '.' || (word[1] >= '0' && word[1] <= '9'));
}

// Whether an option is the word of a form (--batch and --terminal are,
// alone or together).
bool is_form_word(option_id id) {
    return id == option_id::study || id == option_id::channels || id == option_id::audit ||
           id == option_id::batch || id == option_id::terminal || id == option_id::where;
}

// Looks at every word, values included, because it doesn't yet know which words are values. That
// costs nothing, since read_command refuses an option-like word as a value. On failure form stays
// pair.
bool pick_form(int count, char *const *words, command_form &form, std::string &error) {
    form = command_form::pair;
    // "--" first: every word after it is an entry.
    if (count > 0 && std::strcmp(words[0], "--") == 0) return true;
    // The forms' words found, each once, in their order.
    std::vector<const option_def *> found;
    for (int i = 0; i < count; ++i) {
        const option_def *o = option_named(words[i]);
        if (o == nullptr || !is_form_word(o->id)) continue;
        bool again = false;
        // A repeated form word is kept once here, so "--batch --batch" still picks batch and
        // read_command reports the repeat.
        for (const option_def *f : found) again = again || f == o;
        if (!again) found.push_back(o);
    }
    // With --channels, --where is a word of its own: the channel finder
    // searches each channel for where a station can go.
    const auto is_channels = [](const option_def *o) { return o->id == option_id::channels; };
    if (std::find_if(found.begin(), found.end(), is_channels) != found.end())
        std::erase_if(found, [](const option_def *o) { return o->id == option_id::where; });
    if (found.empty()) return true;
    const auto far_batch_pair = [](const option_def *x, const option_def *y) {
        return (x->id == option_id::batch && y->id == option_id::terminal) ||
               (x->id == option_id::terminal && y->id == option_id::batch);
    };
    if (found.size() == 2 && far_batch_pair(found[0], found[1])) {
        form = command_form::far_batch;
        return true;
    }
    if (found.size() > 1) {
        // If the first two words form the --terminal --batch pair, a third must exist, as exactly
        // two returned above. "--batch --terminal --study" therefore names --batch and --study as
        // the clash.
        const option_def *other = far_batch_pair(found[0], found[1]) ? found[2] : found[1];
        error = std::string(found[0]->word) + " and " + other->word + " are two forms: give one";
        return false;
    }
    switch (found[0]->id) {
    case option_id::study:
        form = command_form::study;
        break;
    case option_id::channels:
        form = command_form::channels;
        break;
    case option_id::audit:
        form = command_form::audit;
        break;
    case option_id::where:
        form = command_form::where;
        break;
    case option_id::batch:
        form = command_form::batch;
        break;
    // Only --terminal gets here: found holds nothing but form words, and the others have their own
    // cases.
    default:
        form = command_form::far_point;
        break;
    }
    return true;
}

// The results point at the caller's words without copying them, so the words must outlive out.
// After an error, out holds whatever was read before it.
std::string read_command(int count, char *const *words, command_form form, command_words &out) {
    // Sets every value slot to nullptr, which given() and the "given twice" test rely on.
    out = command_words{};
    for (int i = 0; i < count; ++i) {
        const char *word = words[i];
        if (!looks_like_option(word)) {
            out.operands.push_back(word);
            continue;
        }
        const option_def *o = option_named(word);
        if (o == nullptr) return std::string("unknown option: ") + word;
        // Tested before the value is looked for, so an option of another form is reported as such
        // even when its value is missing too.
        if ((o->forms & bit(form)) == 0) return belongs_elsewhere(*o, form);
        // An option without a value stores its own word, so a slot that isn't null means the
        // option was given.
        const char *value = word;
        // Under --channels, --where takes no value, and the word after it is read on its own in
        // the next round.
        const bool alone = o->id == option_id::where && form == command_form::channels;
        if (o->wants != nullptr && !alone) {
            // "-5/75" passes as a value because a digit follows the dash, while "--within --csv"
            // gives "--within wants a value".
            if (i + 1 >= count || looks_like_option(words[i + 1]))
                return std::string(word) + " wants " + o->wants;
            // Advancing i here keeps the value from being read again as an operand.
            value = words[++i];
        }
        if (o->repeats) {
            out.repeated.push_back(value);
        } else if (out.value[static_cast<int>(o->id)] != nullptr) {
            return std::string(word) + " given twice";
        }
        // Repeatable options reach this too: after "--exclude A --exclude B" the slot holds B,
        // while repeated holds both in order.
        out.value[static_cast<int>(o->id)] = value;
    }
    return std::string();
}

}  // namespace tarvolin
