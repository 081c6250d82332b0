/*
 * Turns the command line into an Options value or one error text. ParseOptions walks the arguments
 * and looks each up in two tables: FindFlag for switches without a value, and valueOptions for
 * those with one, whose entries parse and store their own value through the small Parse functions.
 * After the walk it checks which options may be combined. UsageText is separate text, so a new
 * option needs a table entry, a line there and perhaps a combination check.
 */
#include "app/Options.h"

#include <charconv>
#include <cmath>
#include <functional>
#include <vector>

namespace railguard {

namespace {

// Reads a whole number that must fill the text from end to end. from_chars takes no leading space
// or '+', and for an unsigned type no '-', so " 5", "+5" and "-5" fail at the first character.
// "12x" stops early, with ptr short of end, and a number above 18446744073709551615 comes back as
// out of range. All of these give nullopt.
std::optional<std::uint64_t> ParseCount(std::string_view text) {
    std::uint64_t value = 0;
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, value);
    if (text.empty() || ec != std::errc() || ptr != end) return std::nullopt;
    return value;
}

// Works like ParseCount but accepts a sign, a fraction and an exponent, such as "-2", "0.5" or
// "1e3". Callers check the range themselves.
std::optional<double> ParseSeconds(std::string_view text) {
    double value = 0.0;
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, value);
    // from_chars also reads "inf" and "nan", which would pass or confuse the callers' range
    // checks, so they are refused here.
    if (text.empty() || ec != std::errc() || ptr != end || !std::isfinite(value)) return std::nullopt;
    return value;
}

// Splits at the first 'x': "720x1280" gives 720 and 1280. A second 'x' lands in the height and
// makes ParseCount fail, as does a missing side. A capital 'X' is not a separator.
std::optional<std::pair<int, int>> ParseSize(std::string_view text) {
    const std::size_t x = text.find('x');
    if (x == std::string_view::npos) return std::nullopt;
    const auto w = ParseCount(text.substr(0, x)), h = ParseCount(text.substr(x + 1));
    // The limits are tested on the 64-bit numbers, before the casts, so a huge value cannot wrap
    // into a valid int. Both 64 and 16384 are allowed.
    if (!w || !h || *w < 64 || *h < 64 || *w > 16384 || *h > 16384) return std::nullopt;
    return std::pair{int(*w), int(*h)};
}

std::string Quote(std::string_view text) {
    std::string out;
    out.reserve(text.size() + 2);
    out.append(1, '\'').append(text).append(1, '\'');
    return out;
}

// One option that needs a value. ParseOptions finds it by name and hands the text to `apply`,
// which checks it and then stores it.
struct ValueOption {
    std::string_view name;
    // Stores the value; returns an error text or empty.
    std::function<std::string(std::string_view, Options&)> apply;
};

