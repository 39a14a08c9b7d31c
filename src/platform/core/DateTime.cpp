/*
 * Does calendar arithmetic by turning a date into a count of seconds, adding to it and turning it
 * back. daysFromCivil and civilFromDays are inverses that work on years starting in March, in eras
 * of 400 years with 146097 days, and both must use the same 306-day shift. Text and the clock
 * enter through Parse and Now.
 */
#include "platform/core/DateTime.h"

#include <cstdio>
#include <ctime>

namespace eng {

namespace {

std::function<int64_t()>& testClock() {
    static std::function<int64_t()> c;
    return c;
}

// Days from 0001-01-01 to y-m-d in the proleptic Gregorian calendar.
int64_t daysFromCivil(int64_t y, int m, int d) {
    // Shift so the year starts in March; leap days then fall at the end of a year.
    y -= m <= 2;
    // Rounds towards negative infinity, as plain division would put year -1 in era 0.
    const int64_t era = (y >= 0 ? y : y - 399) / 400;
    const int64_t yoe = y - era * 400;
    // Day of the March-based year: 1 March gives 0, 1 April 31 and 1 January 306.
    const int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 306;  // days since 0000-03-01 shifted to 0001-01-01
}

void civilFromDays(int64_t z, int& y, int& m, int& d) {
    z += 306;
    const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const int64_t doe = z - era * 146097;
    // Takes out leap days before dividing by 365; on an era's last day, 146096, the final term
    // keeps the result at 399 instead of 400.
    const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const int64_t mp = (5 * doy + 2) / 153;
    d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    // January and February belong to the next civil year.
    y = static_cast<int>(yoe + era * 400 + (m <= 2));
}

bool valid(const DateTime& t) {
    static const int len[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (t.year < 1 || t.year > 9999 || t.month < 1 || t.month > 12 || t.hour < 0 || t.hour > 23 || t.minute < 0 ||
        t.minute > 59 || t.second < 0 || t.second > 59)
        return false;
    const bool leap = (t.year % 4 == 0 && t.year % 100 != 0) || t.year % 400 == 0;
    const int days = len[t.month - 1] + (t.month == 2 && leap ? 1 : 0);
    return t.day >= 1 && t.day <= days;
}

// Seconds from 0001-01-01 to the Unix epoch.
const int64_t kEpochOffset = daysFromCivil(1970, 1, 1) * 86400;

}  // namespace

void DateTime::setClockForTests(std::function<int64_t()> c) { testClock() = std::move(c); }

DateTime DateTime::Now() {
    if (testClock()) return fromTotalSeconds(testClock()() + kEpochOffset);
    const std::time_t t = std::time(nullptr);
    std::tm lt{};
    localtime_r(&t, &lt);
    return {lt.tm_year + 1900, lt.tm_mon + 1, lt.tm_mday, lt.tm_hour, lt.tm_min, lt.tm_sec};
}

int64_t DateTime::totalSeconds() const {
    return daysFromCivil(year, month, day) * 86400 + hour * 3600 + minute * 60 + second;
}

DateTime DateTime::fromTotalSeconds(int64_t s) {
    // Moving back past the earliest moment stops there.
    if (s < 0) s = 0;
    DateTime t;
    civilFromDays(s / 86400, t.year, t.month, t.day);
    const int64_t r = s % 86400;
    t.hour = static_cast<int>(r / 3600);
    t.minute = static_cast<int>(r / 60 % 60);
    t.second = static_cast<int>(r % 60);
    return t;
}

// Widened first, since more than 24855 days of seconds would overflow a 32-bit int.
DateTime DateTime::AddDays(int days) const { return AddSeconds(int64_t{days} * 86400); }
DateTime DateTime::AddSeconds(int64_t seconds) const { return fromTotalSeconds(totalSeconds() + seconds); }

std::string DateTime::ToString() const {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02d %02d:%02d:%02d", year, month, day, hour, minute, second);
    return buf;
}

std::optional<DateTime> DateTime::Parse(const std::string& text) {
    DateTime t;
    char s1 = 0, s2 = 0;
    int used = 0;
    // %n is not counted among the 8 conversions; it records the characters read, so trailing text
    // is rejected.
    if (std::sscanf(text.c_str(), "%4d%c%2d%c%2d %2d:%2d:%2d%n", &t.year, &s1, &t.month, &s2, &t.day, &t.hour,
                    &t.minute, &t.second, &used) != 8 ||
        static_cast<size_t>(used) != text.size())
        return std::nullopt;
    if (!((s1 == '-' && s2 == '-') || (s1 == '/' && s2 == '/')) || !valid(t)) return std::nullopt;
    return t;
}

}  // namespace eng
