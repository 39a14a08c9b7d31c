/*
 * Runs the method calls that UI events carry as data, and converts them to and from JSON. A call
 * looks up its target only when it runs, handles SetActive itself and passes other method names to
 * a component through its registered type. The argument stays text throughout, so the JSON reader
 * turns numbers and bools into text first. Failures return false with a log line or an error
 * string.
 */
#include "platform/ui/UiCall.h"

#include "platform/core/Component.h"
#include "platform/core/Log.h"
#include "platform/core/Object.h"

namespace eng {

bool invokeUiCall(const UiCall& call) {
    Object* target = call.target.get();
    if (!target) {
        log::error("ui: call of ", call.method, ": its target is missing or destroyed");
        return false;
    }
    if (call.method == "SetActive") {
        bool on = false;
        if (!ArgCodec<bool>::parse(call.argument, on)) {
            log::error("ui: ", target->path(), ": SetActive needs true or false, got \"", call.argument, "\"");
            return false;
        }
        target->SetActive(on);
        return true;
    }
    // Copy the list: the call may add or remove components on the target.
    std::vector<Component*> comps;
    for (const auto& c : target->components()) comps.push_back(c.get());
    for (Component* c : comps) {
        // The first live component that knows the method decides the result; if its CallMethod
        // returns false, later components are not tried.
        if (!c->alive() || !c->type().method(call.method)) continue;
        return c->CallMethod(call.method, call.argument);
    }
    log::error("ui: ", target->path(), " has no component with a method ", call.method);
    return false;
}

void invokeUiCalls(const std::vector<UiCall>& calls) {
    // A handler may edit the list it belongs to (a button rebinding itself), so run a copy.
    const std::vector<UiCall> snapshot = calls;
    for (const auto& c : snapshot) invokeUiCall(c);
}

json FieldCodec<UiCall>::get(const UiCall& c) {
    json j = json::object();
    j["target"] = FieldCodec<Ref<Object>>::get(c.target);
    j["method"] = c.method;
    // An empty argument is left out, and set() clears the argument when the key is absent, so the
    // two round-trip.
    if (!c.argument.empty()) j["argument"] = c.argument;
    return j;
}

bool FieldCodec<UiCall>::set(UiCall& c, const json& j, RefResolver& r, std::string& err) {
    if (!j.is_object()) {
        err = "expected a call {\"target\", \"method\", \"argument\"}, got " + std::string(j.type_name());
        return false;
    }
    auto m = j.find("method");
    if (m == j.end() || !m->is_string() || m->get<std::string>().empty()) {
        err = "a call needs a \"method\" text";
        return false;
    }
    auto t = j.find("target");
    if (t == j.end()) {
        err = "a call needs a \"target\" object";
        return false;
    }
    c.method = m->get<std::string>();
    c.argument.clear();
    // The number 1 is stored as "1" and true as "true", the spelling SetActive accepts; null
    // counts as no argument.
    if (auto a = j.find("argument"); a != j.end() && !a->is_null()) {
        if (a->is_string()) c.argument = a->get<std::string>();
        else if (a->is_boolean()) c.argument = a->get<bool>() ? "true" : "false";
        else if (a->is_number()) c.argument = a->dump();
        else {
            err = "a call's \"argument\" must be a text, number or bool";
            return false;
        }
    }
    if (!FieldCodec<Ref<Object>>::set(c.target, *t, r, err)) {
        err = "\"target\": " + err;
        return false;
    }
    return true;
}

// The target goes through remap so that a copied call can point at the copy's own objects.
void FieldCodec<UiCall>::copy(UiCall& d, const UiCall& s, const RemapFn& remap) {
    FieldCodec<Ref<Object>>::copy(d.target, s.target, remap);
    d.method = s.method;
    d.argument = s.argument;
}

}  // namespace eng
