#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace eng {

// What the command line asked for.
struct AppOptions {
    bool headless = false;
    bool help = false;
    bool fresh = false;
    bool windowed = false;
    bool software = false;         // --software: SDL's software renderer, no GPU probe
    bool frameStats = false;       // --frame-stats: report frame work times at exit
    bool probeGpu = false;         // --probe-gpu (internal): test the accelerated renderer, exit with the verdict
    std::string dataDir;           // empty: the platform's per-user data folder
    std::optional<uint64_t> seed;  // unset: seeded from the clock
    std::string scene;             // empty: the game's first scene
    std::string script;            // scenario file
    std::string host;              // empty: the platform default ("sim" where present)
    std::string assets;            // empty: found next to the executable or the build's asset folder
    int width = 0, height = 0;     // --size; 0 keeps the default
    int frames = -1;               // --frames: stop after this many frames (headless without a script)
    std::string updateSource;      // --update-source: the version document (file path or https address)
    std::string storeUrl;          // --store-url: the app's store page
    std::string rateUrl;           // --rate-url: the rating page
    std::string dumpWav;           // --dump-wav: write every clip as a WAV file into this folder and quit
};

// Parses argv; false with a message in error for an unknown option or a bad value.
bool parseOptions(const std::vector<std::string>& args, AppOptions& out, std::string& error);

// The --help text: every option, one per line.
std::string optionsHelp(const std::string& program);

}  // namespace eng
