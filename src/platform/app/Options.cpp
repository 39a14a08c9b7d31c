/*
 * Turns the command line into an AppOptions in one walk from left to right, and holds the usage
 * text that goes with it. Flags set a bool; the other options take the argument after them through
 * a small lambda that moves the loop index on, and numbers are checked before they are stored. The
 * walk stops at the first bad argument with a message in error. Fields are written along the way,
 * so after a false return the options before the bad one are already set.
 */
#include "platform/app/Options.h"

#include <charconv>

namespace eng {

namespace {

// Succeeds only when from_chars consumes the whole string: "12x" stops before the end, "" and "+5"
// match no number, and a value too large for long long is refused rather than wrapped.
bool toInt(const std::string& s, long long& out) {
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && p == s.data() + s.size();
}

}  // namespace

bool parseOptions(const std::vector<std::string>& args, AppOptions& o, std::string& error) {
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // The ++i makes the for loop step over the value, so it isn't read as an option itself.
        // The value is taken as it stands, even when it starts with "--".
        auto value = [&](std::string& out) {
            if (i + 1 >= args.size()) {
                error = a + " needs a value";
                return false;
            }
            out = args[++i];
            return true;
        };
        std::string v;
        if (a == "--help" || a == "-h") {
            // There is no early return here: the remaining arguments are still checked, so an
            // unknown option after --help makes the parse fail.
            o.help = true;
        } else if (a == "--headless") {
            o.headless = true;
        } else if (a == "--fresh") {
            o.fresh = true;
        } else if (a == "--windowed") {
            o.windowed = true;
        } else if (a == "--software") {
            o.software = true;
        } else if (a == "--frame-stats") {
            o.frameStats = true;
        } else if (a == "--probe-gpu") {
            o.probeGpu = true;
        } else if (a == "--data-dir") {
            if (!value(o.dataDir)) return false;
        } else if (a == "--scene") {
            if (!value(o.scene)) return false;
        } else if (a == "--script") {
            if (!value(o.script)) return false;
        } else if (a == "--host") {
            if (!value(o.host)) return false;
        } else if (a == "--assets") {
            if (!value(o.assets)) return false;
        } else if (a == "--update-source") {
            if (!value(o.updateSource)) return false;
        } else if (a == "--store-url") {
            if (!value(o.storeUrl)) return false;
        } else if (a == "--rate-url") {
            if (!value(o.rateUrl)) return false;
        } else if (a == "--dump-wav") {
            if (!value(o.dumpWav)) return false;
        } else if (a == "--seed") {
            long long n = 0;
            if (!value(v)) return false;
            // The number is read as signed, so "-1" is refused here instead of becoming a huge
            // uint64_t, and the largest seed is 2^63 - 1.
            if (!toInt(v, n) || n < 0) {
                error = "--seed wants a non-negative integer, not '" + v + "'";
                return false;
            }
            o.seed = static_cast<uint64_t>(n);
        } else if (a == "--frames") {
            long long n = 0;
            if (!value(v)) return false;
            // The upper limit keeps the cast to int lossless. 0 is accepted and stays distinct
            // from the default of -1.
            if (!toInt(v, n) || n < 0 || n > 100000000) {
                error = "--frames wants a frame count, not '" + v + "'";
                return false;
            }
            o.frames = static_cast<int>(n);
        } else if (a == "--size") {
            if (!value(v)) return false;
            const auto x = v.find('x');
            long long w = 0, h = 0;
            // For "1280x720" x is 4, which gives "1280" and "720"; "1280x720x2" fails because
            // toInt gets "720x2". The missing-x test has to come first, and the limits are
            // compared only once both numbers are parsed. A refused size leaves width and height
            // as they were.
            if (x == std::string::npos || !toInt(v.substr(0, x), w) || !toInt(v.substr(x + 1), h) || w < 160 ||
                h < 120 || w > 16384 || h > 16384) {
                error = "--size wants WIDTHxHEIGHT (e.g. 1280x720), not '" + v + "'";
                return false;
            }
            o.width = static_cast<int>(w);
            o.height = static_cast<int>(h);
        } else {
            error = "unknown option '" + a + "' (see --help)";
            return false;
        }
    }
    return true;
}

// This list is kept by hand, apart from the if chain in parseOptions, so a new public option needs
// an entry in both places.
std::string optionsHelp(const std::string& program) {
    return "usage: " + program +
           " [options]\n"
           "  --headless         no window: fixed 1/60 s frames, silent audio, software rendering for screenshots\n"
           "  --script FILE      run a scenario script, exit 0 when every expectation holds (see docs/scenarios.md)\n"
           "  --scene NAME       start in this scene (a scene name, letter case ignored, or a level/scene file)\n"
           "  --seed N           seed the random source (default: from the clock)\n"
           "  --data-dir DIR     keep saves in DIR instead of the per-user data folder\n"
           "  --fresh            start with empty saves (deletes the store in the data folder)\n"
           "  --host KIND        host bridge: sim (desktop default), none, pipe:FD[,FD] or pipe:unix:PATH\n"
           "  --windowed         start in a window instead of full screen\n"
           "  --size WxH         window size (default 1920x1080 full screen on first start)\n"
           "  --software         draw with SDL's software renderer (no GPU driver is loaded)\n"
           "  --frames N         headless without a script: stop after N frames\n"
           "  --frame-stats      at exit, report how long frames took to make (logic, drawing, present)\n"
           "  --assets DIR       use the game data in DIR\n"
           "  --update-source S  where the version check reads its document: a file path or an https address\n"
           "  --store-url URL    the app's store page (the update button); stored setting when not given\n"
           "  --rate-url URL     the rating page (the rating button); stored setting when not given\n"
           "  --dump-wav DIR     write the game's sounds as WAV files into DIR, then quit\n"
           "  --help             this text\n";
}

}  // namespace eng
