/*
 * Turns the command line into a RenderOptions and words the usage text. ReadCommandLine walks the
 * arguments once, splits each option from its value, and hands the value to ReadDpi, ReadPicture
 * or a path field. Problems travel back as text, with the empty string meaning success, and the
 * first one ends the reading.
 */
#include "command_line.h"

#include <cstdlib>

namespace {

// A resolution: a plain number from SmallestDpi to largest. NaN and the
// infinities fail the range test too.
std::string ReadDpi(const std::string& option, const std::string& text, double largest,
                    double& dpi) {
    char* end = nullptr;
    // strtod stops at the first character it cannot use, so "96x" leaves end on the x and is
    // refused below.
    double value = text.empty() ? 0.0 : std::strtod(text.c_str(), &end);
    if (text.empty() || end == nullptr || *end != 0)
        return option + " wants a number, not '" + text + "'";
    // Written as a negated "inside" test because comparisons with NaN are false; "value <
    // SmallestDpi || value > largest" would let NaN through.
    if (!(value >= SmallestDpi && value <= largest))
        return option + " " + text + " is out of range: a resolution is at least " +
               std::to_string(static_cast<int>(SmallestDpi)) + " and at most " +
               std::to_string(static_cast<int>(largest));
    // Stored only after both tests, so a refused value leaves the option as it was.
    dpi = value;
    return {};
}

// The pointer handed back points into the static Pictures table, so nobody has to free it.
std::string ReadPicture(const std::string& name, const Picture*& picture) {
    std::string known;
    for (const Picture& p : Pictures) {
        if (name == p.name) {
            picture = &p;
            return {};
        }
        // The list grows while searching, so it is complete exactly when no name matched: "test,
        // gallery".
        known += known.empty() ? p.name : std::string(", ") + p.name;
    }
    return "no picture named '" + name + "' (known: " + known + ")";
}

} // namespace

// Later options override earlier ones. On a problem, options already read keep their new values.
std::string ReadCommandLine(int argc, char** argv, RenderOptions& options) {
    for (int i = 1; i < argc; ++i) {
        std::string argument = argv[i];
        if (argument == "-h" || argument == "--help") {
            // Reading goes on after help, so a bad argument behind it is still reported.
            options.help = true;
            continue;
        }
        // --name VALUE or --name=VALUE
        std::string name = argument, value;
        bool inlineValue = false;
        // Split at the first '=' only: "--page=a=b.pdf" gives the value "a=b.pdf".
        if (std::size_t equals = argument.find('=');
            argument.rfind("--", 0) == 0 && equals != std::string::npos) {
            name = argument.substr(0, equals);
            value = argument.substr(equals + 1);
            inlineValue = true;
        }
        const char* takesValue[] = {"--dpi", "--page-dpi", "--screen", "--page", "--picture"};
        bool known = false;
        for (const char* n : takesValue)
            known = known || name == n;
        if (!known)
            return argument.rfind("-", 0) == 0 ? "unknown option '" + argument + "'"
                                               : "unexpected argument '" + argument + "'";
        // A flag, not value.empty(): "--dpi=" has an empty value and must not swallow the next
        // argument.
        if (!inlineValue) {
            if (i + 1 >= argc)
                return name + " needs a value";
            // Steps over the value, which is taken even when it begins with a dash.
            value = argv[++i];
        }
        std::string problem;
        // A name added to takesValue needs its own branch here, or it ends up as a path.
        if (name == "--dpi")
            problem = ReadDpi(name, value, LargestScreenDpi, options.screenDpi);
        else if (name == "--page-dpi")
            problem = ReadDpi(name, value, LargestPageDpi, options.pageDpi);
        else if (name == "--picture")
            problem = ReadPicture(value, options.picture);
        else if (value.empty())
            problem = name + " needs a file name";
        else
            (name == "--screen" ? options.screenPath : options.pagePath) = value;
        if (!problem.empty())
            return problem;
    }
    return {};
}

std::string Usage() {
    std::string names;
    for (const Picture& p : Pictures)
        names += names.empty() ? p.name : std::string(", ") + p.name;
    auto whole = [](double dpi) { return std::to_string(static_cast<int>(dpi)); };
    return "usage: ornavell-render [--dpi N] [--page-dpi N] [--screen FILE.png] "
           "[--page FILE.pdf] [--picture NAME]\n"
           "Draws a picture with the Linux GDI+: an 800x600 screen image (the gallery 800x980) "
           "at N dpi (" +
           whole(SmallestDpi) + " to " + whole(LargestScreenDpi) +
           ", default 96) and an A4 page at N dpi (" + whole(SmallestDpi) + " to " +
           whole(LargestPageDpi) + ", default 300).\nPictures: " + names +
           ".\n"
           "Each file is written whole under a hidden name in its own directory, flushed to "
           "disk, then renamed into place; only a regular file is replaced, and the two "
           "must differ.\n"
           "Exit status: 0 done, 1 GDI+ or a file failed, 2 bad command line or output path.\n";
}
