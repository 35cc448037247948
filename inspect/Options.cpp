/*
 * Turns the command line into an Options value or throws UsageError with a message for the user.
 * ParseOptions works in two passes: it first reads the arguments through an ArgumentList, checking
 * each value on its own, and then checks which options may stand together. The mode is settled
 * between the two, because most of the later checks depend on it. Help and version requests leave
 * during the first pass and skip the second.
 */
#include "Options.h"

#include "TranslationText.h"

#include <algorithm>
#include <charconv>
#include <utility>

namespace vexmar::inspect {
namespace {

// Reads a decimal number and checks that it lies from low to high, both included. With the limits
// 1 and 255, "255" passes while "0" and "256" throw.
std::uint32_t ReadCount(const std::string& option, const std::string& text, std::uint32_t low,
                        std::uint32_t high) {
    std::uint32_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars stops at the first character it cannot use and skips no leading space, so the end
    // has to be compared as well: "16x" parses as 16 but is refused. An empty text, a sign, or a
    // number too large for 32 bits is refused too.
    if (error != std::errc() || end != text.data() + text.size() || value < low || value > high) {
        throw UsageError(option + " takes a whole number from " + std::to_string(low) + " to " +
                         std::to_string(high) + ", not '" + text + "'");
    }
    return value;
}

Translation ReadTranslation(const std::string& text) {
    const std::optional<Translation> translation = TranslationNamed(text);
    if (!translation) {
        throw UsageError("--translation takes none, large or lba, not '" + text + "'");
    }
    return *translation;
}

// Compares the text and not a number, so other spellings such as "0512" are refused. The return
// then has just two cases left to tell apart.
std::uint32_t ReadSectorSize(const std::string& text) {
    if (text != "512" && text != "4096") {
        throw UsageError("--sector-size takes 512 or 4096, not '" + text + "'");
    }
    return text == "512" ? 512 : 4096;
}

// The arguments one option at a time, its value taken from after an '=' (--heads=16) or from
// the next argument (--heads 16), as GNU tools take them.
class ArgumentList {
public:
    // Keeps a reference to the vector and no copy, so the arguments must outlive the list.
    explicit ArgumentList(const std::vector<std::string>& all)
        : arguments(all) {}
    bool Done() const { return next == arguments.size(); }
    // The next argument; an option's attached value is kept for ValueOf.
    std::string Take() {
        // Must not be called once Done is true, since the index is not checked here.
        std::string argument = arguments[next++];
        const std::size_t equals = argument.find('=');
        // Clears what the previous option left behind, so a value can never be carried over to the
        // next one.
        attached.reset();
        // The split is at the first '=': "--backup=a=b" gives the option "--backup" and the value
        // "a=b". An argument without the leading dashes, such as a file called "disk=1.img", stays
        // whole.
        if (argument.starts_with("--") && equals != std::string::npos) {
            attached = argument.substr(equals + 1);
            argument.resize(equals);
        }
        return argument;
    }
    // An attached value takes precedence and is used up by the call; otherwise the next argument
    // is consumed. "--heads=" throws instead of falling through to the next argument.
    std::string ValueOf(const std::string& option) {
        if (attached) {
            const std::string value = *std::exchange(attached, std::nullopt);
            if (value.empty()) {
                throw UsageError(option + " needs a value");
            }
            return value;
        }
        // The option was the last argument, so there is nothing left to take.
        if (Done()) {
            throw UsageError(option + " needs a value");
        }
        return arguments[next++];
    }
    // An option that takes no value was given one.
    void RequireNoValue(const std::string& option) const {
        // For switches: "--json=1" leaves "1" attached, which is reported here instead of being
        // ignored.
        if (attached) {
            throw UsageError(option + " takes no value, not '" + *attached + "'");
        }
    }

private:
    const std::vector<std::string>& arguments;
    std::size_t next = 0;
    std::optional<std::string> attached;
};

} // namespace

// The ranges and choices named here are enforced elsewhere: those of --heads and --sectors by the
// ReadCount calls in ParseOptions, the words and sizes by the two readers above. A change to
// either has to be made in both.
const char* const kUsage =
    "Usage: vexmar-inspect [--heads H --sectors S | --translation none|large|lba]\n"
    "                      [--sector-size 512|4096] [--json] IMAGE-OR-DEVICE\n"
    "       vexmar-inspect --fix [--write [--backup FILE]] [--trust-lba N]...\n"
    "                      [--heads H --sectors S | --translation none|large|lba]\n"
    "                      [--sector-size 512|4096] [--absolute-hidden] IMAGE-OR-DEVICE\n"
    "       vexmar-inspect --restore BACKUP IMAGE-OR-DEVICE\n"
    "\n"
    "Checks the CHS fields of a DOS partition table against its LBA fields, and the geometry\n"
    "and start that each FAT, NTFS and exFAT boot sector stores against the table, and repairs\n"
    "them.\n"
    "\n"
    "  --heads H, --sectors S  the geometry to check against (1-255 heads, 1-63 sectors)\n"
    "  --translation T         check against the geometry a BIOS translation presents for\n"
    "                          the disk: none (the drive's own, where known), large or lba\n"
    "  --sector-size N         the sector size of an image, 512 or 4096 (default 512)\n"
    "  --json                  print the inspection as JSON\n"
    "  --fix                   print the repair plan; writes nothing\n"
    "  --write                 with --fix: save a backup, then apply the plan; an inferred\n"
    "                          geometry must explain at least two thirds of the stored CHS\n"
    "                          tuples, and no other as many, or nothing is written\n"
    "  --trust-lba N           with --fix: repair the CHS fields of entry N from its LBA\n"
    "                          fields even though they look damaged (LBA fields suspect)\n"
    "  --backup FILE           where --write saves the backup (never overwritten)\n"
    "  --absolute-hidden       with --fix: also rewrite a logical partition's hidden sectors\n"
    "                          that count from its EBR, as older systems wrote them\n"
    "  --restore BACKUP        put back the bytes a repair changed\n"
    "  --help, --version\n"
    "\n"
    "Exit status: 0 consistent, 1 mismatches, invalid entries or boot record problems found,\n"
    "2 no table could be read (or a wrong command line), 3 a write or restore failed or was\n"
    "refused.\n";

// Throws UsageError at the first thing it finds wrong. The cross-checks after the loop run in a
// fixed order, so a command line with several conflicts reports the earliest check.
Options ParseOptions(const std::vector<std::string>& arguments) {
    Options options;
    std::optional<std::uint32_t> heads;
    std::optional<std::uint32_t> sectors;
    std::vector<std::string> operands;
    bool fixGiven = false;
    ArgumentList list(arguments);
    while (!list.Done()) {
        const std::string argument = list.Take();
        // Returns at once with the target still empty. Arguments after it are not looked at, but
        // an error in one before it has already been thrown.
        if (argument == "--help") {
            options.mode = Mode::Help;
            return options;
        }
        if (argument == "--version") {
            options.mode = Mode::Version;
            return options;
        }
        if (argument == "--backup") {
            // A second --backup replaces the first, while a second --restore throws.
            options.backupPath = list.ValueOf(argument);
        } else if (argument == "--trust-lba") {
            // May be repeated, and each use adds an entry number. The upper limit fits an int, so
            // the cast loses nothing.
            options.trustedLba.push_back(
                static_cast<int>(ReadCount(argument, list.ValueOf(argument), 1, 1'000'000)));
        } else if (argument == "--restore") {
            if (options.restorePath) {
                throw UsageError("--restore takes one backup");
            }
            options.restorePath = list.ValueOf(argument);
        } else if (argument == "--heads") {
            heads = ReadCount(argument, list.ValueOf(argument), 1, 255);
        } else if (argument == "--sectors") {
            sectors = ReadCount(argument, list.ValueOf(argument), 1, 63);
        } else if (argument == "--translation") {
            options.translation = ReadTranslation(list.ValueOf(argument));
        } else if (argument == "--sector-size") {
            options.sectorSize = ReadSectorSize(list.ValueOf(argument));
        } else if (argument == "--json") {
            list.RequireNoValue(argument);
            options.json = true;
        } else if (argument == "--fix") {
            list.RequireNoValue(argument);
            fixGiven = true;
        } else if (argument == "--absolute-hidden") {
            list.RequireNoValue(argument);
            options.absoluteHidden = true;
        } else if (argument == "--write") {
            list.RequireNoValue(argument);
            options.write = true;
        } else if (argument.starts_with("-") && argument != "-") {
            // A lone "-" is no option and counts as an operand. Anything else that begins with a
            // dash and matched nothing above is refused, "--" included.
            throw UsageError("unknown option '" + argument + "'");
        } else {
            operands.push_back(argument);
        }
    }
    // Checked once all are read, so that the order they come in changes nothing.
    if (fixGiven && options.restorePath) {
        throw UsageError("--fix and --restore do not go together: repair or restore, one at a "
                         "time");
    }
    // The checks below compare against the mode, so it has to be set before them. With neither
    // option it stays at its default, Inspect.
    if (fixGiven) {
        options.mode = Mode::Fix;
    } else if (options.restorePath) {
        options.mode = Mode::Restore;
    }
    // Refuses both a missing target and a second one.
    if (operands.size() != 1) {
        throw UsageError("name one image file or block device");
    }
    options.target = operands.front();
    // True when exactly one of the two was given. Past this point, heads having a value means that
    // sectors has one too, which the dereference of both further down relies on.
    if (heads.has_value() != sectors.has_value()) {
        throw UsageError("--heads and --sectors go together");
    }
    if (heads && options.translation) {
        throw UsageError("--translation names a geometry as --heads and --sectors do: one or the "
                         "other");
    }
    if (heads) {
        options.geometry = DiskGeometry{*heads, *sectors};
    }
    if (options.write && options.mode != Mode::Fix) {
        throw UsageError("--write goes with --fix");
    }
    // --write has already been tied to --fix by the check above, so requiring it here brings in
    // --fix as well.
    if (options.backupPath && !options.write) {
        throw UsageError("--backup goes with --fix --write");
    }
    if (options.absoluteHidden && options.mode != Mode::Fix) {
        throw UsageError("--absolute-hidden goes with --fix");
    }
    if (!options.trustedLba.empty() && options.mode != Mode::Fix) {
        throw UsageError("--trust-lba goes with --fix");
    }
    // A backup records its own sector size, and a restore puts back bytes, not fields.
    if (options.mode == Mode::Restore && (options.geometry || options.sectorSize)) {
        throw UsageError("--heads, --sectors and --sector-size do nothing with --restore");
    }
    if (options.mode == Mode::Restore && options.translation) {
        throw UsageError("--translation does nothing with --restore");
    }
    // Inspect is the mode left when neither --fix nor --restore was given, so this refuses --json
    // with either.
    if (options.json && options.mode != Mode::Inspect) {
        throw UsageError("--json goes with inspecting only");
    }
    return options;
}

// Looks for the exact argument without parsing anything, so it still gives an answer when
// ParseOptions has thrown.
bool AsksForJson(const std::vector<std::string>& arguments) {
    return std::find(arguments.begin(), arguments.end(), "--json") != arguments.end();
}

} // namespace vexmar::inspect
