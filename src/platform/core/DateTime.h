#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace eng {

// A local calendar date and time to the second.
struct DateTime {
    int year = 1, month = 1, day = 1, hour = 0, minute = 0, second = 0;

    // The earliest representable moment (0001-01-01 00:00:00).
    static DateTime MinValue() { return {}; }
    // The local date and time now (or the test clock when one is set).
    static DateTime Now();
    // Replaces the clock Now() reads, as seconds since the Unix epoch in local time (tests); null restores it.
    static void setClockForTests(std::function<int64_t()> secondsSinceEpoch);

    // This moment moved by whole days / seconds (calendar-correct, leap years included).
    DateTime AddDays(int days) const;
    DateTime AddSeconds(int64_t seconds) const;
    // Same calendar day ignoring the time.
    DateTime Date() const { return {year, month, day, 0, 0, 0}; }

    // "YYYY-MM-DD HH:MM:SS"; Parse reads exactly that form back (also "YYYY/MM/DD") or gives nullopt.
    std::string ToString() const;
    static std::optional<DateTime> Parse(const std::string& text);

    // Seconds since 0001-01-01 00:00:00 (for ordering and arithmetic).
    int64_t totalSeconds() const;
    static DateTime fromTotalSeconds(int64_t s);

    friend bool operator==(const DateTime& a, const DateTime& b) { return a.totalSeconds() == b.totalSeconds(); }
    friend bool operator<(const DateTime& a, const DateTime& b) { return a.totalSeconds() < b.totalSeconds(); }
    friend bool operator>(const DateTime& a, const DateTime& b) { return b < a; }
};

}  // namespace eng
