#include "platform/render/EnabledField.h"

#include "platform/core/Component.h"

namespace eng {

void addEnabledField(const char* typeName) {
    TypeInfo& info = TypeRegistry::instance().add(typeName);
    for (const auto& f : info.fields)
        if (f.name == "enabled") return;
    FieldInfo f;
    f.name = "enabled";
    f.typeName = FieldCodec<bool>::typeName();
    f.get = [](const Component& c) { return json(c.enabled()); };
    f.set = [](Component& c, const json& j, RefResolver& r, std::string& err) {
        bool v = true;
        if (!FieldCodec<bool>::set(v, j, r, err)) return false;
        c.setEnabled(v);
        return true;
    };
    // Instantiate copies the flag itself; this keeps copies made through the field table right too.
    f.copy = [](Component& d, const Component& s, const RemapFn&) { d.setEnabled(s.enabled()); };
    info.fields.push_back(std::move(f));
}

}  // namespace eng
