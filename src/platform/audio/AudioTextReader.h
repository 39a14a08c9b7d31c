#pragma once
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

// Splits the line-based audio text formats (patches, scores) into numbered lines of
// whitespace-separated tokens, with comments removed (from a '#' that starts a token to the
// end of the line), and turns bad values into AudioParseErrors that name the file and line.
class AudioTextReader {
public:
    struct Line {
        int number = 0;                       // 1-based line in the file
        std::vector<std::string_view> tokens;  // never empty; views into the reader's text
    };

    // Copies the text; blank and comment-only lines are dropped.
    AudioTextReader(std::string_view text, std::string fileName);
    AudioTextReader(const AudioTextReader&) = delete;
    AudioTextReader& operator=(const AudioTextReader&) = delete;

    const std::vector<Line>& lines() const { return lines_; }
    const std::string& fileName() const { return fileName_; }

    // Throws an AudioParseError at the given line (0 = whole file).
    [[noreturn]] void fail(int line, const std::string& message) const;
    // Parses a decimal number within [minValue, maxValue]; `what` names it in the error.
    double number(int line, std::string_view token, double minValue, double maxValue,
                  std::string_view what) const;
    // Largest patch, score or clip list read (the game's are a few KiB).
    static constexpr std::size_t kMaxFileBytes = 1u << 20;

    // Reads a whole regular file of at most kMaxFileBytes; throws AudioParseError(path, 0, ...)
    // when it cannot be read, is not a regular file or is larger.
    static std::string readFile(const std::string& path);

private:
    std::string text_;
    std::string fileName_;
    std::vector<Line> lines_;
};

}  // namespace eng