// The table is built on the first call and stays for the rest of the program, so ParseOptions may
// keep a pointer to an entry. Names must be unique. Each entry tests its value before it writes,
// so a refused value leaves the Options field as it was.
const std::vector<ValueOption>& valueOptions() {
    static const std::vector<ValueOption> list = {
        {"--seed",
         [](std::string_view v, Options& o) -> std::string {
             const auto n = ParseCount(v);
             // Zero is a valid seed, unlike the counts below.
             if (!n) return "--seed expects a whole number from 0 up, got " + Quote(v);
             o.seed = *n;
             return {};
         }},
        {"--frames",
         [](std::string_view v, Options& o) -> std::string {
             const auto n = ParseCount(v);
             // The test for a missing number comes first, because reading *n without one is
             // undefined.
             if (!n || *n == 0) return "--frames expects a whole number from 1 up, got " + Quote(v);
             o.frames = *n;
             return {};
         }},
        {"--seconds",
         [](std::string_view v, Options& o) -> std::string {
             const auto s = ParseSeconds(v);
             // "0.5" passes, while "0" and "-1" are refused.
             if (!s || *s <= 0.0) return "--seconds expects a number of seconds above 0, got " + Quote(v);
             o.seconds = *s;
             return {};
         }},
        {"--data-dir",
         [](std::string_view v, Options& o) -> std::string {
             // An empty value comes from "--data-dir=" or an empty argument. Nothing else is
             // checked while parsing, so a folder that does not exist is accepted here; the same
             // holds for the other file and folder options.
             if (v.empty()) return "--data-dir expects a folder, got an empty value";
             o.dataDir = std::filesystem::path(std::string(v));
             return {};
         }},
        {"--assets",
         [](std::string_view v, Options& o) -> std::string {
             if (v.empty()) return "--assets expects a folder, got an empty value";
             o.assets = std::filesystem::path(std::string(v));
             return {};
         }},
        {"--script",
         [](std::string_view v, Options& o) -> std::string {
             if (v.empty()) return "--script expects a file, got an empty value";
             o.script = std::filesystem::path(std::string(v));
             return {};
         }},
        {"--dump-state",
         [](std::string_view v, Options& o) -> std::string {
             if (v.empty()) return "--dump-state expects a file or -, got an empty value";
             // "-" is stored as an ordinary path; whoever writes the dump has to treat it as the
             // standard output.
             o.dumpState = std::filesystem::path(std::string(v));
             return {};
         }},
        {"--window",
         [](std::string_view v, Options& o) -> std::string {
             const auto size = ParseSize(v);
             // ParseSize gives the same nullopt for a bad form and a bad size, so the message
             // states both the form and the limits.
             if (!size) return "--window expects a size WIDTHxHEIGHT from 64x64 to 16384x16384, such as 720x1280, got " + Quote(v);
             o.windowSize = *size;
             return {};
         }},
        {"--screenshot",
         [](std::string_view v, Options& o) -> std::string {
             // ".png" alone has 4 characters and so no name in front of the ending; "a.png" is the
             // shortest kind accepted. The case counts: "a.PNG" is refused.
             if (!v.ends_with(".png") || v.size() <= 4) return "--screenshot expects a .png file, got " + Quote(v);
             o.screenshot = std::filesystem::path(std::string(v));
             return {};
         }},
        {"--plot-curves",
         [](std::string_view v, Options& o) -> std::string {
             if (v.empty()) return "--plot-curves expects a folder";
             o.plotCurves = std::filesystem::path(std::string(v));
             return {};
         }},
        {"--sdk-delay",
         [](std::string_view v, Options& o) -> std::string {
             const auto s = ParseSeconds(v);
             // Zero is allowed here, unlike for --seconds, and means no delay.
             if (!s || *s < 0.0) return "--sdk-delay expects a number of seconds from 0 up, got " + Quote(v);
             o.sdkDelay = *s;
             return {};
         }},
        {"--bot",
         [](std::string_view v, Options& o) -> std::string {
             if (v.empty()) return "--bot expects a bot name";
             // The name is not compared with the known bots here, so a misspelt one gets through
             // parsing.
             o.bot = std::string(v);
             return {};
         }},
        {"--level",
         [](std::string_view v, Options& o) -> std::string {
             const auto n = ParseCount(v);
             // The upper limit also keeps the cast to int below within range.
             if (!n || *n == 0 || *n > 1000) return "--level expects a level number from 1 to 1000, got " + Quote(v);
             o.level = int(*n);
             return {};
         }},
        {"--levels",
         [](std::string_view v, Options& o) -> std::string {
             const auto n = ParseCount(v);
             // There is no upper limit beyond what ParseCount can hold.
             if (!n || *n == 0) return "--levels expects a whole number from 1 up, got " + Quote(v);
             o.levels = *n;
             return {};
         }},
        {"--run-report",
         [](std::string_view v, Options& o) -> std::string {
             if (v.empty()) return "--run-report expects a file, got an empty value";
             o.runReport = std::filesystem::path(std::string(v));
             return {};
         }},
        {"--record-script",
         [](std::string_view v, Options& o) -> std::string {
             if (v.empty()) return "--record-script expects a file, got an empty value";
             o.recordScript = std::filesystem::path(std::string(v));
             return {};
         }},
        {"--soak-report",
         [](std::string_view v, Options& o) -> std::string {
             if (v.empty()) return "--soak-report expects a file, got an empty value";
             o.soakReport = std::filesystem::path(std::string(v));
             return {};
         }},
        {"--balance",
         [](std::string_view v, Options& o) -> std::string {
             const auto n = ParseCount(v);
             if (!n || *n == 0 || *n > 100000) return "--balance expects a number of runs from 1 to 100000, got " + Quote(v);
             o.balance = *n;
             return {};
         }},
        {"--jobs",
         [](std::string_view v, Options& o) -> std::string {
             const auto n = ParseCount(v);
             // Both ends are included: 1 and 1024 pass, 0 and 1025 do not.
             if (!n || *n == 0 || *n > 1024) return "--jobs expects a number of processes from 1 to 1024, got " + Quote(v);
             o.jobs = *n;
             return {};
         }},
        {"--kill-trials",
         [](std::string_view v, Options& o) -> std::string {
             const auto n = ParseCount(v);
             if (!n || *n == 0 || *n > 100000) return "--kill-trials expects a number of trials from 1 to 100000, got " + Quote(v);
             o.killTrials = *n;
             return {};
         }},
        {"--balance-dir",
         [](std::string_view v, Options& o) -> std::string {
             if (v.empty()) return "--balance-dir expects a folder, got an empty value";
             o.balanceDir = std::filesystem::path(std::string(v));
             return {};
         }},
        {"--demo",
         [](std::string_view v, Options& o) -> std::string {
             if (v.empty()) return "--demo expects a folder, got an empty value";
             o.demo = std::filesystem::path(std::string(v));
             return {};
         }},
        {"--record",
         [](std::string_view v, Options& o) -> std::string {
             // The same rule as for --screenshot: something must stand before the ending, and the
             // ending is in lower case.
             if (v.size() <= 4 || !v.ends_with(".mp4")) return "--record expects a .mp4 file, got " + Quote(v);
             o.record = std::filesystem::path(std::string(v));
             return {};
         }},
    };
    return list;
}

