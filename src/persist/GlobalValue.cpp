/*
 * Gives typed access to shared values in the preference store. The plain getters and setters go to
 * the store on each call and keep no copy. The record array and the two time stamps work
 * differently: they live in static members, so they have to be loaded before use and saved
 * explicitly after a change.
 */
#include "persist/GlobalValue.h"

#include "persist/PlayerPrefsExtend.h"
#include "platform/core/Log.h"
#include "platform/prefs/PlayerPrefs.h"

using eng::PlayerPrefs;

namespace {

constexpr int kItemDefaultStock = 1;
constexpr int kNoTestBlDefault = 100;

// Numbers outside 1 to 4 all select item5, so callers must keep n within 1 to 5. The returned
// reference stays valid because the keys are static members.
const std::string& itemKey(int n) {
    switch (n) {
        case 1: return GlobalValue::item1;
        case 2: return GlobalValue::item2;
        case 3: return GlobalValue::item3;
        case 4: return GlobalValue::item4;
        default: return GlobalValue::item5;
    }
}

// After the first call the key exists in the store, so a later HasKey finds it even if no setter
// ever ran.
int flagWrittenOnFirstRead(const std::string& key) {
    if (!PlayerPrefs::HasKey(key)) PlayerPrefs::SetInt(key, 0);
    return PlayerPrefs::GetInt(key, 0);
}

// Fills one of the static stamps from the store. A missing stamp becomes the time one day ago; a
// readable one replaces the value; an unreadable one leaves both the static and the store as they
// were.
void readStamp(const char* key, eng::DateTime& into, const char* okText, bool refreshWhenMissing,
               void (*refresh)()) {
    const std::string s = PlayerPrefs::GetString(key);
    if (s.empty()) {
        into = eng::DateTime::Now().AddDays(-1);
        // The refresh functions write the same static that into refers to, so it must be assigned
        // before this call or the old value would be stored.
        if (refreshWhenMissing) refresh();
        return;
    }
    if (auto t = eng::DateTime::Parse(s)) {
        into = *t;
        eng::log::debug(okText, into.ToString());
    } else {
        eng::log::debug("bug");
    }
}

}  // namespace

int GlobalValue::Item(int n) { return PlayerPrefs::GetInt(itemKey(n), kItemDefaultStock); }
void GlobalValue::SetItem(int n, int v) { PlayerPrefs::SetInt(itemKey(n), v); }
int GlobalValue::Item1() { return Item(1); }
void GlobalValue::SetItem1(int v) { SetItem(1, v); }
int GlobalValue::Item2() { return Item(2); }
void GlobalValue::SetItem2(int v) { SetItem(2, v); }
int GlobalValue::Item3() { return Item(3); }
void GlobalValue::SetItem3(int v) { SetItem(3, v); }
int GlobalValue::Item4() { return Item(4); }
void GlobalValue::SetItem4(int v) { SetItem(4, v); }
int GlobalValue::Item5() { return Item(5); }
void GlobalValue::SetItem5(int v) { SetItem(5, v); }

int GlobalValue::SevenDayValue() { return PlayerPrefs::GetInt(sevenDayValue, 0); }
void GlobalValue::SetSevenDayValue(int v) { PlayerPrefs::SetInt(sevenDayValue, v); }
int GlobalValue::VideoAppear() { return flagWrittenOnFirstRead(videoAppear); }
void GlobalValue::SetVideoAppear(int v) { PlayerPrefs::SetInt(videoAppear, v); }
int GlobalValue::CommentAppear() { return flagWrittenOnFirstRead(commentAppear); }
void GlobalValue::SetCommentAppear(int v) { PlayerPrefs::SetInt(commentAppear, v); }
// Only a stored 1 reads as true; a missing key or another number gives false.
bool GlobalValue::GetNoTest() { return PlayerPrefs::GetInt("getNoTest", 0) == 1; }
void GlobalValue::SetGetNoTest(bool v) { PlayerPrefs::SetInt("getNoTest", v ? 1 : 0); }
int GlobalValue::GetNoTest_BL() { return PlayerPrefs::GetInt(getNoTest_BL, kNoTestBlDefault); }
void GlobalValue::SetGetNoTest_BL(int v) { PlayerPrefs::SetInt(getNoTest_BL, v); }
int GlobalValue::GetShowAdsLevel() { return PlayerPrefs::GetInt(getShowAdsLevel, 0); }
void GlobalValue::SetGetShowAdsLevel(int v) { PlayerPrefs::SetInt(getShowAdsLevel, v); }

void GlobalValue::LoadRecordNumber() {
    TheRecordNumber = PlayerPrefsExtend::GetIntArray(kRecordKey, 0, kRecordSlots);
    // Slots are addressed by index everywhere; a short stored array is padded rather than
    // read past its end.
    if (TheRecordNumber.size() < kRecordSlots) TheRecordNumber.resize(kRecordSlots, 0);
}

// An empty array is not written, so saving before LoadRecordNumber has run leaves the stored
// records untouched.
void GlobalValue::SaveRecordNumber() { PlayerPrefsExtend::SetIntArray(kRecordKey, TheRecordNumber); }

void GlobalValue::ReadLastChoujiangTime() {
    readStamp("LastChoujiangTime", LastChoujiangTime, "读取上次抽奖时间：", true, &RefreshLastChoujiangTime);
}

// Stores the stamp as it stands and does not read the clock: set LastChoujiangTime to the new time
// first, then call this.
void GlobalValue::RefreshLastChoujiangTime() {
    eng::log::debug("保存抽奖时间：", LastChoujiangTime.ToString());
    PlayerPrefs::SetString("LastChoujiangTime", LastChoujiangTime.ToString());
}

void GlobalValue::ReadLastAutoOpenChoujiangTime() {
    readStamp("LastAutoOpenChoujiangTime", LastAutoOpenChoujiangTime, "读取上次自动打开转盘时间：", true,
              &RefreshLastAutoOpenChoujiangTime);
}

// As with the other stamp, the caller assigns the new time before calling.
void GlobalValue::RefreshLastAutoOpenChoujiangTime() {
    PlayerPrefs::SetString("LastAutoOpenChoujiangTime", LastAutoOpenChoujiangTime.ToString());
}
