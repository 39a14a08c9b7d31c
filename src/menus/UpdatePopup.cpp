/*
 * Checks at scene start whether a newer version is on offer and, if so, opens a panel after a
 * short delay. Start makes sure a number is stored under the skip key and launches the fetch;
 * Update polls it each frame, and Offers judges the document that arrives. The raw document stays
 * in checkStr, from which the skip button reads the version again. Each button closes the panel
 * before doing anything else.
 */
#include "menus/UpdatePopup.h"

#include <algorithm>
#include <nlohmann/json.hpp>
#include <vector>

#include "menus/VersionSource.h"
#include "platform/core/Application.h"
#include "platform/core/Log.h"
#include "platform/core/Object.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/prefs/Settings.h"
#include "platform/ui/Text.h"

using eng::PlayerPrefs;

ENG_REGISTER(UpdatePopup) {
    t.field("title", &UpdatePopup::title);
    t.field("content", &UpdatePopup::content);
    t.field("panelupdate", &UpdatePopup::panelupdate);
    t.field("checkStr", &UpdatePopup::checkStr);
    t.method("OnClicLater", &UpdatePopup::OnClicLater);
    t.method("OnClicSkipVs", &UpdatePopup::OnClicSkipVs);
    t.method("OnClicUpDate", &UpdatePopup::OnClicUpDate);
}

// Different texts can share a number: "1.10" and "11.0" both give 110. The result therefore serves
// to recognise a skipped version, while IsNewer decides the order.
std::optional<int> UpdatePopup::GetNumbleOnStringVS(const std::string& nameVs) {
    std::string digits;
    for (char c : nameVs) {
        if (c == '.') continue;
        if (c < '0' || c > '9') return std::nullopt;
        digits += c;
    }
    if (digits.empty()) return std::nullopt;
    // More digits than an int holds is no version number either.
    long long v = 0;
    for (char c : digits) {
        v = v * 10 + (c - '0');
        // Testing after each digit keeps v at or below the int limit before the next
        // multiplication, so the long long cannot overflow however long the text is.
        if (v > 2147483647LL) return std::nullopt;
    }
    return static_cast<int>(v);
}

std::optional<std::string> UpdatePopup::OfferedVersion(const std::string& document) {
    // With exceptions turned off, malformed text comes back as a discarded value, so a damaged
    // document ends as nullopt instead of throwing.
    const auto j = nlohmann::json::parse(document, nullptr, false);
    if (j.is_discarded() || !j.is_object()) return std::nullopt;
    const auto v = j.find("version");
    if (v == j.end() || !v->is_object()) return std::nullopt;
    const auto name = v->find("name");
    if (name == v->end() || !name->is_string()) return std::nullopt;
    return name->get<std::string>();
}

namespace {

// The parts of a version text ("1.10.2" -> 1, 10, 2); nullopt when a part is not a number.
std::optional<std::vector<long long>> versionParts(const std::string& text) {
    std::vector<long long> parts;
    size_t start = 0;
    while (true) {
        const size_t dot = text.find('.', start);
        const std::string part = text.substr(start, dot == std::string::npos ? std::string::npos : dot - start);
        // The nine-digit limit keeps std::stoll within range, so it cannot throw. The empty test
        // refuses "1..2" and a trailing dot as in "1.".
        if (part.empty() || part.size() > 9 || part.find_first_not_of("0123456789") != std::string::npos)
            return std::nullopt;
        parts.push_back(std::stoll(part));
        if (dot == std::string::npos) return parts;
        start = dot + 1;
    }
}

}  // namespace

bool UpdatePopup::IsNewer(const std::string& offered, const std::string& installed) {
    const auto a = versionParts(offered), b = versionParts(installed);
    // If either text cannot be split into numbers the answer is no, so an odd version name never
    // opens the panel.
    if (!a || !b) return false;
    // Part by part, missing parts read as 0: "2.0" is newer than "1.0.5", "1.10" than "1.9".
    for (size_t i = 0; i < std::max(a->size(), b->size()); ++i) {
        const long long x = i < a->size() ? (*a)[i] : 0, y = i < b->size() ? (*b)[i] : 0;
        if (x != y) return x > y;
    }
    return false;
}

bool UpdatePopup::Offers(const std::string& document, const std::string& installed, std::optional<int> skipped) {
    const auto offered = OfferedVersion(document);
    if (!offered) return false;
    const auto n = GetNumbleOnStringVS(*offered);
    // With "1.2" installed and 13 skipped, an offer of "1.3" is held back, but "1.3.1" gives 131
    // and is shown.
    return n && IsNewer(*offered, installed) && (!skipped || *n != *skipped);
}

void UpdatePopup::Awake() { instance = this; }

void UpdatePopup::OnDestroy() {
    // Another popup may have taken the slot in its own Awake by now, so only the current holder
    // clears it.
    if (instance == this) instance = nullptr;
}

void UpdatePopup::Start() {
    // Written only while the key is absent, so a version the player skipped earlier is not
    // overwritten at the next start.
    if (!PlayerPrefs::HasKey(kSkipKey)) {
        if (const auto installed = GetNumbleOnStringVS(eng::Application::version())) {
            PlayerPrefs::SetInt(kSkipKey, *installed);
            PlayerPrefs::Save();
        } else {
            eng::log::error("version check: the installed version '", eng::Application::version(), "' has no number");
        }
    }
    StartCoroutine(GetDataInternet());
}

eng::Routine UpdatePopup::GetDataInternet() {
    // With no usable source this is null, and Update then returns at once every frame.
    fetch_ = VersionSource::start(eng::Settings::get(eng::Settings::kUpdateSource));
    co_return;
}

void UpdatePopup::Update() {
    if (!fetch_) return;
    if (auto doc = fetch_->take()) {
        // Dropping the fetch stops the polling, so one document is judged once.
        fetch_.reset();
        checkStr = *doc;
        const std::optional<int> skipped =
            PlayerPrefs::HasKey(kSkipKey) ? std::optional<int>(PlayerPrefs::GetInt(kSkipKey)) : std::nullopt;
        if (Offers(checkStr, eng::Application::version(), skipped)) {
            // The version is dereferenced without a test because Offers returned true, which
            // requires this same text to yield one.
            if (content) content->text = "新版本 " + *OfferedVersion(checkStr) + " 已经发布，快去更新吧！";
            StartCoroutine(UpdateVs());
        }
    } else if (fetch_->done()) {
        eng::log::info("version check: no version document from ", eng::Settings::get(eng::Settings::kUpdateSource));
        fetch_.reset();
    }
}

eng::Routine UpdatePopup::UpdateVs() {
    co_await eng::WaitForSeconds(kShowDelaySeconds);
    if (panelupdate) panelupdate->SetActive(true);
}

void UpdatePopup::OnClicLater() {
    if (panelupdate) panelupdate->SetActive(false);
}

void UpdatePopup::OnClicSkipVs() {
    if (panelupdate) panelupdate->SetActive(false);
    const auto offered = OfferedVersion(checkStr);
    const auto n = offered ? GetNumbleOnStringVS(*offered) : std::nullopt;
    if (!n) {
        eng::log::warn("version check: no version to skip");
        return;
    }
    // There is a single slot: this replaces the number Start stored or an earlier skip, so only
    // the latest choice is remembered.
    PlayerPrefs::SetInt(kSkipKey, *n);
    PlayerPrefs::Save();
}

void UpdatePopup::OnClicUpDate() {
    if (panelupdate) panelupdate->SetActive(false);
    eng::Application::OpenURL(eng::Settings::get(eng::Settings::kStoreUrl));
}
