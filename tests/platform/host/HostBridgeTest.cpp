/*
 * Runs the bridge between the game and its host against a fake transport, so that outgoing texts
 * and incoming messages can be checked without a real host. A test calls the bridge, which passes
 * texts to the fake; the test then queues messages in the fake's inbox, and a poll of the bridge
 * routes them to a pending completion, to the callback handler or to the refusal count. A request
 * is stored under the text it sends, so asking for "CallVideo" is answered by a reward for
 * "RewardCallVideo". The fixture reaches the fake through a raw pointer, which must follow the
 * installed transport.
 */
#include "platform/host/HostBridge.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "HostTestSupport.h"
#include "platform/host/NoneTransport.h"

namespace {

using eng::HostBridge;
using eng::HostMessage;

// A host the test plays: records what the game sends and hands over queued messages on poll.
class FakeHost final : public eng::HostTransport {
public:
    bool isConnected = true;
    std::vector<std::string> sent;
    std::vector<HostMessage> inbox;
    // Summed rather than overwritten, so a test can make several updates and check that none was
    // lost.
    float realSecondsSeen = 0.0f;

    void send(const std::string& text) override { sent.push_back(text); }
    // The exchange leaves the inbox empty, so a queued message is handed over by one poll and not
    // by the next.
    std::vector<HostMessage> poll() override { return std::exchange(inbox, {}); }
    bool connected() const override { return isConnected; }
    std::string name() const override { return "fake"; }
    void update(float realDeltaSeconds) override { realSecondsSeen += realDeltaSeconds; }
};

class HostBridgeTest : public ::testing::Test {
protected:
    HostBridgeTest() {
        auto fake = std::make_unique<FakeHost>();
        // The raw pointer has to be taken before the move, which leaves the local unique_ptr
        // empty.
        host = fake.get();
        bridge.setTransport(std::move(fake));
    }

    // The host reports the video under `key` as watched, and the main loop reaches its poll.
    void hostRewards(const std::string& key) {
        host->inbox.push_back(HostMessage::reward(key));
        // Completions run inside this call, so a test can check their effect as soon as it
        // returns.
        bridge.poll();
    }

