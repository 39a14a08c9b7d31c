#pragma once
#include <functional>
#include <sstream>
#include <string>
#include <string_view>

namespace eng::log {

enum class Level { Debug = 0, Info = 1, Warn = 2, Error = 3 };

// Lines below the threshold are dropped. Default: Info (Debug with PIMBO_LOG=debug).
void setLevel(Level level);
Level level();

// Replaces the destination (default: stderr). Pass nullptr to restore it. Tests capture lines here.
using Sink = std::function<void(Level, std::string_view)>;
void setSink(Sink sink);

void write(Level level, std::string_view text);

template <typename... A>
std::string concat(const A&... parts) {
    std::ostringstream out;
    (out << ... << parts);
    return out.str();
}

template <typename... A> void debug(const A&... p) { if (level() <= Level::Debug) write(Level::Debug, concat(p...)); }
template <typename... A> void info(const A&... p) { if (level() <= Level::Info) write(Level::Info, concat(p...)); }
template <typename... A> void warn(const A&... p) { if (level() <= Level::Warn) write(Level::Warn, concat(p...)); }
template <typename... A> void error(const A&... p) { write(Level::Error, concat(p...)); }

}  // namespace eng::log
