#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/core/Color.h"
#include "platform/core/Lifetime.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"

namespace eng {

using json = nlohmann::json;
class Component;
class Object;

// What a data loader offers a field setter: object lookup once the whole load exists.
class RefResolver {
public:
    virtual ~RefResolver() = default;
    // Runs fn after every object of the load has been created (references resolve then).
    virtual void defer(std::function<void()> fn) = 0;
    // Finds the object a reference names: "name", "a/b/c" path, {"id": N} (Tiled object id).
    // Returns nullptr and sets error when nothing matches.
    virtual Object* resolve(const json& ref, std::string& error) = 0;
    // Records a load error found while resolving deferred references.
    virtual void fail(const std::string& field, const std::string& message) = 0;
};

// Maps objects of a copied tree to their copies (identity for objects outside the tree).
using RemapFn = std::function<Object*(Object*)>;

// One named value of a component class, reached through type-erased functions. Entries made by
// property() have empty set and copy functions, so test these before calling them; calling an
// empty std::function throws.
struct FieldInfo {
    std::string name;
    std::string typeName;
    std::function<json(const Component&)> get;
    // Returns false with a message when the value does not fit the field.
    std::function<bool(Component&, const json&, RefResolver&, std::string&)> set;
    // The destination comes first, then the source. Plain values ignore the remap function;
    // references use it so that a copied tree points into itself.
    std::function<void(Component&, const Component&, const RemapFn&)> copy;
};

// Tells a caller which kind of text a method's call function expects.
enum class ArgKind { None, Int, Float, Bool, String };

// A method callable with text. Its result is not passed on; the bool only tells whether the
// argument converted and the call was made.
struct MethodInfo {
    std::string name;
    ArgKind arg = ArgKind::None;
    // Calls the method; the text argument is converted to the method's parameter type.
    // Returns false with a message when the argument does not convert.
    std::function<bool(Component&, const std::string&, std::string&)> call;
};

// Bits telling which lifecycle callbacks a component class overrides (the engine only lists those).
enum PhaseBits : unsigned {
    PhaseUpdate = 1u << 0,
    PhaseFixedUpdate = 1u << 1,
    PhaseLateUpdate = 1u << 2,
};

// What the registry knows of one component class. Fields keep their declaration order and are
// searched one by one, while methods are sorted by name.
struct TypeInfo {
    std::string name;
    // Makes a default-constructed component; data values are applied afterwards through the
    // fields' set functions.
    std::function<std::unique_ptr<Component>()> create;
    std::vector<FieldInfo> fields;
    std::map<std::string, MethodInfo> methods;
    // PhaseBits combined with or; a class overriding update and late update has 1 + 4 = 5.
    unsigned phases = 0;
    const FieldInfo* field(const std::string& n) const;
    const MethodInfo* method(const std::string& n) const;
};

// The one factory table from data names to component classes.
class TypeRegistry {
public:
    // The table is created on first use, so registrations running during static initialization
    // work in whatever order the source files are initialized.
    static TypeRegistry& instance();
    const TypeInfo* find(const std::string& name) const;
    // Returns the entry to fill in, creating an empty one for a new name.
    TypeInfo& add(const std::string& name);
    // Lists the types sorted by name, since it walks the map in key order.
    std::vector<const TypeInfo*> all() const;

private:
    // Entries live on the heap and are not removed, so the references that staticType() keeps stay
    // valid as more types register.
    std::map<std::string, std::unique_ptr<TypeInfo>> types_;
};

// ---- field codecs: how a member type reads from and writes to scene data ----

template <typename M, typename = void>
struct FieldCodec;

// Takes whole numbers even when written as floats, so 3.0 reads as 3 while 3.5 is refused.
// Booleans read as 1 or 0.
template <>
struct FieldCodec<int> {
    static const char* typeName() { return "int"; }
    static json get(const int& v) { return v; }
    static bool set(int& v, const json& j, RefResolver&, std::string& err) {
        if (j.is_number_integer() || j.is_number_unsigned() || j.is_number_float()) {
            // Range first: converting an out-of-range number to int is undefined.
            const double d = j.get<double>();
            // The range test is negated so that NaN, which fails every comparison, is refused as
            // well. It also runs before the cast to long long, which would be undefined for huge
            // values.
            if (!(d >= -2147483648.0 && d <= 2147483647.0) || d != static_cast<double>(static_cast<long long>(d))) {
                err = "expected an integer, got " + j.dump();
                return false;
            }
            v = static_cast<int>(static_cast<long long>(d));
            return true;
        }
        if (j.is_boolean()) { v = j.get<bool>() ? 1 : 0; return true; }
        err = "expected an integer, got " + std::string(j.type_name());
        return false;
    }
    static void copy(int& d, const int& s, const RemapFn&) { d = s; }
};
// Stricter than the int codec: floats are refused even when whole, so 3.0 does not fit, and
// neither do booleans.
template <>
struct FieldCodec<unsigned> {
    static const char* typeName() { return "uint"; }
    static json get(const unsigned& v) { return v; }
    static bool set(unsigned& v, const json& j, RefResolver&, std::string& err) {
        if (j.is_number_unsigned() || (j.is_number_integer() && j.get<long long>() >= 0)) { v = j.get<unsigned>(); return true; }
        err = "expected a non-negative integer, got " + std::string(j.type_name());
        return false;
    }
    static void copy(unsigned& d, const unsigned& s, const RemapFn&) { d = s; }
};
// A float as the shortest decimal that reads back as the same float (0.4f dumps as 0.4, not
// as the double nearest to it).
json floatJson(float v);

template <>
struct FieldCodec<float> {
    static const char* typeName() { return "float"; }
    static json get(const float& v) { return floatJson(v); }
    static bool set(float& v, const json& j, RefResolver&, std::string& err) {
        if (j.is_number()) { v = j.get<float>(); return true; }
        err = "expected a number, got " + std::string(j.type_name());
        return false;
    }
    static void copy(float& d, const float& s, const RemapFn&) { d = s; }
};
template <>
struct FieldCodec<bool> {
    static const char* typeName() { return "bool"; }
    static json get(const bool& v) { return v; }
    static bool set(bool& v, const json& j, RefResolver&, std::string& err) {
        if (j.is_boolean()) { v = j.get<bool>(); return true; }
        if (j.is_number_integer()) { v = j.get<int>() != 0; return true; }
        err = "expected true or false, got " + std::string(j.type_name());
        return false;
    }
    static void copy(bool& d, const bool& s, const RemapFn&) { d = s; }
};
// Takes JSON text only; a bare 12 is refused, not turned into "12".
template <>
struct FieldCodec<std::string> {
    static const char* typeName() { return "string"; }
    static json get(const std::string& v) { return v; }
    static bool set(std::string& v, const json& j, RefResolver&, std::string& err) {
        if (j.is_string()) { v = j.get<std::string>(); return true; }
        err = "expected a text, got " + std::string(j.type_name());
        return false;
    }
    static void copy(std::string& d, const std::string& s, const RemapFn&) { d = s; }
};

// Fills n floats from a list of exactly n numbers, or for n up to 4 from an object with the keys
// x, y, z and w. On failure some of out may already be written, so the codecs below read into a
// scratch array and assign the field only on success.
bool readFloats(const json& j, float* out, size_t n, std::string& err);

// Dumps as a list such as [1, 2.5] but also reads {"x": 1, "y": 2.5}.
template <>
struct FieldCodec<Vector2> {
    static const char* typeName() { return "vector2"; }
    static json get(const Vector2& v) { return json::array({floatJson(v.x), floatJson(v.y)}); }
    static bool set(Vector2& v, const json& j, RefResolver&, std::string& err) {
        float f[2];
        if (!readFloats(j, f, 2, err)) return false;
        v = Vector2{f[0], f[1]};
        return true;
    }
    static void copy(Vector2& d, const Vector2& s, const RemapFn&) { d = s; }
};
template <>
struct FieldCodec<Vector3> {
    static const char* typeName() { return "vector3"; }
    static json get(const Vector3& v) { return json::array({floatJson(v.x), floatJson(v.y), floatJson(v.z)}); }
    static bool set(Vector3& v, const json& j, RefResolver&, std::string& err) {
        float f[3] = {0, 0, 0};
        // A two-number list is accepted for 2D data and leaves z at its initial 0: [3, 4] reads as
        // (3, 4, 0).
        if (j.is_array() && j.size() == 2) {
            if (!readFloats(j, f, 2, err)) return false;
        } else if (!readFloats(j, f, 3, err)) {
            return false;
        }
        v = Vector3{f[0], f[1], f[2]};
        return true;
    }
    static void copy(Vector3& d, const Vector3& s, const RemapFn&) { d = s; }
};
// Dumps as hex text and reads hex text, a list of three or four numbers, or an object with x, y, z
// and w keys.
template <>
struct FieldCodec<Color> {
    static const char* typeName() { return "color"; }
    static json get(const Color& c) { return c.toHex(); }
    static bool set(Color& c, const json& j, RefResolver&, std::string& err) {
        if (j.is_string()) {
            if (Color::parseHex(j.get<std::string>(), c)) return true;
            err = "expected a colour like #RRGGBB or #RRGGBBAA";
            return false;
        }
        float f[4] = {1, 1, 1, 1};
        // Three numbers leave the fourth at its initial 1, so [1, 0, 0] reads as (1, 0, 0, 1).
        if (j.is_array() && j.size() == 3) {
            if (!readFloats(j, f, 3, err)) return false;
        } else if (!readFloats(j, f, 4, err)) {
            return false;
        }
        c = Color{f[0], f[1], f[2], f[3]};
        return true;
    }
    static void copy(Color& d, const Color& s, const RemapFn&) { d = s; }
};

// Enums travel as numbers, not names. Reading goes through the int codec, so its rules for whole
// floats and booleans apply here too.
template <typename E>
struct FieldCodec<E, std::enable_if_t<std::is_enum_v<E>>> {
    static const char* typeName() { return "enum"; }
    static json get(const E& v) { return static_cast<int>(v); }
    static bool set(E& v, const json& j, RefResolver& r, std::string& err) {
        int i = 0;
        if (!FieldCodec<int>::set(i, j, r, err)) return false;
        // Enums read from data are small non-negative counts of named values.
        if (i < 0 || i > 255) {
            err = "enumeration value " + std::to_string(i) + " out of range";
            return false;
        }
        v = static_cast<E>(i);
        return true;
    }
    static void copy(E& d, const E& s, const RemapFn&) { d = s; }
};

// Component and Object are only declared in this header, so the templates below reach them through
// these functions, whose bodies see the full classes. Each accepts null and answers with null, or
// with an empty path.
std::string objectPath(const Object* o);
Component* findComponentByType(Object* o, const TypeInfo& t);
const TypeInfo* typeOfComponent(const Component* c);
Object* objectOfComponent(Component* c);

// Reference to an object: data names it by name, path or Tiled id; it resolves after the load.
template <>
struct FieldCodec<Ref<Object>> {
    static const char* typeName() { return "object"; }
    static json get(const Ref<Object>& r) { return r ? json(objectPath(r.get())) : json(nullptr); }
    static bool set(Ref<Object>& v, const json& j, RefResolver& res, std::string& err) {
        if (j.is_null()) { v.reset(); return true; }
        // Only the form is checked here, for example "Door", "Room/Door", 12 or {"id": 12}.
        // Whether such an object exists is known once the deferred function runs.
        if (!j.is_string() && !(j.is_object() && j.contains("id")) && !j.is_number_integer()) {
            err = "expected an object reference (name, path or {\"id\": N})";
            return false;
        }
        // The deferred function keeps the field's address and a reference to the resolver. The
        // component, and a list holding this field, must therefore neither move nor be destroyed
        // before it has run. The JSON is copied because the caller's value may be gone by then.
        Ref<Object>* target = &v;
        json ref = j;
        res.defer([target, ref, &res]() {
            std::string e;
            Object* o = res.resolve(ref, e);
            if (!o) res.fail("", e);
            // Reached after a failed lookup too, where o is null and the field is cleared.
            target->reset(o);
        });
        return true;
    }
    // The target object is passed through remap, and an empty source clears the destination.
    static void copy(Ref<Object>& d, const Ref<Object>& s, const RemapFn& remap) { d.reset(s ? remap(s.get()) : nullptr); }
};

// Reference to a component: the referenced object must carry a component of type T.
template <typename T>
struct FieldCodec<Ref<T>, std::enable_if_t<std::is_base_of_v<Component, T>>> {
    static const char* typeName() { return "component"; }
    static json get(const Ref<T>& r) {
        // The dump names the object that carries the component, which is also what set reads back.
        // The const_cast only satisfies the helper's parameter type; nothing is changed through
        // it.
        return r ? json(objectPath(objectOfComponent(const_cast<T*>(r.get())))) : json(nullptr);
    }
    static bool set(Ref<T>& v, const json& j, RefResolver& res, std::string& err) {
        if (j.is_null()) { v.reset(); return true; }
        if (!j.is_string() && !(j.is_object() && j.contains("id")) && !j.is_number_integer()) {
            err = "expected a reference (name, path or {\"id\": N})";
            return false;
        }
        // The same lifetime rule holds as for object references: the field must stay at this
        // address until the deferred function has run.
        Ref<T>* target = &v;
        json ref = j;
        res.defer([target, ref, &res]() {
            std::string e;
            Object* o = res.resolve(ref, e);
            // Unlike the object codec, a failed lookup returns before the assignment, so the field
            // keeps its earlier value.
            if (!o) { res.fail("", e); return; }
            // The reference names an object, so the component is looked up on it by type. This
            // lookup is also what permits the static_cast below.
            Component* c = findComponentByType(o, T::staticType());
            if (!c) { res.fail("", objectPath(o) + " has no " + T::staticType().name); return; }
            target->reset(static_cast<T*>(c));
        });
        return true;
    }
    static void copy(Ref<T>& d, const Ref<T>& s, const RemapFn& remap) {
        if (!s) { d.reset(); return; }
        // Remapping works on objects only, so this goes from the component to its object, maps
        // that, and finds the component of the same type there. Without a mapped object or a
        // matching component, the copy ends up empty.
        Object* o = remap(objectOfComponent(const_cast<T*>(s.get())));
        Component* c = o ? findComponentByType(o, T::staticType()) : nullptr;
        d.reset(static_cast<T*>(c));
    }
};

// Handles a list by passing each element to the codec of its own type, so lists of references, or
// of other lists, work as well.
template <typename E>
struct FieldCodec<std::vector<E>> {
    static std::string typeNameStr() { return std::string(FieldCodec<E>::typeName()) + "[]"; }
    static const char* typeName() {
        // The pointer returned below needs text that outlives the call, so the name is built once
        // per element type: "int" gives "int[]".
        static const std::string n = typeNameStr();
        return n.c_str();
    }
    static json get(const std::vector<E>& v) {
        json a = json::array();
        for (const auto& e : v) a.push_back(FieldCodec<E>::get(e));
        return a;
    }
    static bool set(std::vector<E>& v, const json& j, RefResolver& r, std::string& err) {
        if (!j.is_array()) { err = "expected a list, got " + std::string(j.type_name()); return false; }
        // Elements may hand deferred work pointers into the vector, so size it once up front.
        v.clear();
        // Because the list was cleared first, each element starts from its default value and
        // nothing of the old content remains.
        v.resize(j.size());
        for (size_t i = 0; i < j.size(); ++i) {
            if (!FieldCodec<E>::set(v[i], j[i], r, err)) {
                // Prefixes build up from the inside out: a bad y in the third vector reads
                // "element 2: element 1 is not a number". The list keeps its new size and the
                // elements read so far.
                err = "element " + std::to_string(i) + ": " + err;
                return false;
            }
        }
        return true;
    }
    static void copy(std::vector<E>& d, const std::vector<E>& s, const RemapFn& remap) {
        // Makes the lengths equal first, dropping surplus destination elements, so both lists can
        // be walked with one index. Elements go through their codec because references among them
        // need remapping.
        d.resize(s.size());
        for (size_t i = 0; i < s.size(); ++i) FieldCodec<E>::copy(d[i], s[i], remap);
    }
};

// Bit mask of physics layers: data gives an int or a list of layer numbers.
struct LayerMask {
    // Bit n stands for layer n, so layers 0 and 3 together give 1 + 8 = 9.
    unsigned value = 0;
    // The bounds are tested before the shift, since shifting a 32-bit value by a negative count or
    // by 32 and more is undefined. Such layers count as not contained.
    bool contains(int layer) const { return layer >= 0 && layer < 32 && (value >> layer) & 1u; }
    // Expects layer numbers from 0 to 31, as each is used directly as a shift count. Repeated
    // layers do no harm, because the bits are combined with or.
    static LayerMask of(std::initializer_list<int> layers) {
        LayerMask m;
        for (int l : layers) m.value |= 1u << l;
        return m;
    }
};
template <>
struct FieldCodec<LayerMask> {
    static const char* typeName() { return "layermask"; }
    static json get(const LayerMask& m) { return m.value; }
    static bool set(LayerMask& m, const json& j, RefResolver&, std::string& err) {
        // A number is taken as the mask itself, not as a layer: 3 means layers 0 and 1. Going
        // through long long lets -1 through, which sets all 32 bits and so selects every layer.
        if (j.is_number_integer() || j.is_number_unsigned()) { m.value = static_cast<unsigned>(j.get<long long>()); return true; }
        if (j.is_array()) {
            // Cleared first because the loop only adds bits. An empty list therefore selects no
            // layer, and after a bad entry the mask holds just the layers before it.
            m.value = 0;
            for (const auto& e : j) {
                if (!e.is_number_integer() || e.get<int>() < 0 || e.get<int>() > 31) { err = "layer numbers are 0..31"; return false; }
                m.value |= 1u << e.get<int>();
            }
            return true;
        }
        err = "expected a layer mask (int or list of layers)";
        return false;
    }
    static void copy(LayerMask& d, const LayerMask& s, const RemapFn&) { d = s; }
};

// ---- method binding ----

template <typename A>
struct ArgCodec;
template <>
struct ArgCodec<void> {
    static constexpr ArgKind kind = ArgKind::None;
};
// Takes the whole text as a decimal number. As with the float and bool codecs, out stays unchanged
// on failure.
template <>
struct ArgCodec<int> {
    static constexpr ArgKind kind = ArgKind::Int;
    static bool parse(const std::string& s, int& out);
};
template <>
struct ArgCodec<float> {
    static constexpr ArgKind kind = ArgKind::Float;
    static bool parse(const std::string& s, float& out);
};
// Accepts only "true", "True", "1" and their false counterparts; "TRUE" or "yes" does not convert.
template <>
struct ArgCodec<bool> {
    static constexpr ArgKind kind = ArgKind::Bool;
    static bool parse(const std::string& s, bool& out);
};
// Takes any text as it is, including an empty one, so it cannot fail.
template <>
struct ArgCodec<std::string> {
    static constexpr ArgKind kind = ArgKind::String;
    static bool parse(const std::string& s, std::string& out) { out = s; return true; }
};

template <typename T>
class TypeBuilder {
public:
    explicit TypeBuilder(TypeInfo& info) : info_(info) {}