    HostBridge bridge;
    // Not owned. A test that installs another transport must repoint this or stop using it.
    FakeHost* host = nullptr;
};

TEST_F(HostBridgeTest, OpenUiSendsOpenOrCloseFollowedByTheName) {
    struct Case {
        std::string name;
        bool open;
        std::string text;
    };
    const std::vector<Case> cases = {
        {"Pause", true, "OpenPause"},
        {"Unlock", false, "CloseUnlock"},
        {"InTheGame", true, "OpenInTheGame"},
        {"LevelLock", true, "OpenLevelLock"},
    };
    std::vector<std::string> expected;
    for (const Case& c : cases) {
        bridge.openUI(c.name, c.open);
        expected.push_back(c.text);
    }
    EXPECT_EQ(host->sent, expected);
    // The log is copied into a vector so the comparison does not depend on its container type.
    EXPECT_EQ(std::vector<std::string>(bridge.sentLog().begin(), bridge.sentLog().end()), expected);
}

TEST_F(HostBridgeTest, WatchedVideoRunsItsCompletionOnceAndOnlyForItsKey) {
    int coinGrants = 0, unlocks = 0;
    bridge.requestVideo("AdGetCoin", [&] { ++coinGrants; });
    bridge.requestVideo("WorldLock", [&] { ++unlocks; });
    // The ad type gets the prefix "Reward", and that same text is the key the host must send back.
    EXPECT_EQ(host->sent, (std::vector<std::string>{"RewardAdGetCoin", "RewardWorldLock"}));
    EXPECT_TRUE(bridge.hasPending("RewardAdGetCoin"));

    hostRewards("RewardAdGetCoin");
    EXPECT_EQ(coinGrants, 1);
    EXPECT_EQ(unlocks, 0);
    EXPECT_FALSE(bridge.hasPending("RewardAdGetCoin"));
    EXPECT_TRUE(bridge.hasPending("RewardWorldLock"));

    // The host repeating the message must not pay twice.
    hostRewards("RewardAdGetCoin");
    EXPECT_EQ(coinGrants, 1);
}

TEST_F(HostBridgeTest, NewerRequestReplacesThePendingOneSoOneVideoGrantsOnce) {
    int first = 0, second = 0;
    bridge.requestVideo("CallVideo", [&] { ++first; });
    bridge.requestVideo("CallVideo", [&] { ++second; });
    // Replacing the stored completion does not suppress the second send, so the host may well
    // report two videos for one grant.
    EXPECT_EQ(host->sent.size(), 2u) << "each request still asks the host for a video";

    hostRewards("RewardCallVideo");
    hostRewards("RewardCallVideo");
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
}

TEST_F(HostBridgeTest, RewardWithNothingPendingChangesNothing) {
    int grants = 0;
    hostRewards("RewardCallVideo");  // nothing requested at all
    bridge.requestVideo("CallVideo", [&] { ++grants; });
    // Near misses of the pending key "RewardCallVideo": another ad type, no prefix, wrong case, a
    // trailing space and nothing at all. A match that trims, ignores case or accepts part of the
    // key would grant here.
    for (const char* key : {"RewardAdGetCoin", "CallVideo", "rewardCallVideo", "RewardCallVideo ", ""}) {
        hostRewards(key);
    }
    EXPECT_EQ(grants, 0);
    EXPECT_TRUE(bridge.hasPending("RewardCallVideo"));
}

TEST_F(HostBridgeTest, CompletionMayRequestTheSameVideoAgain) {
    // A counter that needs three watched videos, each completion asking for the next.
    int remaining = 3;
    // The lambda captures its own std::function by reference, so watchOne has to outlive the polls
    // below.
    std::function<void()> watchOne = [&] {
        // The new request is made while the old completion is still running. It survives only if
        // the bridge drops the old entry before the call; erasing the key afterwards would remove
        // the new request too.
        if (--remaining > 0) bridge.requestVideo("WorldLock", watchOne);
    };
    bridge.requestVideo("WorldLock", watchOne);
    // Five rewards for three requests: remaining goes 3, 2, 1, 0, and the last two rewards find
    // nothing pending. If they still ran the completion, remaining would end at -2.
    for (int i = 0; i < 5; ++i) hostRewards("RewardWorldLock");
    EXPECT_EQ(remaining, 0);
    EXPECT_FALSE(bridge.hasPending("RewardWorldLock"));
    EXPECT_EQ(host->sent, std::vector<std::string>(3, "RewardWorldLock"));
}

TEST_F(HostBridgeTest, EmptyAdTypeIsRefused) {
    hosttest::LogCapture log;
    bool ran = false;
    bridge.requestVideo("", [&] { ran = true; });
    // "Reward" is the key an empty ad type would have produced, so this shows that nothing was
    // stored under it.
    hostRewards("Reward");
    EXPECT_FALSE(ran);
    EXPECT_FALSE(bridge.hasPending("Reward"));
    EXPECT_TRUE(host->sent.empty());
    EXPECT_EQ(log.count(eng::log::Level::Warn, "empty ad type"), 1);
}

TEST_F(HostBridgeTest, DisconnectedHostGetsNothingButTheRequestIsKept) {
    host->isConnected = false;
    bool ran = false;
    bridge.openUI("Pause", true);
    bridge.requestVideo("BuyMengmeng", [&] { ran = true; });
    EXPECT_TRUE(host->sent.empty());
    EXPECT_TRUE(bridge.sentLog().empty());
    // The completion stays stored although no text went out, so a later reward can still find it.
    EXPECT_TRUE(bridge.hasPending("RewardBuyMengmeng"));
    EXPECT_FALSE(ran);
}

TEST_F(HostBridgeTest, NoneTransportNeverCompletesAVideo) {
    // A null transport selects the one named "none". The bridge no longer holds the fake, so host
    // must not be used in the rest of this test.
    bridge.setTransport(nullptr);
    ASSERT_EQ(bridge.transport().name(), "none");
    EXPECT_FALSE(bridge.transport().connected());

    bool ran = false;
    bridge.requestVideo("CallVideo", [&] { ran = true; });
    // 600 frames of 1/60 second stand for ten seconds of play, enough to expose a transport that
    // answers after a delay.
    for (int frame = 0; frame < 600; ++frame) {
        bridge.update(1.0f / 60.0f);
        bridge.poll();
    }
    EXPECT_FALSE(ran);
    EXPECT_TRUE(bridge.hasPending("RewardCallVideo"));
    EXPECT_TRUE(bridge.sentLog().empty());
}

TEST_F(HostBridgeTest, PendingCompletionsSurviveATransportChange) {
    bool ran = false;
    bridge.requestVideo("LevelLock", [&] { ran = true; });
    auto replacement = std::make_unique<FakeHost>();
    // Repointing host first makes hostRewards queue into the new fake; the old inbox would no
    // longer be polled.
    host = replacement.get();
    bridge.setTransport(std::move(replacement));
    hostRewards("RewardLevelLock");
    EXPECT_TRUE(ran);
}

TEST_F(HostBridgeTest, PollRoutesPendingRewardsToCompletionsAndAllowedCallbacksToTheHandler) {
    std::vector<std::string> events;
    bridge.setCallbackHandler([&](const HostMessage& m) { events.push_back(m.object + "." + m.method + "(" + m.arg + ")"); });
    bridge.allowCallback("Main Camera", "GetScaleCallback");
    bridge.allowCallback("Main Camera", "GetCmCallback");
    bridge.requestVideo("CallVideo", [&] { events.push_back("completion"); });

    // Callbacks and rewards are interleaved in one inbox to show that a single poll handles them
    // in arrival order.
    host->inbox = {
        {"Main Camera", "GetScaleCallback", "1"},
        HostMessage::reward("RewardCallVideo"),
        {"Util", "SomethingElse", "RewardCallVideo"},  // right object, wrong operation: not a reward
        {"Main Camera", "GetCmCallback", "true"},
    };
    bridge.poll();
    // The third message carries a valid reward key as its argument, yet "completion" appears once:
    // the operation decides what is a reward, not the argument.
    EXPECT_EQ(events, (std::vector<std::string>{"Main Camera.GetScaleCallback(1)", "completion",
                                                "Main Camera.GetCmCallback(true)"}));
    EXPECT_EQ(bridge.refusedCount(), 1u);
}

TEST_F(HostBridgeTest, OnlyDeclaredCallbacksAndPendingRewardsReachTheGame) {
    hosttest::LogCapture log;
    std::vector<std::string> reached;
    bridge.setCallbackHandler([&](const HostMessage& m) { reached.push_back(m.object + "." + m.method); });
    bridge.allowCallback("Main Camera", "GetValueOfCommentCallback");
    int completions = 0;
    bridge.requestVideo("BuyChangwan", [&] { ++completions; });

    struct Case {
        HostMessage message;
        const char* why;
    };
    // The allowed pair is "Main Camera" with "GetValueOfCommentCallback". These entries miss it by
    // object, by operation or by letter case, and the last is a reward whose key has no request.
    const std::vector<Case> refused = {
        {{"GameController", "AddCoin", "100000"}, "a registered operation of another object"},
        {{"Main Camera", "CallPay8", "0"}, "an operation of the callback object that is not a callback"},
        {{"main camera", "GetValueOfCommentCallback", "1"}, "names are exact"},
        {{"Main Camera", "getvalueofcommentcallback", "1"}, "operations are exact"},
        {HostMessage::reward("RewardWorldLock"), "a reward nobody asked for"},
    };
    for (const Case& c : refused) host->inbox.push_back(c.message);
    bridge.poll();
    EXPECT_TRUE(reached.empty());
    EXPECT_EQ(completions, 0);
    EXPECT_EQ(bridge.refusedCount(), refused.size());
    EXPECT_EQ(log.count(eng::log::Level::Warn, "GameController.AddCoin"), 1);
    EXPECT_EQ(log.count(eng::log::Level::Warn, "RewardWorldLock"), 1);

    // The same bridge still accepts the declared callback and the pending reward, so earlier
    // refusals block nothing that follows.
    host->inbox = {{"Main Camera", "GetValueOfCommentCallback", "1"}, HostMessage::reward("RewardBuyChangwan"),
                   HostMessage::reward("RewardBuyChangwan")};
    bridge.poll();
    EXPECT_EQ(reached, (std::vector<std::string>{"Main Camera.GetValueOfCommentCallback"}));
    EXPECT_EQ(completions, 1) << "the second report of one video finds nothing pending";
}

TEST_F(HostBridgeTest, AFloodOfRefusedMessagesLogsEachKindOnce) {
    hosttest::LogCapture log;
    bridge.setCallbackHandler([](const HostMessage&) { FAIL() << "nothing is allowed"; });
    for (int i = 0; i < 10000; ++i) host->inbox.push_back({"GameController", "AddCoin", "1"});
    // A thousand different object names, so remembering which kinds were already logged is not
    // enough to keep the log short.
    for (int i = 0; i < 1000; ++i) host->inbox.push_back({"Obj" + std::to_string(i), "Op", ""});
    bridge.poll();
    // 10000 repeats plus 1000 distinct names: the count covers refusals that were not logged as
    // well.
    EXPECT_EQ(bridge.refusedCount(), 11000u);
    EXPECT_EQ(log.count(eng::log::Level::Warn, "GameController.AddCoin"), 1);
    // The bound allows one warning beyond those that name a message.
    EXPECT_LE(log.warnings(), static_cast<int>(HostBridge::kRefusalsNamedInLog) + 1)
        << "made-up names stop being named after a few";
}

TEST_F(HostBridgeTest, CallbackWithoutHandlerIsLoggedAndDropped) {
    hosttest::LogCapture log;
    bridge.allowCallback("Main Camera", "GetValueOfCommentCallback");
    host->inbox = {{"Main Camera", "GetValueOfCommentCallback", "1"}};
    bridge.poll();
    EXPECT_EQ(log.count(eng::log::Level::Info, "GetValueOfCommentCallback"), 1);
    bridge.poll();
    EXPECT_EQ(log.count(eng::log::Level::Info, "GetValueOfCommentCallback"), 1) << "a dropped message is gone";
}

TEST_F(HostBridgeTest, SentLogKeepsOnlyTheNewestTexts) {
    // Five more than fit. Menu0 to Menu4 are pushed out, so the oldest text left is "OpenMenu5"
    // and the newest has index total - 1.
    const std::size_t total = HostBridge::kSentLogCapacity + 5;
    for (std::size_t i = 0; i < total; ++i) bridge.openUI("Menu" + std::to_string(i), true);
    ASSERT_EQ(bridge.sentLog().size(), HostBridge::kSentLogCapacity);
    EXPECT_EQ(bridge.sentLog().front(), "OpenMenu5");
    EXPECT_EQ(bridge.sentLog().back(), "OpenMenu" + std::to_string(total - 1));
    EXPECT_EQ(host->sent.size(), total) << "the bound is on the log, not on what is sent";
    bridge.clearSentLog();
    EXPECT_TRUE(bridge.sentLog().empty());
}

TEST_F(HostBridgeTest, ClearPendingForgetsWithoutRunning) {
    bool ran = false;
    bridge.requestVideo("BuyChangwan", [&] { ran = true; });
    bridge.clearPending();
    hostRewards("RewardBuyChangwan");
    EXPECT_FALSE(ran);
    EXPECT_FALSE(bridge.hasPending("RewardBuyChangwan"));
}

TEST_F(HostBridgeTest, UpdatePassesRealTimeToTheTransport) {
    bridge.update(0.25f);
    bridge.update(0.5f);
    EXPECT_FLOAT_EQ(host->realSecondsSeen, 0.75f);
}

// Uses no fixture, because the fixture builds a bridge of its own. The name "none" holds as long
// as no earlier code in this process has given the shared instance a transport.
TEST(HostBridgeInstance, IsOneBridgeForTheProcessStartingWithoutAHost) {
    HostBridge& bridge = HostBridge::instance();
    EXPECT_EQ(&bridge, &HostBridge::instance());
    EXPECT_EQ(bridge.transport().name(), "none");
}

}  // namespace
