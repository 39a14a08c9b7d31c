#pragma once
#include <stdexcept>
#include <string>

namespace eng {

// A patch, score or clip list that cannot be read. what() reads "file:line: message"
// (just "file: message" when the fault is not on one line).
class AudioParseError : public std::runtime_error {
public:
    // line 0 means the whole file (missing, unreadable, structurally incomplete).
    AudioParseError(std::string file, int line, const std::string& message);

    // The file name as given to the parser.
    const std::string& file() const { return file_; }
    // 1-based line of the fault, 0 for the whole file.
    int line() const { return line_; }

private:
    std::string file_;
    int line_;
};

}  // namespace eng