// A switch and the bool it turns on. The pointer to member lets a single assignment in
// ParseOptions serve the whole table.
struct FlagOption {
    std::string_view name;
    bool Options::*member;
};

// Compares the whole text, so "--headless=1" is not found. ParseOptions relies on that to tell a
// plain switch from one that was given a value. The table is static, so the returned pointer stays
// valid.
const FlagOption* FindFlag(std::string_view name) {
    static const FlagOption flags[] = {
        {"--help", &Options::help},
        {"--version", &Options::version},
        {"--headless", &Options::headless},
        {"--offscreen", &Options::offscreen},
        {"--fullscreen", &Options::fullscreen},
        {"--debug-view", &Options::debugView},
        {"--check-assets", &Options::checkAssets},
        {"--autoplay", &Options::autoplay},
    };
    for (const FlagOption& flag : flags) {
        if (flag.name == name) return &flag;
    }
    return nullptr;
}

}  // namespace

// Handles the arguments from left to right and returns at the first one that is wrong. `options`
// then holds what was stored before it, so callers have to look at `error` before they use the
// options. An option given twice keeps its last value: "--seed 1 --seed 2" gives 2. The
// combination checks run after the loop, so the order of the options on the command line does not
// matter to them.
ParsedOptions ParseOptions(std::span<const std::string_view> args) {
    ParsedOptions result;
    Options& o = result.options;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string_view arg = args[i];
        // The short form is in neither table, so "-h=1" falls through to the unknown option
        // message.
        if (arg == "-h") {
            o.help = true;
            continue;
        }
        if (const FlagOption* flag = FindFlag(arg)) {
            o.*(flag->member) = true;
            continue;
        }

        // Cuts at the first '=', so "--script=a=b" has the value "a=b". Without '=' the position
        // is npos, and substr returns the whole argument as the name.
        const std::size_t eq = arg.find('=');
        const std::string_view name = arg.substr(0, eq);
        // A plain switch was dealt with above, so a hit here means that something followed '=',
        // even if it was empty: "--headless=1" and "--headless=" both end here.
        if (FindFlag(name)) {
            result.error = std::string(name) + " takes no value";
            return result;
        }
        const ValueOption* option = nullptr;
        for (const ValueOption& candidate : valueOptions()) {
            if (candidate.name == name) option = &candidate;
        }
        if (!option) {
            // A leading '-' decides the wording: "--foo=3" gives unknown option '--foo', while
            // "run.json" gives unexpected argument 'run.json'.
            result.error = arg.starts_with("-") ? "unknown option " + Quote(name) : "unexpected argument " + Quote(arg);
            return result;
        }
        std::string_view value;
        if (eq != std::string_view::npos) {
            value = arg.substr(eq + 1);
        } else if (i + 1 < args.size()) {
            // Takes the next argument whatever it looks like, and moves i so that the loop does
            // not read it again. This lets "--dump-state -" work, and it makes "--seed --headless"
            // fail with a complaint about the value '--headless'.
            value = args[++i];
        } else {
            result.error = std::string(name) + " needs a value";
            return result;
        }
        if (std::string error = option->apply(value, o); !error.empty()) {
            result.error = std::move(error);
            return result;
        }
    }
    // `error` is still empty here, as the loop returns on any error of its own. None of the checks
    // below returns, so when several apply the last one's message stays: "--headless --screenshot
    // a.png" without a length ends with the message that --screenshot needs --frames or --seconds.
    // Keep that in mind when adding or moving a check.
    if (o.frames && o.seconds) result.error = "--frames and --seconds cannot be used together";
    if (o.headless && (o.offscreen || o.screenshot)) {
        // When both options were given, the message names --offscreen.
        result.error = std::string(o.offscreen ? "--offscreen" : "--screenshot") +
                       " draws the game, so it cannot be used with --headless";
    }
    // The picture is the run's last frame, so the run needs a set end.
    if (o.screenshot && !o.frames && !o.seconds) result.error = "--screenshot needs --frames N or --seconds S";
    if (o.recordScript && !o.autoplay) result.error = "--record-script writes the bot's inputs, so it needs --autoplay";
    if (o.levels && !o.autoplay) result.error = "--levels counts the bot's levels, so it needs --autoplay";
    // Either of the two options that start several workers is enough to give --jobs a meaning.
    if (o.jobs && !o.balance && !o.killTrials) {
        result.error = "--jobs sets the worker processes of --balance or the folders of --kill-trials";
    }
    // Refusing --balance here also keeps --jobs from having two meanings in one run.
    if (o.killTrials && (o.balance || o.script || o.autoplay || o.headless || o.offscreen || o.screenshot || o.record ||
                         o.demo || o.dataDir || o.frames || o.seconds || o.dumpState)) {
        result.error = "--kill-trials runs games of its own on folders of its own; it takes only --jobs, --seed and --assets";
    }
    if (o.soakReport && !o.autoplay) result.error = "--soak-report follows the bot's levels, so it needs --autoplay";
    // Without --balance the folder would be ignored in silence, so the user is told instead.
    if (o.balanceDir && !o.balance) result.error = "--balance-dir is where --balance writes its report";
    // The demo picks its own level, player and output, so options that set any of these are
    // refused.
    if (o.demo && (o.headless || o.script || o.autoplay || o.balance || o.record || o.recordScript || o.runReport ||
                   o.dataDir || o.level || o.levels || o.screenshot || o.soakReport)) {
        result.error = "--demo plays a run of its own; it takes only --window, --seed and --assets";
    }
    if (o.record && o.headless) result.error = "--record draws the game, so it cannot be used with --headless";
    // --headless and --autoplay are let through, because they ask for what --balance does anyway.
    // With "--balance 5 --soak-report f" this message replaces the earlier one about --autoplay,
    // which would have been poor advice here.
    if (o.balance && (o.script || o.record || o.offscreen || o.screenshot || o.recordScript || o.runReport ||
                      o.soakReport)) {
        result.error = "--balance runs headless bots only; leave out --script, --record, --offscreen, --screenshot, "
                       "--record-script, --run-report and --soak-report";
    }
    return result;
}

