/*
 * Stored settings are written as text and read back here, with both the exact text and the values
 * returned being checked. Each fixture test opens its own store and makes it the current one, so
 * the static calls of PlayerPrefs, PlayerPrefsExtend and GlobalValue meet in the same place: one
 * side writes, another reads the raw string. The clock and the log sink are global hooks that
 * single tests replace and the teardown removes. The calendar test at the end needs no store and
 * uses the plain TEST form.
 */
#include <gtest/gtest.h>

#include "persist/GlobalValue.h"
#include "persist/PlayerPrefsExtend.h"
#include "platform/core/Log.h"
#include "platform/prefs/PlayerPrefs.h"

using eng::PlayerPrefs;

namespace {

class Persist : public ::testing::Test {
protected:
    void SetUp() override {
        // The fixture owns the store and the engine only gets a raw pointer, so store_ has to
        // outlive its time as the current store.
        store_ = eng::PrefStore::open(":memory:");
        eng::PrefStore::setCurrent(store_.get());
    }
    void TearDown() override {
        // Cleared before store_ is destroyed, so no dangling pointer stays behind as the current
        // store. The sink must go too: the ones set below capture a vector local to the test body,
        // which no longer exists at this point.
        eng::PrefStore::setCurrent(nullptr);
        eng::DateTime::setClockForTests(nullptr);
        eng::log::setSink(nullptr);
    }
    std::unique_ptr<eng::PrefStore> store_;
};

}  // namespace

TEST_F(Persist, ArrayEncodingsAreExactTexts) {
    EXPECT_TRUE(PlayerPrefsExtend::SetIntArray("a", {1, 0, -2}));
    EXPECT_EQ(PlayerPrefs::GetString("a"), "1|0|-2");
    EXPECT_TRUE(PlayerPrefsExtend::SetFloatArray("f", {0.5f, 2.0f}));
    EXPECT_EQ(PlayerPrefs::GetString("f"), "0.5|2");
    EXPECT_TRUE(PlayerPrefsExtend::SetBoolArray("b", {true, false}));
    EXPECT_EQ(PlayerPrefs::GetString("b"), "True|False");
    EXPECT_TRUE(PlayerPrefsExtend::SetStringArray("s", {"a", "b"}));
    EXPECT_EQ(PlayerPrefs::GetString("s"), "a\nb");
    EXPECT_TRUE(PlayerPrefsExtend::SetVector3("v", {1, 2, 0}));
    EXPECT_EQ(PlayerPrefs::GetString("v"), "1|2|0");

    // A missing key gives 20 copies of the default, and reading it does not create the key.
    EXPECT_EQ(PlayerPrefsExtend::GetIntArray("TheRecordNumber", 0, 20), std::vector<int>(20, 0));
    EXPECT_FALSE(PlayerPrefs::HasKey("TheRecordNumber"));
    std::vector<int> twenty(20);
    // Runs from -7 to 50, so the round trip covers negative numbers as well as one and two digits.
    for (int i = 0; i < 20; ++i) twenty[i] = i * 3 - 7;
    ASSERT_TRUE(PlayerPrefsExtend::SetIntArray("TheRecordNumber", twenty));
    EXPECT_EQ(PlayerPrefsExtend::GetIntArray("TheRecordNumber", 0, 20), twenty);
    EXPECT_TRUE(PlayerPrefsExtend::SetIntArray("zeros", std::vector<int>(20, 0)));
    EXPECT_EQ(PlayerPrefs::GetString("zeros"), "0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0");
}

