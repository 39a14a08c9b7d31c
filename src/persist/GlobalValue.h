#pragma once
#include <string>
#include <vector>

#include "platform/core/DateTime.h"

// Values every scene shares, read from and written to the preference store on each access;
// the record array and the time stamps are held here and written back after each change.
class GlobalValue {
public:
    static inline std::string item1 = "item1", item2 = "item2", item3 = "item3", item4 = "item4", item5 = "item5";
    static inline std::string sevenDayValue = "sevenDayValue";
    static inline std::string videoAppear = "videoAppear";
    static inline std::string commentAppear = "commentAppear";
    // Counters and flags, 20 slots; empty until a home, map or wheel scene loads it.
    static inline std::vector<int> TheRecordNumber;
    static inline std::string getNoTest_BL = "getNoTest_BL";
    static inline std::string getShowAdsLevel = "getShowAdsLevel";
    static inline eng::DateTime LastChoujiangTime = eng::DateTime::MinValue();
    static inline eng::DateTime LastAutoOpenChoujiangTime = eng::DateTime::MinValue();

    static constexpr int kRecordSlots = 20;
    static constexpr const char* kRecordKey = "TheRecordNumber";

    // Item stocks (a new player owns one of each).
    static int Item1();
    static void SetItem1(int v);
    static int Item2();
    static void SetItem2(int v);
    static int Item3();
    static void SetItem3(int v);
    static int Item4();
    static void SetItem4(int v);
    static int Item5();
    static void SetItem5(int v);
    // Stock of item n (1..5) by number, for the shop and wheel tables.
    static int Item(int n);
    static void SetItem(int n, int v);

    static int SevenDayValue();
    static void SetSevenDayValue(int v);
    // Video and rating flags: a missing key is stored as 0 on first read.
    static int VideoAppear();
    static void SetVideoAppear(int v);
    static int CommentAppear();
    static void SetCommentAppear(int v);
    static bool GetNoTest();
    static void SetGetNoTest(bool v);
    static int GetNoTest_BL();
    static void SetGetNoTest_BL(int v);
    static int GetShowAdsLevel();
    static void SetGetShowAdsLevel(int v);

    // Loads TheRecordNumber from the store (20 zeros on a fresh store) / writes it back.
    static void LoadRecordNumber();
    static void SaveRecordNumber();

    static void ReadLastChoujiangTime();
    static void RefreshLastChoujiangTime();
    static void ReadLastAutoOpenChoujiangTime();
    static void RefreshLastAutoOpenChoujiangTime();
};
