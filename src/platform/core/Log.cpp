/*
 * Keeps one threshold and one destination for the whole process. The header's debug, info and warn
 * helpers test the threshold before they build their text, while write tests nothing and outputs
 * what it is given.
 */
#include "platform/core/Log.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace eng::log {
namespace {
Level initialLevel() {
    const char* env = std::getenv("PIMBO_LOG");
    if (env && std::strcmp(env, "debug") == 0) return Level::Debug;
    if (env && std::strcmp(env, "warn") == 0) return Level::Warn;
    return Level::Info;
}
Level g_level = initialLevel();
Sink g_sink;
const char* tag(Level l) {
    switch (l) {
        case Level::Debug: return "debug";
        case Level::Info: return "info";
        case Level::Warn: return "warn";
        case Level::Error: return "error";
    }
    return "?";
}
}  // namespace

void setLevel(Level l) { g_level = l; }
Level level() { return g_level; }
void setSink(Sink sink) { g_sink = std::move(sink); }

void write(Level l, std::string_view text) {
    if (g_sink) {
        g_sink(l, text);
        return;
    }
    // A string_view need not end in a null, so its length is passed as the precision.
    std::fprintf(stderr, "[%s] %.*s\n", tag(l), static_cast<int>(text.size()), text.data());
}

}  // namespace eng::log
