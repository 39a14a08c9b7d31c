/*
 * Keeps a table from transport kind to factory and builds a transport from a text such as "none",
 * or a kind followed by a colon and arguments. The two built-in kinds are entered when the table
 * is first used; registration adds to the same table, which makeHostTransport then searches. The
 * table has no lock.
 */
#include "platform/host/HostTransport.h"

#include <map>

#include "platform/core/Log.h"
#include "platform/host/NoneTransport.h"
#include "platform/host/PipeTransport.h"

namespace eng {
namespace {

// Built on first use so registrations from other modules' static initialisers always find it.
std::map<std::string, HostTransportFactory>& factories() {
    static std::map<std::string, HostTransportFactory> table = [] {
        std::map<std::string, HostTransportFactory> t;
        t["none"] = [](const std::string& args, std::string* error) -> std::unique_ptr<HostTransport> {
            if (!args.empty()) {
                *error = "'none' takes no arguments";
                return nullptr;
            }
            return std::make_unique<NoneTransport>();
        };
        t["pipe"] = [](const std::string& args, std::string* error) -> std::unique_ptr<HostTransport> {
            return PipeTransport::fromArgs(args, error);
        };
        return t;
    }();
    return table;
}

std::string joined(const std::vector<std::string>& names) {
    std::string text;
    for (const auto& n : names) text += (text.empty() ? "" : ", ") + n;
    return text;
}

}  // namespace

void registerHostTransport(const std::string& kind, HostTransportFactory factory) {
    // Registering an existing kind, built-in ones included, replaces its factory.
    factories()[kind] = std::move(factory);
}

std::vector<std::string> hostTransportKinds() {
    std::vector<std::string> names;
    // The map iterates in key order, so the names come out sorted.
    for (const auto& [kind, factory] : factories()) names.push_back(kind);
    return names;
}

std::unique_ptr<HostTransport> makeHostTransport(const std::string& choice, std::string* error) {
    const auto colon = choice.find(':');
    // Only the first colon splits: "pipe:a:b" gives kind "pipe" and args "a:b". Without a colon,
    // the whole text is the kind.
    const std::string kind = choice.substr(0, colon);
    const std::string args = colon == std::string::npos ? std::string() : choice.substr(colon + 1);

    // Factories write to this local, so they get a valid pointer even when the caller passed a
    // null error.
    std::string reason;
    std::unique_ptr<HostTransport> transport;
    const auto found = factories().find(kind);
    if (found == factories().end() || !found->second) {
        reason = "unknown kind '" + kind + "' (known: " + joined(hostTransportKinds()) + ")";
    } else {
        transport = found->second(args, &reason);
        // Covers a factory that fails without giving a reason.
        if (!transport && reason.empty()) reason = "the '" + kind + "' transport could not be made";
    }
    if (transport) return transport;

    reason = "host transport '" + choice + "': " + reason;
    if (error) {
        *error = reason;
    } else {
        log::error(reason);
    }
    return nullptr;
}

}  // namespace eng