    // Declares a scene-data field; its value can be set by data, dumped, copied and read by scripts.
    template <typename M>
    TypeBuilder& field(const std::string& name, M T::*member) {
        FieldInfo f;
        f.name = name;
        f.typeName = FieldCodec<M>::typeName();
        // The cast from Component to T is not checked at run time, so a FieldInfo may only be used
        // on components of the class it was declared for or a class derived from it.
        f.get = [member](const Component& c) { return FieldCodec<M>::get(static_cast<const T&>(c).*member); };
        f.set = [member](Component& c, const json& j, RefResolver& r, std::string& err) {
            return FieldCodec<M>::set(static_cast<T&>(c).*member, j, r, err);
        };
        f.copy = [member](Component& d, const Component& s, const RemapFn& remap) {
            FieldCodec<M>::copy(static_cast<T&>(d).*member, static_cast<const T&>(s).*member, remap);
        };
        // Declaring a name again replaces the earlier entry, which lets a class redefine an
        // inherited field.
        replaceOrAdd(std::move(f));
        return *this;
    }

    // A float field whose data value must lie in lo..hi (a camera size of 0 would make every sprite
    // rasterise at an unbounded pixel size); anything else is refused with the field's error line.
    TypeBuilder& field(const std::string& name, float T::*member, float lo, float hi) {
        field(name, member);
        FieldInfo f = *info_.field(name);
        f.set = [member, lo, hi](Component& c, const json& j, RefResolver& r, std::string& err) {
            float v = 0;
            if (!FieldCodec<float>::set(v, j, r, err)) return false;
            if (!(v >= lo && v <= hi)) {
                err = "expected a number in " + floatJson(lo).dump() + " .. " + floatJson(hi).dump() + ", got " + j.dump();
                return false;
            }
            static_cast<T&>(c).*member = v;
            return true;
        };
        replaceOrAdd(std::move(f));
        return *this;
    }

