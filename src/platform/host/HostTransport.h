#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/host/HostMessage.h"

namespace eng {

// Carries the game's texts to the host app and the host's calls back. Used on the main thread only.
class HostTransport {
public:
    virtual ~HostTransport() = default;

    // Hands one game -> host text to the host; never blocks the game. Dropped when not connected.
    virtual void send(const std::string& text) = 0;

    // Never blocks; returns the host's messages that arrived since the last poll, oldest first.
    virtual std::vector<HostMessage> poll() = 0;

    // True while a host is there to receive texts; false for `none` and after the host went away.
    virtual bool connected() const = 0;

    // The kind of transport as written on the command line ("none", "pipe", ...).
    virtual std::string name() const = 0;

    // Once per frame with unscaled frame time in seconds, for transports with their own timing.
    virtual void update(float realDeltaSeconds) { (void)realDeltaSeconds; }
};

// Builds a transport from the text after "KIND:" (empty when the choice is just "KIND").
// Returns nullptr and sets *error (never null when called by makeHostTransport) on failure.
using HostTransportFactory =
    std::function<std::unique_ptr<HostTransport>(const std::string& args, std::string* error)>;

// Makes a kind available to makeHostTransport; a later registration of the same kind replaces it.
// Safe from static initialisers of other modules.
void registerHostTransport(const std::string& kind, HostTransportFactory factory);

// Every kind makeHostTransport accepts, sorted ("none" and "pipe" always among them).
std::vector<std::string> hostTransportKinds();

// Builds a transport from "KIND" or "KIND:ARGS" (e.g. "none", "pipe:3", "pipe:3,4", "pipe:unix:/tmp/h.sock").
// On failure returns nullptr and writes a readable reason to *error when given, else logs it.
std::unique_ptr<HostTransport> makeHostTransport(const std::string& choice, std::string* error);

}  // namespace eng
