/*
 * Maps the names and relative paths that requests use to files below one process-wide root folder,
 * and reads such files whole. setRoot replaces the root held in g_root; path, display and
 * findScene read it afresh on each call, so strings they returned earlier keep the old root.
 * findScene tries explicit paths first and leaves bare names to findByStem, which scans one
 * folder.
 */
#include "platform/data/Assets.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

namespace eng {
namespace fs = std::filesystem;

namespace {
std::string g_root = "assets";

// The lambda takes unsigned char because std::tolower is undefined for negative char values, which
// bytes of UTF-8 names can be.
std::string lower(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}

// Lowers the tail of s but not suffix, so callers must pass the suffix in lower case: "A.JSON"
// ends with ".json".
bool endsWith(const std::string& s, const std::string& suffix) {
    return s.size() >= suffix.size() && lower(s.substr(s.size() - suffix.size())) == suffix;
}

bool isRegularFile(const fs::path& p) {
    std::error_code ec;
    return fs::is_regular_file(p, ec);
}

// First file in dir whose stem equals name ignoring case and whose extension is ext.
std::string findByStem(const fs::path& dir, const std::string& name, const std::string& ext) {
    std::error_code ec;
    fs::directory_iterator it(dir, ec);
    // A folder that does not exist counts as no match, which lets findScene go on from scenes/ to
    // levels/.
    if (ec) return {};
    const std::string want = lower(name);
    std::vector<fs::path> hits;
    for (const auto& entry : it) {
        const fs::path& p = entry.path();
        if (lower(p.extension().string()) == ext && lower(p.stem().string()) == want && isRegularFile(p)) hits.push_back(p);
    }
    if (hits.empty()) return {};
    // Directory order is arbitrary; prefer the exact spelling, then the first by name.
    std::sort(hits.begin(), hits.end());
    // With Level1.json and level1.json side by side, "level1" gets the second, while "LEVEL1"
    // matches neither spelling and gets the first in sort order, Level1.json.
    for (const auto& h : hits)
        if (h.stem().string() == name) return h.string();
    return hits.front().string();
}
}  // namespace

void Assets::setRoot(const std::string& dir) { g_root = dir.empty() ? std::string(".") : dir; }
const std::string& Assets::root() { return g_root; }

std::string Assets::path(const std::string& relative) { return (fs::path(g_root) / relative).lexically_normal().string(); }

std::string Assets::display(const std::string& path) {
    std::error_code ec;
    const fs::path p = fs::absolute(fs::path(path), ec).lexically_normal();
    if (ec) return path;
    const fs::path r = fs::absolute(fs::path(g_root), ec).lexically_normal();
    if (ec) return path;
    const fs::path rel = p.lexically_relative(r);
    // The comparison is by path text, without following links. A leading ".." means the file lies
    // outside the root, and an empty result means no relative path exists, as between two drives.
    if (rel.empty() || *rel.begin() == "..") return path;
    return rel.generic_string();
}

bool Assets::readText(const std::string& path, std::string& out) {
    if (!isRegularFile(path)) return false;
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::ostringstream ss;
    ss << in.rdbuf();
    if (in.bad()) return false;
    // Assigned after the last check, so a failed read leaves the caller's text untouched. An empty
    // file succeeds with an empty string.
    out = ss.str();
    return true;
}

bool Assets::exists(const std::string& path) { return isRegularFile(path); }

std::string Assets::findScene(const std::string& nameOrPath) {
    if (nameOrPath.empty() || nameOrPath.find('\0') != std::string::npos) return {};
    const bool typed = endsWith(nameOrPath, ".json") || endsWith(nameOrPath, ".tmj");
    if (typed || nameOrPath.find('/') != std::string::npos) {
        std::vector<std::string> tries;
        if (typed) {
            // The path as given comes before the one under the root. Untyped "levels/A" expands to
            // levels/A.json, then that under the root, then both again with .tmj.
            tries = {nameOrPath, path(nameOrPath)};
        } else {
            for (const char* ext : {".json", ".tmj"}) {
                tries.push_back(nameOrPath + ext);
                tries.push_back(path(nameOrPath + ext));
            }
        }
        for (const auto& t : tries)
            if (isRegularFile(t)) return t;
        return {};
    }
    if (std::string hit = findByStem(fs::path(g_root) / "scenes", nameOrPath, ".json"); !hit.empty()) return hit;
    return findByStem(fs::path(g_root) / "levels", nameOrPath, ".tmj");
}

std::string Assets::stem(const std::string& path) { return fs::path(path).stem().string(); }

std::string Assets::resolve(const std::string& dir, const std::string& relative) {
    const fs::path r(relative);
    if (r.is_absolute()) return r.lexically_normal().string();
    return (fs::path(dir) / r).lexically_normal().string();
}

}  // namespace eng