TEST_F(Persist, ArrayReadEdgeCases) {
    // An empty array is refused with false. The second refusal below also leaves the stored 4 and
    // 5 untouched.
    EXPECT_FALSE(PlayerPrefsExtend::SetIntArray("a", {}));
    PlayerPrefsExtend::SetIntArray("a", {4, 5});
    EXPECT_FALSE(PlayerPrefsExtend::SetIntArray("a", {}));
    EXPECT_EQ(PlayerPrefsExtend::GetIntArray("a"), (std::vector<int>{4, 5}));

    PlayerPrefs::SetString("seven", "7");
    EXPECT_EQ(PlayerPrefsExtend::GetIntArray("seven", 0, 20), std::vector<int>{7}) << "no padding to the default size";

    // Two parts are too few for a vector, so the result is all zeros and not a half-filled {1, 2,
    // 0}. With four parts the first three are used.
    PlayerPrefs::SetString("v2", "1|2");
    EXPECT_EQ(PlayerPrefsExtend::GetVector3("v2"), (eng::Vector3{0, 0, 0}));
    PlayerPrefs::SetString("v4", "1|2|3|4");
    EXPECT_EQ(PlayerPrefsExtend::GetVector3("v4"), (eng::Vector3{1, 2, 3}));
    EXPECT_EQ(PlayerPrefsExtend::GetVector3("none"), (eng::Vector3{0, 0, 0}));

    // The writer produces "True" and "False", but the reader accepts any mix of case seen here.
    PlayerPrefs::SetString("bools", "true|FALSE");
    EXPECT_EQ(PlayerPrefsExtend::GetBoolArray("bools"), (std::vector<bool>{true, false}));

    // A separator inside an element is not escaped, so three elements written come back as four.
    EXPECT_TRUE(PlayerPrefsExtend::SetStringArray("t", ',', {"x,y", "", "z"}));
    EXPECT_EQ(PlayerPrefsExtend::GetStringArray("t", ','), (std::vector<std::string>{"x", "y", "", "z"}));
    EXPECT_EQ(PlayerPrefsExtend::GetStringArray("nothing", "d", 2), (std::vector<std::string>{"d", "d"}));

    const std::vector<float> odd{0.1f, -3.25e-7f, 123456.789f};
    PlayerPrefsExtend::SetFloatArray("odd", odd);
    EXPECT_EQ(PlayerPrefsExtend::GetFloatArray("odd"), odd) << "what is written reads back exactly";
}

TEST_F(Persist, UnconvertibleStoredArrayReadsAsMissingWithALogLine) {
    std::vector<std::string> lines;
    eng::log::setSink([&](eng::log::Level, std::string_view t) { lines.emplace_back(t); });
    // The empty middle part spoils the whole array: 1 and 2 are not rescued, and the caller gets
    // the default 9 three times. Each of the two failed reads logs one line.
    PlayerPrefs::SetString("bad", "1||2");
    EXPECT_EQ(PlayerPrefsExtend::GetIntArray("bad", 9, 3), (std::vector<int>{9, 9, 9}));
    PlayerPrefs::SetString("bad2", "1|x");
    EXPECT_TRUE(PlayerPrefsExtend::GetIntArray("bad2").empty());
    EXPECT_EQ(lines.size(), 2u);
}

TEST_F(Persist, GlobalValueDefaultsAndFirstReadWrites) {
    for (int n = 1; n <= 5; ++n) EXPECT_EQ(GlobalValue::Item(n), 1);
    // Has to be asked before VideoAppear() runs, because that first read stores the default.
    EXPECT_FALSE(PlayerPrefs::HasKey("videoAppear"));
    EXPECT_EQ(GlobalValue::VideoAppear(), 0);
    EXPECT_EQ(GlobalValue::CommentAppear(), 0);
    EXPECT_TRUE(PlayerPrefs::HasKey("videoAppear"));
    EXPECT_TRUE(PlayerPrefs::HasKey("commentAppear"));
    EXPECT_EQ(GlobalValue::GetShowAdsLevel(), 0);
    EXPECT_EQ(GlobalValue::GetNoTest_BL(), 100);
    EXPECT_FALSE(GlobalValue::GetNoTest());
    GlobalValue::SetGetNoTest(true);
    EXPECT_EQ(PlayerPrefs::GetInt("getNoTest"), 1);
    GlobalValue::SetItem1(GlobalValue::Item1() - 1);
    // The fallback of -1 tells a stored 0 (the default 1 minus 1) from a missing key.
    EXPECT_EQ(PlayerPrefs::GetInt("item1", -1), 0);

    GlobalValue::LoadRecordNumber();
    EXPECT_EQ(GlobalValue::TheRecordNumber, std::vector<int>(20, 0));
    GlobalValue::TheRecordNumber[5] = 1;
    GlobalValue::SaveRecordNumber();
    // Emptying the copy in memory proves that the second load takes the 1 from the store.
    GlobalValue::TheRecordNumber.clear();
    GlobalValue::LoadRecordNumber();
    EXPECT_EQ(GlobalValue::TheRecordNumber[5], 1);
}

