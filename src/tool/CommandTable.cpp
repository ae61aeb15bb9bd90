// hkftool's commands, one table: each command's name, what it is for, the
// application it needs, its options with their descriptions and the code
// that runs it. The command line of every command is parsed from the table,
// and `hkftool --help` and `hkftool COMMAND --help` are written from it.

#include "ToolCommands.h"
#include "ToolSupport.h"

#include <QCommandLineParser>
#include <algorithm>
#include <vector>

namespace hmk::tool {

namespace {

// One option of a command. It feeds both the parser (addOptions) and the help (optionNames,
// commandHelp). A name of one letter is written with "-" and a longer one with "--", and the first
// name decides the help's indentation.
struct OptionSpec
{
    QStringList names;       // {"o", "output"}
    // Passed to QCommandLineOption as its value name, so an empty one makes the option a switch
    // that takes no value.
    QString value;           // the value's name in the help; empty for a switch
    // Read with QString::fromUtf8, so it may hold Chinese text and no-break spaces.
    const char* description; // one paragraph; wrapped when shown
};

// What kind of application a command needs. commandNeedsGui turns it into a yes or no for a given
// command line, before the command runs.
enum class Gui
{
    No,
    Yes,
    // Only when comparing with the settings file: it builds a fresh
    // window's boot screen, which takes the fonts.
    WithSettings,
};

// One row of the table: everything the parser, the main help and the command's own help need about
// a command.
struct CommandSpec
{
    const char* name;
    // The first form is printed after "Usage: hkftool NAME " and each later one after seven
    // blanks, so that all of them line up.
    QStringList forms;       // the arguments after "hkftool NAME", one usage line each
    const char* summary;     // a line of the main help
    // A "\n" starts a new paragraph and "\n\n" leaves an empty line (see wrapped).
    const char* description; // what it does, before the options
    std::vector<OptionSpec> options;
    // Dereferenced by commandHelp, so it must never be null; an empty string leaves the notes out
    // of the help.
    const char* notes; // after the options: values, exit status
    Gui gui;
    // Called only after the arguments have parsed and no --help was asked for. Its return value is
    // the exit status.
    int (*run)(Context&, const QCommandLineParser&);
};

// Read through QLatin1String, not fromUtf8 as the table's texts are, so it must stay plain ASCII.
const char* const Intro = "Checks, shows, compares and builds HMK725 configuration images (.hkf) "
                          "with the same code as HMK725Config, without a screen.";

// Also read through QLatin1String: ASCII only. It ends the main help, so a script's author can see
// what each status means.
const char* const ExitStatusText =
    "Exit status: 0 success, 1 a failed check or differing files, 2 bad usage, input that "
    "cannot be read or output that cannot be written (a file, or the standard output).";

// The table is built once, on the first call, as a function-local static. The pointers that
// findCommand returns into it stay valid for the whole run, and its order is the order of the main
// help.
const std::vector<CommandSpec>& commands()
{
    static const std::vector<CommandSpec> table{
        {"verify",
         {QStringLiteral("FILE...")},
         "check size and the three block checksums",
         "Checks that each file is one configuration image: exactly 4096 bytes, with matching "
         "checksums of the header, boot screen and parameter blocks. Prints one line per file: "
         "\"FILE: ok\", or the first check it fails.",
         {},
         "Exit status 1 when a file fails, 2 when one cannot be read.",
         Gui::No,
         verify},
        {"dump",
         {QStringLiteral("FILE [--json]")},
         "every field of an image by its name",
         "Prints every field of the image by its name: the header, the boot screen (style, title "
         "texts and font names, their lengths), the 47 parameters in the window's order with "
         "their labels and values in their units, and the 192 x 32 boot screen as 32 lines (\"#\" "
         "ink, \".\" background).",
         {{{QStringLiteral("json")}, {}, "the same content as one JSON object"}},
         "An image whose checksums do not match is shown all the same, with a warning and exit "
         "status 1.",
         Gui::No,
         dump},
        {"render",
         {QStringLiteral("FILE -o OUT.png [--scale N] [--lcd] [--grid]")},
         "the boot screen as a picture",
         "Writes the 192 x 32 boot screen stored in the image as a PNG picture, black ink on "
         "white: each pixel as the controller shows it.",
         {{{QStringLiteral("o"), QStringLiteral("output")},
           QStringLiteral("OUT.png"),
           "the picture to write (replaced atomically)"},
          {{QStringLiteral("scale")},
           QStringLiteral("N"),
           "pixels per screen pixel, 1-64 (default 4)"},
          {{QStringLiteral("lcd")}, {}, "white ink on the LCD blue of the controller"},
          {{QStringLiteral("grid")},
           {},
           "a faint line along the top and left edge of every screen pixel (needs --scale 3 or "
           "more)"}},
         "",
         Gui::Yes,
         render},
        {"build",
         {QStringLiteral("-o FILE [--settings INI [--last] | --from SOURCE "
                         "[--allow-out-of-range]] [--apply PRESET.json]... [--set NAME=VALUE]... "
                         "[--picture IMAGE "
                         "[--threshold N | --dither fs|bayer] [--invert] [--fit]]"),
          QStringLiteral("--table TABLE.csv --out-dir DIR [--overwrite] [--dry-run] "
                         "[--settings INI [--last] | --from SOURCE] [--apply PRESET.json]... "
                         "[--set NAME=VALUE]... "
                         "[picture options]")},
         "build an image from the settings file and edits",
         "Builds a configuration image as the window saves it after reading a settings file: the "
         "factory values of the shipped HMK725Config.ini (beside hkftool, else the installed one "
         "in ../share/hmk725config), or of the file given, or the template of --from. Then each "
         "--apply preset in the order given, then each --set, then the picture. "
         "The configuration name comes from FILE's name, as in the window.",
         {{{QStringLiteral("o"), QStringLiteral("output")},
           QStringLiteral("FILE"),
           "the image to write (replaced atomically)"},
          {{QStringLiteral("settings")}, QStringLiteral("INI"), "the settings file to read"},
          {{QStringLiteral("last")}, {}, "its last-saved sections instead of the factory ones"},
          {{QStringLiteral("from")},
           QStringLiteral("SOURCE"),
           "start from a template instead of a settings file: a .hkf image (its values as the "
           "window takes them in when it opens the file) or the JSON of \"hkftool dump --json\". "
           "Rebuilt unchanged under the source's own name, it gives the source byte for byte. "
           "Its values are checked as --set checks them."},
          {{QStringLiteral("allow-out-of-range")},
           {},
           "a template's number outside its range or choice beyond the last is kept as given, "
           "and a number with more decimals than its field shows is rounded as the window rounds "
           "it, each with a warning"},
          {{QStringLiteral("apply")},
           QStringLiteral("PRESET.json"),
           "a preset: the JSON of \"hkftool dump --json\" with only some parameters, "
           "{\"parameters\": {\"PunchHeight\": {\"value\": 4.5}}}. Its values replace those "
           "of the start, before any --set; a later --apply replaces an earlier one's. Checked "
           "as --set checks its values: a wrong preset refuses the build. With --table, "
           "applied before each row's cells."},
          {{QStringLiteral("set")},
           QStringLiteral("NAME=VALUE"),
           "a parameter by its settings-file name (PunchHeight=3.5, FollowType=1, "
           "FollowType=分段穿孔 or the English caption \"FollowType=stepped pierce\", "
           "IPAddress=10.1.1.20), or MainTitle, SubTitle, MainTitleFont, SubTitleFont, "
           "DefaultTitle\u00a0(0/1,\u00a0also\u00a0named\u00a0UseDefaultScreen), NotEnableParam "
           "(0/1). Values are "
           "checked: within the parameter's limits, no more decimals than its field shows, a "
           "valid address."},
          {{QStringLiteral("picture")},
           QStringLiteral("IMAGE"),
           "a 192 x 32 bitmap; switches to the picture boot screen. Its pure black pixels are "
           "ink, unless --threshold, --dither or --invert says otherwise"},
          {{QStringLiteral("threshold")},
           QStringLiteral("N"),
           "pixels darker than brightness N (1-254) are ink"},
          {{QStringLiteral("dither")},
           QStringLiteral("fs|bayer"),
           "for photos and shaded logos: the picture's brightness dithered into ink, by error "
           "diffusion (fs, Floyd-Steinberg) or ordered (bayer, a 4 x 4 Bayer pattern)"},
          {{QStringLiteral("invert")}, {}, "ink and background exchanged"},
          {{QStringLiteral("fit")},
           {},
           "a picture of another size is scaled to fit 192 x 32, keeping its aspect ratio, "
           "centred on background (without it, such a picture is refused)"},
          {{QStringLiteral("table")},
           QStringLiteral("TABLE.csv"),
           "one file per row of a table, built in one run: its header names the values as "
           "--set names them, plus File (the output's name, which gives the configuration name) "
           "and Picture (a bitmap, relative to the table's folder); an empty cell keeps the "
           "value of the template. UTF-8 (with or without BOM) or GBK, comma or semicolon "
           "separated, quoted fields allowed. Every row is checked and built first; if any is "
           "wrong, nothing is written and each fault names its line and column. --set and the "
           "picture options apply to every row."},
          {{QStringLiteral("out-dir")},
           QStringLiteral("DIR"),
           "the folder the table's files go into (made when missing); each file is replaced "
           "atomically"},
          {{QStringLiteral("overwrite")},
           {},
           "a table's file that exists already is replaced, its old content kept in the "
           "file history (without it, such a file is a fault)"},
          {{QStringLiteral("dry-run")},
           {},
           "check and build the table's files, list them (\"write FILE\" or \"replace FILE\") "
           "and write nothing"}},
         "Example, a machine's file from a template kept in version control:\n"
         "  hkftool dump --json template.hkf > template.json\n"
         "  hkftool build --from template.json -o machine7.hkf --set PunchHeight=4.5",
         Gui::Yes,
         build},
        {"diff",
         {QStringLiteral("A B [--json]"),
          QStringLiteral("A --factory|--last [--settings INI] [--json]")},
         "the fields in which two images differ, or an image and the settings file",
         "Lists the fields in which two images differ, by name, with both values.\n\nWith "
         "--factory or --last, compares image A as a fresh window opens it with what a fresh "
         "window loads from the settings file: its factory values or its last-saved ones. The "
         "shipped HMK725Config.ini beside hkftool is read, or the file given. Parameters and "
         "boot screen are compared, each value as the window's pages show it; the header's "
         "configuration name is not. An image without parameters compares its boot screen only. "
         "An image that the window would refuse to open (a checksum that does not match) is not "
         "compared.",
         {{{QStringLiteral("factory")}, {}, "compare with the settings file's factory values"},
          {{QStringLiteral("last")}, {}, "compare with its last-saved values"},
          {{QStringLiteral("settings")}, QStringLiteral("INI"), "the settings file to read"},
          {{QStringLiteral("json")},
           {},
           "the differences as a JSON array of objects: name, label, a (the value in A), b (in "
           "B, or in the settings file); the picture adds pixels, the number that differ. Values "
           "are in one form in both ways of comparing: as the window's pages show them, texts "
           "without quotes, a choice by its caption, a number with its unit"}},
         "Exit status 0 when none differ, 1 when some do, 2 when input cannot be read.",
         Gui::WithSettings,
         diff},
        {"check",
         {QStringLiteral("FILE... [--settings INI] [--json]")},
         "values the window or the controller would not take",
         "Reports, per file, what the window or the controller would not take as it is: "
         "parameter values the window shows outside their field's limits, choice indices that "
         "select nothing or lie beyond the last choice, address parts the window's save check "
         "refuses, title and font lengths beyond their rooms, title and font bytes that are not "
         "valid code page 936, IncludeScreen, IncludeParam or LogoUsePic other than 0 or 1, "
         "reserved bytes that are not zero, and block checksums that do not match; title faces "
         "no installed font draws; network addresses no network takes (address 0.0.0.0 or "
         "255.255.255.255, a mask not ones then zeros, a gateway outside the address's subnet). "
         "Parameters are checked only in an image that carries them (IncludeParam not 0).",
         {{{QStringLiteral("settings")},
           QStringLiteral("INI"),
           "also the settings file: title faces in its factory and last-saved sections that no "
           "installed font draws"},
          {{QStringLiteral("json")},
           {},
           "the findings as a JSON array of objects: file, name, label, value, problem"}},
         "Prints \"FILE: ok\" for a clean file. Exit status 0 when every file is clean, 1 when "
         "something is found, 2 when a file cannot be read.",
         Gui::Yes,
         check},
        {"report",
         {QStringLiteral("FILE -o REPORT.pdf [--settings INI] [--lang en|zh]")},
         "the service report of an image, as an A4 PDF",
         "Writes the service report of a configuration image as an A4 PDF: the configuration "
         "name, file name, date and the three block checksums; the boot screen as the "
         "controller shows it, with the title texts and their faces; and all 47 parameters by "
         "group with value, unit and factory value, the values that differ from the factory "
         "ones marked. The factory values come from the shipped HMK725Config.ini beside "
         "hkftool, or from the settings file given.",
         {{{QStringLiteral("o"), QStringLiteral("output")},
           QStringLiteral("REPORT.pdf"),
           "the report to write (replaced atomically)"},
          {{QStringLiteral("settings")},
           QStringLiteral("INI"),
           "the settings file with the factory values"},
          {{QStringLiteral("lang")},
           QStringLiteral("en|zh"),
           "the report's language: English or Chinese. By default the window's: English when "
           "the first of the system's preferred languages is English (LANGUAGE, LC_ALL, "
           "LC_MESSAGES, LANG), else Chinese"}},
         "An image whose checksums do not match gets no report (exit status 1).",
         Gui::Yes,
         report},
        {"history",
         {QStringLiteral("FILE [--json]"), QStringLiteral("FILE --restore N -o OUT")},
         "the versions of a file that saves replaced",
         "Lists the versions of FILE kept in its history, newest first: each time HMK725Config "
         "or \"hkftool build\" saved over the file, the content it replaced was kept (the last "
         "100 versions of each file), in the user's data folder. Each line gives the version's "
         "number, the time it was replaced, its size and the checksums stored in its header, "
         "boot screen and parameter blocks. The same file by another name (a link, another "
         "spelling of its path) has the same history.",
         {{{QStringLiteral("json")},
           {},
           "the versions as a JSON array of objects: number, time (UTC, ISO 8601), size, and "
           "header, bootScreen, parameters (the checksums in hex) for a whole image"},
          {{QStringLiteral("restore")},
           QStringLiteral("N"),
           "write version N (1 the newest) out instead of listing"},
          {{QStringLiteral("o"), QStringLiteral("output")},
           QStringLiteral("OUT"),
           "the file to write the version to (replaced atomically; what it held is kept in its "
           "own history). It may be FILE itself"}},
         "A file with no history lists no versions (exit status 0). Exit status 2 when the "
         "version asked for is not kept or cannot be written.",
         Gui::No,
         history},
    };
    // A reference to the static, so callers never copy the table.
    return table;
}

// Kept out of the table but added to every command, both to its parser (addOptions) and to its
// help (commandHelp). runCommand tests it through its first name, "h".
const OptionSpec Help{{QStringLiteral("h"), QStringLiteral("help")}, {}, "this help"};

// A linear, case-sensitive search by exact name. It gives null for an unknown name, which
// runCommand reports and commandNeedsGui treats as needing no application.
const CommandSpec* findCommand(const QString& name)
{
    for (const CommandSpec& command : commands()) {
        if (name == QLatin1String(command.name))
            return &command;
    }
    return nullptr;
}

// The widest help line, so that text fits an 80-column terminal. Lines kept as written (examples)
// may be wider.
constexpr int Width = 79;

// Columns a word takes in a terminal: Chinese characters take two.
int columns(const QString& word)
{
    // Counts UTF-16 units from U+2E80 up as two columns. For example "分段穿孔" takes 8 columns, while
    // a no-break space takes 1.
    int n = 0;
    for (const QChar c : word)
        n += c.unicode() >= 0x2E80 ? 2 : 1;
    return n;
}

// `text` broken into lines of at most Width columns at blanks, the first
// after `first` (already written), the others indented by `indent` blanks.
// A line feed in `text` keeps its break; a no-break space (U+00A0) holds
// words together and is written as a blank.
QString wrapped(const QString& text, int first, int indent)
{
    QString out;
    // The caller has already written `first` columns on the current line, so the first line only
    // has Width minus `first` left.
    int column = first;
    // "a\n\nb" splits into "a", "" and "b"; the empty paragraph comes out as an empty line.
    const QStringList paragraphs = text.split(QLatin1Char('\n'));
    for (qsizetype p = 0; p < paragraphs.size(); ++p) {
        // Only later paragraphs are tested for a leading blank. A leading blank in the first
        // paragraph is dropped by the word split.
        if (p > 0) {
            out += QLatin1Char('\n');
            // An indented line (an example) stays as written.
            if (paragraphs[p].startsWith(QLatin1Char(' ')) || paragraphs[p].isEmpty()) {
                out += paragraphs[p];
                column = Width; // the next word starts a line of its own
                continue;
            }
            // A new paragraph starts indented like a wrapped line, so option descriptions stay in
            // their column.
            out += QString(indent, QLatin1Char(' '));
            column = indent;
        }
        // The first word of a line is never broken off, so a word longer than the room left still
        // overflows on a line of its own instead of looping.
        bool lineStart = true;
        // SkipEmptyParts collapses runs of blanks into one and drops leading and trailing ones.
        for (const QString& word : paragraphs[p].split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
            // The test counts the separating blank. With column 75, the word "checksums" (9
            // columns) needs 75 + 1 + 9 = 85 > 79, so it goes to the next line at `indent`.
            if (!lineStart && column + 1 + columns(word) > Width) {
                out += QLatin1Char('\n') + QString(indent, QLatin1Char(' '));
                column = indent;
                lineStart = true;
            }
            if (!lineStart) {
                out += QLatin1Char(' ');
                ++column;
            }
            // The no-break space becomes a blank only after the line breaks have been chosen,
            // which is how it holds words together. It is one column either way, so counting
            // `word` gives the same width.
            out += QString(word).replace(QChar(0xA0), QLatin1Char(' '));
            column += columns(word);
            lineStart = false;
        }
    }
    return out;
}

// Gives "-o, --output FILE" for {"o", "output"} with value FILE. For {"json"} it gives "
// --json", where the four blanks are the width of "-o, ".
QString optionNames(const OptionSpec& option)
{
    QStringList names;
    for (const QString& name : option.names)
        names << (name.size() == 1 ? QStringLiteral("-") : QStringLiteral("--")) + name;
    QString text = names.join(QStringLiteral(", "));
    if (!option.value.isEmpty())
        text += QLatin1Char(' ') + option.value;
    // Long names line up with the long names of options that have a short one.
    return option.names.first().size() == 1 ? text : QStringLiteral("    ") + text;
}

// Three parts: the usage lines, then the description, then the options including --help, and the
// notes last when there are any.
QString commandHelp(const CommandSpec& command)
{
    QString help;
    for (qsizetype i = 0; i < command.forms.size(); ++i) {
        // For "render" the lead is "Usage: hkftool render " (22 columns). A long form wraps with
        // both `first` and `indent` at 22, so its continuation lines sit under the arguments.
        const QString lead = QStringLiteral("%1hkftool %2 ")
                                 .arg(i == 0 ? QStringLiteral("Usage: ") : QString(7, ' '),
                                      QLatin1String(command.name));
        help += lead + wrapped(command.forms[i], int(lead.size()), int(lead.size())) +
                QLatin1Char('\n');
    }
    help += QLatin1Char('\n') + wrapped(QString::fromUtf8(command.description), 0, 0) +
            QStringLiteral("\n\nOptions:\n");
    // A copy, so that appending Help never touches the static table.
    std::vector<OptionSpec> options = command.options;
    options.push_back(Help);
    int column = 0;
    // The description column is the widest option name plus 5: two leading blanks and a gap of at
    // least three. With "    --allow-out-of-range" (24) it is 29, and that name line ("  " + 24 =
    // 26) gets 3 blanks of padding. Using size() assumes the names are ASCII.
    for (const OptionSpec& option : options)
        column = std::max(column, int(optionNames(option).size()) + 5);
    for (const OptionSpec& option : options) {
        const QString names = QStringLiteral("  ") + optionNames(option);
        help += names + QString(column - names.size(), QLatin1Char(' ')) +
                wrapped(QString::fromUtf8(option.description), column, column) + QLatin1Char('\n');
    }
    // Tests the first character, so notes of "" are skipped.
    if (*command.notes)
        help +=
            QLatin1Char('\n') + wrapped(QString::fromUtf8(command.notes), 0, 0) + QLatin1Char('\n');
    return help;
}

// The main help: usage, the intro, one line per command in table order with its summary, then the
// pointer to per-command help and the exit statuses.
QString mainHelp()
{
    QString help = QStringLiteral("Usage: hkftool COMMAND [ARGUMENTS]\n\n") +
                   wrapped(QLatin1String(Intro), 0, 0) + QStringLiteral("\n\nCommands:\n");
    // Summaries start at column 10, which leaves a gap only while a name has at most 7 letters ("
    // history" is 9 columns, then 1 blank).
    constexpr int column = 10;
    for (const CommandSpec& command : commands()) {
        const QString name = QStringLiteral("  ") + QLatin1String(command.name);
        help += name + QString(column - name.size(), QLatin1Char(' ')) +
                wrapped(QString::fromUtf8(command.summary), column, column) + QLatin1Char('\n');
    }
    return help + QStringLiteral("\n\"hkftool COMMAND --help\" describes a command.\n") +
           wrapped(QLatin1String(ExitStatusText), 0, 0) + QLatin1Char('\n');
}

// Every command's parser gets its table options plus -h/--help. Both runCommand and
// commandNeedsGui build their parsers here, so the two always parse the same way.
void addOptions(QCommandLineParser& parser, const CommandSpec& command)
{
    for (const OptionSpec& option : command.options)
        parser.addOption(
            QCommandLineOption(option.names, QString::fromUtf8(option.description), option.value));
    // Help needs no description here because the help text comes from the table, not from the
    // parser.
    parser.addOption(QCommandLineOption(Help.names));
    // Options written after positional arguments are still taken as options, as the usage lines
    // expect ("FILE -o OUT.png").
    parser.setOptionsAfterPositionalArgumentsMode(QCommandLineParser::ParseAsOptions);
}

// Chooses the command from the first argument and parses the rest. Statuses: no arguments gives
// the main help on `err` with BadUsage; "--help", "-h" or "help" gives it on `out` with Success;
// an unknown name gives an error plus the main help with BadUsage.
int runCommand(const QStringList& args, QTextStream& out, QTextStream& err)
{
    if (args.isEmpty()) {
        err << mainHelp();
        return BadUsage;
    }
    const QString& name = args.first();
    if (name == QLatin1String("--help") || name == QLatin1String("-h") ||
        name == QLatin1String("help")) {
        out << mainHelp();
        return Success;
    }
    const CommandSpec* command = findCommand(name);
    if (!command) {
        err << "hkftool: unknown command \"" << name << "\"" << Qt::endl << Qt::endl << mainHelp();
        return BadUsage;
    }
    Context ctx{out, err, name};
    QCommandLineParser parser;
    addOptions(parser, *command);
    // QCommandLineParser::parse takes the first element as the program name, so "hkftool" is put
    // back in front of the command's own arguments. An unknown option or a missing value fails
    // here and ends as a usage error.
    if (!parser.parse(QStringList{QStringLiteral("hkftool")} + args.mid(1)))
        return usageError(ctx, parser.errorText());
    // Tested before the command runs, so "hkftool render --help" works even without the files the
    // command requires.
    if (parser.isSet(Help.names.first())) {
        out << commandHelp(*command);
        return Success;
    }
    return command->run(ctx, parser);
}

} // namespace

// Parses the arguments separately from runCommand, only to choose the application. An unknown
// command or arguments that do not parse give false, and runCommand then reports the error itself.
bool commandNeedsGui(const QStringList& args)
{
    const CommandSpec* command = args.isEmpty() ? nullptr : findCommand(args.first());
    if (!command || command->gui == Gui::No)
        return false;
    if (command->gui == Gui::Yes)
        return true;
    // Only "diff" is WithSettings. It needs the application only with --factory or --last, which
    // build a fresh window's boot screen.
    QCommandLineParser parser;
    addOptions(parser, *command);
    return parser.parse(QStringList{QStringLiteral("hkftool")} + args.mid(1)) &&
           (parser.isSet(QStringLiteral("factory")) || parser.isSet(QStringLiteral("last")));
}

// The entry point: runs the command, then turns an output failure into exit status 2, as
// ExitStatusText promises.
int runTool(const QStringList& args, QTextStream& out, QTextStream& err)
{
    const int status = runCommand(args, out, err);
    // Output that did not arrive (a full disk, /dev/full) is no success: a
    // script would take the missing text for an empty result.
    out.flush();
    if (out.status() == QTextStream::Ok)
        return status;
    // `out` may have no device (a stream on a string), and a device may give no error text. In
    // both cases "write error" is printed.
    const QString reason = out.device() ? out.device()->errorString() : QString();
    err << "hkftool";
    if (!args.isEmpty())
        err << ' ' << args.first();
    err << ": the standard output cannot be written: "
        << (reason.isEmpty() ? QStringLiteral("write error") : reason) << Qt::endl;
    // Replaces the command's own status, even Success or CheckFailed, because the result the
    // script reads never arrived.
    return BadUsage;
}

} // namespace hmk::tool
