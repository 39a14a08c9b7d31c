#pragma once
#include <string>
#include <vector>

#include "platform/core/Lifetime.h"
#include "platform/core/TypeRegistry.h"

namespace eng {

class Object;

// One data-bound call of a UI event: a method of a component on the target object, by name,
// with a text argument converted to the method's parameter type.
struct UiCall {
    Ref<Object> target;
    std::string method;
    std::string argument;
};

// Runs the call now: the first component of the target whose type registers `method` gets it;
// "SetActive" with "true"/"false" acts on the object itself. Inactive targets are called too
// (a button may switch on a hidden panel). False, with a log line, when nothing could be called.
bool invokeUiCall(const UiCall& call);
// Runs every call in order; calls may destroy objects, later calls then find their target gone.
void invokeUiCalls(const std::vector<UiCall>& calls);

// Scene data: {"target": "Path/To/Object", "method": "Pause", "argument": "1"}; the target
// resolves after the whole load exists, like any object reference.
template <>
struct FieldCodec<UiCall> {
    static const char* typeName() { return "call"; }
    static json get(const UiCall& c);
    static bool set(UiCall& c, const json& j, RefResolver& r, std::string& err);
    static void copy(UiCall& d, const UiCall& s, const RemapFn& remap);
};

}  // namespace eng
