/*
 * Checks makeHostTransport, which turns a spec such as "none" or "pipe:3" into a transport, or
 * returns null with a reason. The text before the first colon picks the kind, and the rest goes to
 * that kind's factory unchanged. The reason lands in the caller's string when one is given and in
 * the error log otherwise.
 */
#include "platform/host/HostTransport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "HostTestSupport.h"
#include "platform/host/NoneTransport.h"

namespace {

using eng::makeHostTransport;

TEST(HostTransportFactory, NoneDropsEverythingAndNeverDelivers) {
    std::string error;
    auto transport = makeHostTransport("none", &error);
    ASSERT_NE(transport, nullptr) << error;
    EXPECT_EQ(transport->name(), "none");
    EXPECT_FALSE(transport->connected());
    // Sends a text that would ask a real host for a video, and polls in the same frame, so any
    // echo or reward would show up here.
    for (int frame = 0; frame < 100; ++frame) {
        transport->send("RewardCallVideo");
        transport->update(1.0f / 60.0f);
        EXPECT_TRUE(transport->poll().empty());
    }
}

TEST(HostTransportFactory, BadSpecsFailWithAReasonNamingTheSpec) {
    struct Case {
        std::string choice;
        std::string reasonContains;
    };
    // The rows run from unknown kinds, where case matters, through malformed arguments to
    // well-formed ones that cannot be opened. The long path is a slash plus 200 letters, 201
    // characters against the limit of 107.
    const std::vector<Case> cases = {
        {"", "unknown kind ''"},
        {"sim2", "unknown kind 'sim2'"},
        {"Pipe:3", "unknown kind 'Pipe'"},
        {"none:3", "no arguments"},
        {"pipe", "FD, INFD,OUTFD or unix:PATH"},
        {"pipe:", "FD, INFD,OUTFD or unix:PATH"},
        {"pipe:abc", "FD, INFD,OUTFD or unix:PATH"},
        {"pipe:-1", "FD, INFD,OUTFD or unix:PATH"},
        {"pipe:3,", "FD, INFD,OUTFD or unix:PATH"},
        {"pipe:3 ", "FD, INFD,OUTFD or unix:PATH"},
        {"pipe:1,2,3", "FD, INFD,OUTFD or unix:PATH"},
        {"pipe:987654", "descriptor 987654 is not open"},
        {"pipe:unix:", "empty UNIX socket path"},
        {"pipe:unix:/" + std::string(200, 'd'), "at most 107"},
        {"pipe:unix:/nonexistent-pimbo-dir/host.sock", "cannot connect"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_EQ(makeHostTransport(c.choice, &error), nullptr) << c.choice;
        EXPECT_NE(error.find(c.reasonContains), std::string::npos) << c.choice << " -> " << error;
        // The whole spec must appear in quotes, arguments included, so even the empty spec has to
        // show as ''.
        EXPECT_NE(error.find("'" + c.choice + "'"), std::string::npos) << c.choice << " -> " << error;
    }
}

TEST(HostTransportFactory, UnknownKindListsTheKnownOnes) {
    std::string error;
    EXPECT_EQ(makeHostTransport("jni", &error), nullptr);
    EXPECT_NE(error.find("none"), std::string::npos) << error;
    EXPECT_NE(error.find("pipe"), std::string::npos) << error;
}

TEST(HostTransportFactory, WithoutAnErrorStringTheReasonIsLogged) {
    hosttest::LogCapture log;
    EXPECT_EQ(makeHostTransport("carrier-pigeon", nullptr), nullptr);
    // The kind is part of the spec, so searching for it finds the logged reason, which must appear
    // once.
    EXPECT_EQ(log.count(eng::log::Level::Error, "carrier-pigeon"), 1);
}

TEST(HostTransportFactory, RegisteredKindsAreMadeWithTheirArguments) {
    std::vector<std::string> argsSeen;
    eng::registerHostTransport("test-kind", [&](const std::string& args, std::string* error)
                                                -> std::unique_ptr<eng::HostTransport> {
        argsSeen.push_back(args);
        if (args == "refuse") {
            *error = "refused on purpose";
            return nullptr;
        }
        // Fails without writing a reason, which leaves it to makeHostTransport to supply one.
        if (args == "silent") return nullptr;
        return std::make_unique<eng::NoneTransport>();
    });
    const auto kinds = eng::hostTransportKinds();
    EXPECT_NE(std::find(kinds.begin(), kinds.end(), "test-kind"), kinds.end());

    std::string error;
    EXPECT_NE(makeHostTransport("test-kind", &error), nullptr) << error;
    EXPECT_NE(makeHostTransport("test-kind:a:b,c", &error), nullptr) << error;

    EXPECT_EQ(makeHostTransport("test-kind:refuse", &error), nullptr);
    EXPECT_NE(error.find("refused on purpose"), std::string::npos) << error;
    // Without this, the text left by the earlier refusal would satisfy the check below.
    error.clear();
    EXPECT_EQ(makeHostTransport("test-kind:silent", &error), nullptr);
    EXPECT_FALSE(error.empty()) << "a factory that gives no reason still yields one";

    // A spec without a colon gives empty arguments, and "test-kind:a:b,c" is split at the first
    // colon only. Four entries for four calls show that the factory runs once per call, failures
    // included.
    EXPECT_EQ(argsSeen, (std::vector<std::string>{"", "a:b,c", "refuse", "silent"}));
}

}  // namespace
