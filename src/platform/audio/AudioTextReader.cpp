#include "platform/audio/AudioTextReader.h"

#include <charconv>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/audio/AudioParseError.h"

namespace eng {
namespace {
bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\f' || c == '\v'; }
}  // namespace

AudioTextReader::AudioTextReader(std::string_view text, std::string fileName)
    : text_(text), fileName_(std::move(fileName)) {
    // Views are cut from the member copy, since the caller's text may be gone after construction.
    std::string_view all(text_);
    int number = 0;
    std::size_t start = 0;
    while (start <= all.size()) {
        std::size_t end = all.find('\n', start);
        if (end == std::string_view::npos) end = all.size();
        ++number;
        std::string_view line = all.substr(start, end - start);
        // A comment starts at a '#' that begins a token, so sharps like "f#5" stay notes.
        for (std::size_t h = line.find('#'); h != std::string_view::npos; h = line.find('#', h + 1))
            if (h == 0 || isSpace(line[h - 1])) {
                line = line.substr(0, h);
                break;
            }
        Line parsed{number, {}};
        std::size_t i = 0;
        while (i < line.size()) {
            while (i < line.size() && isSpace(line[i])) ++i;
            std::size_t j = i;
            while (j < line.size() && !isSpace(line[j])) ++j;
            // Trailing blanks leave j equal to i, which must not become an empty token.
            if (j > i) parsed.tokens.push_back(line.substr(i, j - i));
            i = j;
        }
        if (!parsed.tokens.empty()) lines_.push_back(std::move(parsed));
        if (end == all.size()) break;
        start = end + 1;
    }
}

void AudioTextReader::fail(int line, const std::string& message) const {
    throw AudioParseError(fileName_, line, message);
}

double AudioTextReader::number(int line, std::string_view token, double minValue, double maxValue,
                               std::string_view what) const {
    double value = 0.0;
    // from_chars rejects a leading '+', which people write for upward slides.
    std::string_view digits = token;
    if (!digits.empty() && digits.front() == '+') digits.remove_prefix(1);
    // The whole token has to be consumed, so "12x" fails; "inf" and "nan" do parse and are caught
    // by isfinite.
    auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    if (ec != std::errc() || end != digits.data() + digits.size() || !std::isfinite(value) || digits.empty())
        fail(line, std::string(what) + ": '" + std::string(token) + "' is not a number");
    if (value < minValue || value > maxValue) {
        std::ostringstream range;
        range << what << ": " << value << " is outside " << minValue << " .. " << maxValue;
        fail(line, range.str());
    }
    return value;
}

std::string AudioTextReader::readFile(const std::string& path) {
    // Only a regular file of a bounded size: a path naming a device or a pipe (/dev/zero) would
    // otherwise be read for ever.
    std::error_code ec;
    const auto status = std::filesystem::status(path, ec);
    if (ec || !std::filesystem::exists(status)) throw AudioParseError(path, 0, "cannot open the file");
    if (!std::filesystem::is_regular_file(status)) throw AudioParseError(path, 0, "is not a regular file");
    std::ifstream in(path, std::ios::binary);
    if (!in) throw AudioParseError(path, 0, "cannot open the file");
    std::string content;
    char chunk[16384];
    // Read in chunks up to one past the cap, in case the file grows after its size was looked at.
    while (in.read(chunk, sizeof chunk) || in.gcount() > 0) {
        content.append(chunk, static_cast<std::size_t>(in.gcount()));
        if (content.size() > kMaxFileBytes)
            throw AudioParseError(path, 0, "is larger than " + std::to_string(kMaxFileBytes / 1024) + " KiB");
    }
    if (in.bad()) throw AudioParseError(path, 0, "cannot read the file");
    return content;
}

}  // namespace eng