// The lines are adjacent literals that the compiler joins into one string, so each needs its own
// "\n". The defaults and limits named here are plain words: changing a range in valueOptions, or a
// default elsewhere, does not change this text.
std::string UsageText() {
    return "Usage: railguard [options]\n"
           "\n"
           "Options:\n"
           "  -h, --help         show this help and exit\n"
           "  --version          show the version and exit\n"
           "  --headless         run without a window and draw nothing\n"
           "  --offscreen        draw the game without a window (for screenshots in scripts)\n"
           "  --window WxH       size of the game window (default 720x1280)\n"
           "  --fullscreen       fill the screen\n"
           "  --debug-view       draw colliders, the navigation mesh and agents' paths as lines (F3 switches)\n"
           "  --screenshot F.png draw the game without a window and save the last frame as F.png\n"
           "                     (needs --frames N or --seconds S)\n"
           "  --seed N           seed of the random source (default 1)\n"
           "  --frames N         stop after N frames\n"
           "  --seconds S        stop after S seconds\n"
           "  --data-dir DIR     folder for saved progress and settings\n"
           "                     (default: $XDG_DATA_HOME/railguard or ~/.local/share/railguard)\n"
           "  --assets DIR       the game's content folder (default: the one installed with the game)\n"
           "  --check-assets     load every scene, template and data asset, report every problem, and exit\n"
           "  --plot-curves DIR  write a chart of every upgradeable stat (SVG) and an index.html into DIR, and exit\n"
           "  --script FILE      play the commands of FILE (JSON lines, see docs/automation.md), then exit\n"
           "  --dump-state FILE  write the state dump to FILE (- for the standard output) at exit\n"
           "  --sdk-delay S      the publisher's services get ready after S seconds (default 0)\n"
           "\n"
           "Bots and balancing:\n"
           "  --autoplay         a bot plays, through taps on the screens' buttons and the joystick only\n"
           "  --bot NAME         which bot plays: good (default) or careless (never moves)\n"
           "  --level L          start the run at level L (1 = the first), as if the levels before were won\n"
           "  --levels N         with --autoplay: end the run once N levels were won or lost\n"
           "  --run-report FILE  write the run's figures (rooms, health, losses, perks) as JSON at exit\n"
           "  --record-script F  with --autoplay: write the bot's inputs to F as a script that replays the run\n"
           "  --soak-report F    with --autoplay: write each level's outcome, resident memory, live objects and\n"
           "                     warnings and errors to F as JSON; exit 1 when memory or objects grow or\n"
           "                     anything was logged as a warning or an error (see docs/automation.md)\n"
           "  --balance N        play N seeded headless bot runs of one level, then write a balance report\n"
           "  --jobs J           worker processes for --balance or --kill-trials (default: the machine's cores)\n"
           "  --balance-dir DIR  where --balance writes balance.html and balance.json (default: .)\n"
           "  --kill-trials N    kill N headless runs at random instants and check that the saved progress\n"
           "                     survives each (with --jobs J folders at a time and --seed S)\n"
           "  --record F.mp4     record the drawn run at 30 frames a second (PNG frames without ffmpeg)\n"
           "  --demo DIR         the good bot plays Level1 without a window, telling each room as it ends;\n"
           "                     pictures of the run go to DIR/railguard-demo.png (what ./play does without a display)\n"
           "\n"
           "Exit codes: 0 done, 1 could not run or a script check failed, 2 bad command line or script line,\n"
           "3 broken content.\n";
}

}  // namespace railguard
