#pragma once
#include <memory>
#include <optional>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Lifetime.h"

namespace eng {
class Text;
}
class VersionSource;

// The home scene's offer of a newer version, with later, skip-this-version and update buttons.
// The version document ({"version": {"name": "1.2.3"}}) comes from the update source setting (a
// file or an https address, fetched in the background); none by default, and then the popup stays
// hidden. It shows, one second after the document arrived, when the offered version is later than
// the installed one and is not the one the player chose to skip ("skipvs").
class UpdatePopup : public eng::Component {
    ENG_COMPONENT(UpdatePopup)
public:
    static constexpr float kShowDelaySeconds = 1.0f;
    static constexpr const char* kSkipKey = "skipvs";

    static inline UpdatePopup* instance = nullptr;
    eng::Ref<eng::Text> title;
    eng::Ref<eng::Text> content;
    eng::Ref<eng::Object> panelupdate;
    std::string checkStr;

    // The version number of a version text: the dots removed, the rest read as a decimal
    // ("1.2.3" -> 123, "2.0" -> 20); nullopt for an empty text or anything but digits and dots.
    static std::optional<int> GetNumbleOnStringVS(const std::string& nameVs);
    // The offered version text of a document, nullopt when it is not JSON or lacks version.name.
    static std::optional<std::string> OfferedVersion(const std::string& document);
    // Whether the offered version text is later than the installed one, compared part by part (the
    // dot-free numbers would call "2.0" (20) older than "1.0.5" (105)).
    static bool IsNewer(const std::string& offered, const std::string& installed);
    // Whether a document offers an update to show: newer than the installed version and its number
    // not the skipped one ("skipvs").
    static bool Offers(const std::string& document, const std::string& installed, std::optional<int> skipped);

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    eng::Routine GetDataInternet();
    eng::Routine UpdateVs();
    void OnClicLater();
    void OnClicSkipVs();
    void OnClicUpDate();

private:
    std::shared_ptr<VersionSource> fetch_;
};