    // Declares a read-only value computed by a getter (shows in dumps and script expectations).
    template <typename R>
    TypeBuilder& property(const std::string& name, R (T::*getter)() const) {
        FieldInfo f;
        f.name = name;
        // Getters often return const references; decay_t strips these down to the plain type that
        // has a codec.
        f.typeName = FieldCodec<std::decay_t<R>>::typeName();
        // The value is computed anew at each read. With no set or copy given, it can be dumped but
        // neither loaded nor copied.
        f.get = [getter](const Component& c) { return FieldCodec<std::decay_t<R>>::get((static_cast<const T&>(c).*getter)()); };
        replaceOrAdd(std::move(f));
        return *this;
    }

    // Declares an operation callable by name (buttons, delayed calls, host callbacks, scripts).
    template <typename R>
    TypeBuilder& method(const std::string& name, R (T::*fn)()) {
        MethodInfo m;
        m.name = name;
        m.arg = ArgKind::None;
        // The text is ignored and the method's result dropped, so this call always reports
        // success.
        m.call = [fn](Component& c, const std::string&, std::string&) { (static_cast<T&>(c).*fn)(); return true; };
        info_.methods[name] = std::move(m);
        return *this;
    }
    template <typename R, typename A>
    TypeBuilder& method(const std::string& name, R (T::*fn)(A)) {
        using Arg = std::decay_t<A>;
        MethodInfo m;
        m.name = name;
        // A const std::string& parameter decays to std::string, which picks the codec and also
        // gives the parsed value somewhere to live during the call.
        m.arg = ArgCodec<Arg>::kind;
        m.call = [fn, name](Component& c, const std::string& text, std::string& err) {
            Arg a{};
            // The method is not called when the text does not convert. For an int parameter, "7"
            // calls it with 7 while "7.5" only yields the message.
            if (!ArgCodec<Arg>::parse(text, a)) {
                err = "argument \"" + text + "\" does not fit " + name;
                return false;
            }
            (static_cast<T&>(c).*fn)(a);
            return true;
        };
        info_.methods[name] = std::move(m);
        return *this;
    }