TEST_F(Persist, DrawTimeStampWrittenAsYesterdayOnFirstReadAndParsedBack) {
    // 2026-12-23 10:00:00 local as seconds since the epoch.
    const int64_t now = (eng::DateTime{2026, 12, 23, 10, 0, 0}.totalSeconds() -
                         eng::DateTime{1970, 1, 1, 0, 0, 0}.totalSeconds());
    eng::DateTime::setClockForTests([now] { return now; });
    std::vector<std::string> lines;
    eng::log::setLevel(eng::log::Level::Debug);
    eng::log::setSink([&](eng::log::Level, std::string_view t) { lines.emplace_back(t); });
    GlobalValue::ReadLastChoujiangTime();
    // The teardown does not restore the level, so it is put back before the first assertion that
    // could end the test.
    eng::log::setLevel(eng::log::Level::Info);
    // With nothing stored, the stamp becomes the clock minus one day.
    EXPECT_EQ(PlayerPrefs::GetString("LastChoujiangTime"), "2026-12-22 10:00:00");
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0], "保存抽奖时间：2026-12-22 10:00:00");

    PlayerPrefs::SetString("LastChoujiangTime", "not a time");
    GlobalValue::ReadLastChoujiangTime();
    EXPECT_EQ(GlobalValue::LastChoujiangTime.ToString(), "2026-12-22 10:00:00") << "an unparsable stamp is ignored";
}

TEST(DateTime, CalendarArithmeticAndTextRoundTrip) {
    struct Case {
        eng::DateTime from;
        int64_t seconds;
        const char* want;
    };
    // 2024 is a leap year, so a second after 28 February is the 29th; in 2023 it is 1 March. 2000
    // is divisible by 400 and so also a leap year, reached here by stepping backwards. Year 1
    // checks the padding to four digits.
    const Case cases[] = {{{2024, 2, 28, 23, 59, 59}, 1, "2024-02-29 00:00:00"},
                          {{2023, 2, 28, 23, 59, 59}, 1, "2023-03-01 00:00:00"},
                          {{2026, 12, 31, 12, 0, 0}, 86400, "2027-01-01 12:00:00"},
                          {{2000, 3, 1, 0, 0, 0}, -1, "2000-02-29 23:59:59"},
                          {{1, 1, 1, 0, 0, 0}, 0, "0001-01-01 00:00:00"}};
    for (const Case& c : cases) {
        const eng::DateTime t = c.from.AddSeconds(c.seconds);
        EXPECT_EQ(t.ToString(), c.want);
        auto back = eng::DateTime::Parse(t.ToString());
        ASSERT_TRUE(back);
        EXPECT_EQ(*back, t);
    }
    // Rejected are a day that does not exist, a missing seconds part and trailing text; slashes
    // between the date parts are accepted.
    EXPECT_FALSE(eng::DateTime::Parse("2026-02-30 00:00:00"));
    EXPECT_FALSE(eng::DateTime::Parse("2026-12-23 10:00"));
    EXPECT_FALSE(eng::DateTime::Parse("2026-12-23 10:00:00 extra"));
    EXPECT_TRUE(eng::DateTime::Parse("2026/12/23 10:00:00"));
}