    // Takes over the fields and methods of a base class declared earlier.
    template <typename B>
    TypeBuilder& inherit() {
        static_assert(std::is_base_of_v<B, T>);
        // Asking for the base's type registers it if that has not happened yet, so it does not
        // matter which class is initialized first.
        const TypeInfo& b = B::staticType();
        // Call inherit before declaring the class's own fields: a base field replaces one of the
        // same name that is already there.
        for (const auto& f : b.fields) replaceOrAdd(f);
        // Methods go the other way: emplace keeps an entry that already exists, so the class's own
        // method wins in either order.
        for (const auto& [n, m] : b.methods) info_.methods.emplace(n, m);
        return *this;
    }

private:
    // Keeps field names unique. A replacement takes the old entry's place, so the order of fields
    // in the list does not change.
    void replaceOrAdd(FieldInfo f) {
        for (auto& e : info_.fields)
            if (e.name == f.name) { e = std::move(f); return; }
        info_.fields.push_back(std::move(f));
    }
    TypeInfo& info_;
};

// Gives the PhaseBits mask that registerType stores for T.
template <typename T>
unsigned overriddenPhases();

// Creates or reuses the entry for name, then fills it by running describe. T must be
// default-constructible for create. The describe function must not call T::staticType() itself,
// since that is still initializing the static that waits for this result. A Ref<T> field inside T
// is fine, because its codec asks for the type only when a value is set or copied.
template <typename T>
const TypeInfo& registerType(const char* name, void (*describe)(TypeBuilder<T>&)) {
    TypeInfo& info = TypeRegistry::instance().add(name);
    info.create = []() -> std::unique_ptr<Component> { return std::make_unique<T>(); };
    info.phases = overriddenPhases<T>();
    TypeBuilder<T> b(info);
    describe(b);
    return info;
}

}  // namespace eng

// In a component's class body: declares its registry entry (callbacks must be public).
#define ENG_COMPONENT(T)                                                     \
public:                                                                      \
    static const ::eng::TypeInfo& staticType();                              \
    const ::eng::TypeInfo& type() const override { return staticType(); }   \
                                                                             \
private:

// In the component's .cpp, followed by a block that declares fields and methods on `t`.
#define ENG_REGISTER(T)                                                                          \
    static void eng_describe_##T(::eng::TypeBuilder<T>& t);                                      \
    const ::eng::TypeInfo& T::staticType() {                                                     \
        static const ::eng::TypeInfo& info = ::eng::registerType<T>(#T, &eng_describe_##T);    \
        return info;                                                                             \
    }                                                                                            \
    namespace {                                                                                  \
    [[maybe_unused]] const bool eng_registered_##T = (T::staticType(), true);                    \
    }                                                                                            \
    static void eng_describe_##T([[maybe_unused]] ::eng::TypeBuilder<T>& t)
