/*
 * Turns JSON text into a checked state graph whose cross references are plain indices, and keeps
 * loaded graphs in one process-wide map. load answers from that map or reads the file and hands
 * its text to parse; define puts a graph into the same map without a file. parse takes parameters,
 * states, entry and transitions in that order, since names are resolved against lists filled
 * earlier. A failed check throws out of the nested loops to parse's own handler. The map has no
 * lock, so load and define need to run on one thread.
 */
#include "platform/render/AnimatorGraph.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>
#include <map>

#include <nlohmann/json.hpp>

#include "platform/core/Log.h"
#include "platform/render/RenderAssets.h"

namespace eng {
namespace {
using json = nlohmann::json;
constexpr int kGraphVersion = 1;

// Built on the first call, so it is ready even during static initialization. A null value marks a
// file that failed to load.
std::map<std::string, std::shared_ptr<const AnimatorGraph>>& graphCache() {
    static std::map<std::string, std::shared_ptr<const AnimatorGraph>> cache;
    return cache;
}

const char* typeName(AnimParamType t) {
    switch (t) {
        case AnimParamType::Bool: return "bool";
        case AnimParamType::Float: return "float";
        case AnimParamType::Int: return "int";
        case AnimParamType::Trigger: return "trigger";
    }
    return "?";
}

// Thrown inside parse only; parse turns it into the error text.
struct GraphError {
    std::string text;
};

// Being noreturn, it tells the compiler that nothing after a failed check runs. The two parts join
// as "state 'run': expected objects".
[[noreturn]] void fail(const std::string& where, const std::string& what) { throw GraphError{where + ": " + what}; }

// A missing key, a non-string and an empty string give the same error. where describes the
// enclosing element, whose own name may be what is missing.
std::string readName(const json& obj, const char* key, const std::string& where) {
    auto it = obj.find(key);
    if (it == obj.end() || !it->is_string() || it->get<std::string>().empty())
        fail(where, std::string("field '") + key + "': expected a name");
    return it->get<std::string>();
}
}  // namespace

// 6 frames at 12 fps last 6 / 12 = 0.5 s. The guard avoids dividing by zero for a State filled in
// outside parse, which itself rejects an fps of 0 or less.
float AnimatorGraph::State::duration() const {
    if (frames.empty() || fps <= 0) return 0;
    return static_cast<float>(frames.size()) / fps;
}

int AnimatorGraph::paramIndex(const std::string& n) const {
    for (size_t i = 0; i < params_.size(); ++i)
        if (params_[i].name == n) return static_cast<int>(i);
    return -1;
}

// Entry and transitions hold these positions, so states_ must not be reordered or thinned out once
// they are resolved. parse also relies on the -1 to tell a new name from a duplicate.
int AnimatorGraph::stateIndex(const std::string& n) const {
    for (size_t i = 0; i < states_.size(); ++i)
        if (states_[i].name == n) return static_cast<int>(i);
    return -1;
}

std::shared_ptr<const AnimatorGraph> AnimatorGraph::parse(const std::string& text, const std::string& name,
                                                          std::string& error) {
    // The last argument turns exceptions off: a syntax error comes back as a discarded value,
    // tested on the next line, instead of being thrown outside the try block below.
    const json doc = json::parse(text, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) {
        error = "not valid JSON";
        return nullptr;
    }
    auto g = std::make_shared<AnimatorGraph>();
    g->name_ = name;
    try {
        // contains comes first because operator[] on a const json object requires the key to
        // exist. The comparison is with a number, so the text "1" does not match.
        if (!doc.contains("version") || doc["version"] != kGraphVersion)
            fail("graph", "field 'version': expected " + std::to_string(kGraphVersion));

        if (auto ps = doc.find("parameters"); ps != doc.end()) {
            if (!ps->is_array()) fail("graph", "field 'parameters': expected a list");
            for (const json& p : *ps) {
                if (!p.is_object()) fail("graph", "field 'parameters': expected objects");
                Param param;
                param.name = readName(p, "name", "parameter");
                const std::string where = "parameter '" + param.name + "'";
                if (g->paramIndex(param.name) >= 0) fail(where, "declared twice");
                const std::string type = p.contains("type") && p["type"].is_string() ? p["type"].get<std::string>() : "";
                if (type == "bool") param.type = AnimParamType::Bool;
                else if (type == "float") param.type = AnimParamType::Float;
                else if (type == "int") param.type = AnimParamType::Int;
                else if (type == "trigger") param.type = AnimParamType::Trigger;
                else fail(where, "field 'type': expected bool, float, int or trigger");
                // Without a default the value stays 0. The JSON kind must suit the type: an int
                // takes 3 but not 3.0, a float takes both, and a trigger matches no branch, so
                // giving it a default is an error.
                if (auto d = p.find("default"); d != p.end()) {
                    if (param.type == AnimParamType::Bool && d->is_boolean()) param.defaultValue = d->get<bool>() ? 1.0f : 0.0f;
                    else if (param.type == AnimParamType::Float && d->is_number()) param.defaultValue = d->get<float>();
                    else if (param.type == AnimParamType::Int && d->is_number_integer()) param.defaultValue = float(d->get<int>());
                    else fail(where, std::string("field 'default': expected a ") + typeName(param.type) + " value");
                }
                g->params_.push_back(std::move(param));
            }
        }

        // At least one state is required, which keeps entry_'s initial index 0 valid when no entry
        // is given.
        auto ss = doc.find("states");
        if (ss == doc.end() || !ss->is_array() || ss->empty()) fail("graph", "field 'states': expected a list of states");
        for (const json& s : *ss) {
            if (!s.is_object()) fail("graph", "field 'states': expected objects");
            State st;
            st.name = readName(s, "name", "state");
            const std::string where = "state '" + st.name + "'";
            if (st.name == "any") fail(where, "'any' names every state in transitions and cannot be a state");
            if (g->stateIndex(st.name) >= 0) fail(where, "declared twice");
            if (auto f = s.find("frames"); f != s.end()) {
                if (!f->is_array()) fail(where, "field 'frames': expected a list of sprite names");
                for (const json& fr : *f) {
                    if (!fr.is_string() || fr.get<std::string>().empty()) fail(where, "field 'frames': expected sprite names");
                    st.frames.push_back(fr.get<std::string>());
                }
            }
            if (auto fps = s.find("fps"); fps != s.end()) {
                if (!fps->is_number() || fps->get<float>() <= 0) fail(where, "field 'fps': expected a positive number");
                st.fps = fps->get<float>();
            }
            if (auto loop = s.find("loop"); loop != s.end()) {
                if (!loop->is_boolean()) fail(where, "field 'loop': expected true or false");
                st.loop = loop->get<bool>();
            }
            g->states_.push_back(std::move(st));
        }

        // Resolved after the state list is complete, so entry may name a state declared anywhere
        // in it; left out, the first state is used.
        if (auto e = doc.find("entry"); e != doc.end()) {
            if (!e->is_string() || g->stateIndex(e->get<std::string>()) < 0)
                fail("graph", "field 'entry': expected the name of a state");
            g->entry_ = g->stateIndex(e->get<std::string>());
        }

        if (auto ts = doc.find("transitions"); ts != doc.end()) {
            if (!ts->is_array()) fail("graph", "field 'transitions': expected a list");
            // Counts from 1 in file order for the error texts; the reordering at the end comes
            // after these checks and does not disturb it.
            int number = 0;
            for (const json& t : *ts) {
                ++number;
                const std::string where = "transition " + std::to_string(number);
                if (!t.is_object()) fail(where, "expected an object");
                Transition tr;
                const std::string from = readName(t, "from", where);
                const std::string to = readName(t, "to", where);
                // kAnyState and stateIndex's not-found result are both -1, so the next check must
                // look at the text as well: a misspelt state gives -1 and fails, while 'any' gives
                // -1 and passes.
                tr.from = from == "any" ? kAnyState : g->stateIndex(from);
                if (from != "any" && tr.from < 0) fail(where, "field 'from': no state called '" + from + "'");
                tr.to = g->stateIndex(to);
                if (tr.to < 0) fail(where, "field 'to': no state called '" + to + "'");
                if (auto x = t.find("exitWhenFinished"); x != t.end()) {
                    if (!x->is_boolean()) fail(where, "field 'exitWhenFinished': expected true or false");
                    tr.exitWhenFinished = x->get<bool>();
                }
                if (auto x = t.find("toSelf"); x != t.end()) {
                    if (!x->is_boolean()) fail(where, "field 'toSelf': expected true or false");
                    tr.toSelf = x->get<bool>();
                }
                if (auto w = t.find("when"); w != t.end()) {
                    if (!w->is_array()) fail(where, "field 'when': expected a list of conditions");
                    int cn = 0;
                    for (const json& c : *w) {
                        ++cn;
                        const std::string cw = where + ": condition " + std::to_string(cn);
                        if (!c.is_array() || c.empty() || !c[0].is_string())
                            fail(cw, "expected [\"parameter\", \"op\", value] or [\"trigger\"]");
                        const std::string pn = c[0].get<std::string>();
                        Condition cond;
                        cond.param = g->paramIndex(pn);
                        if (cond.param < 0) fail(cw, "parameter '" + pn + "' is not declared");
                        const AnimParamType type = g->params_[cond.param].type;
                        // A trigger stands alone, as in ["jump"]; the other types need three
                        // entries, so ["speed", ">", 0.5] becomes the index of speed, Op::Greater
                        // and 0.5.
                        if (type == AnimParamType::Trigger) {
                            if (c.size() != 1) fail(cw, "trigger '" + pn + "' takes no operator or value");
                            cond.op = Op::Trigger;
                        } else {
                            if (c.size() != 3 || !c[1].is_string()) fail(cw, "expected [\"" + pn + "\", \"op\", value]");
                            const std::string op = c[1].get<std::string>();
                            const json& v = c[2];
                            if (op == "==") cond.op = Op::Equal;
                            else if (op == "!=") cond.op = Op::NotEqual;
                            else if (op == ">") cond.op = Op::Greater;
                            else if (op == "<") cond.op = Op::Less;
                            else fail(cw, "operator '" + op + "': expected ==, !=, > or <");
                            // Splits the operators by what a type permits: bools take == and !=,
                            // floats take > and <, ints take all four.
                            const bool ordered = cond.op == Op::Greater || cond.op == Op::Less;
                            if (type == AnimParamType::Bool) {
                                if (ordered || !v.is_boolean()) fail(cw, "bool '" + pn + "' compares with == or != to true or false");
                                cond.value = v.get<bool>() ? 1.0f : 0.0f;
                            } else if (type == AnimParamType::Float) {
                                // Exact float equality would hinge on rounding; thresholds are what a graph means.
                                if (!ordered || !v.is_number()) fail(cw, "float '" + pn + "' compares with > or < to a number");
                                cond.value = v.get<float>();
                            } else {
                                if (!v.is_number_integer()) fail(cw, "int '" + pn + "' compares to a whole number");
                                // Whole numbers up to 16777216 fit a float exactly, so an int
                                // threshold in that range is stored without rounding.
                                cond.value = static_cast<float>(v.get<int>());
                            }
                        }
                        tr.conditions.push_back(cond);
                    }
                }
                if (tr.conditions.empty() && !tr.exitWhenFinished)
                    fail(where, "needs a condition or exitWhenFinished, or it would fire every frame");
                g->transitions_.push_back(std::move(tr));
            }
            // Any-state transitions take precedence; file order is kept within each group.
            std::stable_partition(g->transitions_.begin(), g->transitions_.end(),
                                  [](const Transition& t) { return t.from == kAnyState; });
        }
    } catch (const GraphError& e) {
        // error is written on failure and left untouched on success, so callers should test the
        // returned pointer.
        error = e.text;
        return nullptr;
    }
    return g;
}

// Looks for a defined graph first, so it wins over a file of the same name, then for the path, and
// then reads the file. A cached null is returned as it is, without another read or log line.
std::shared_ptr<const AnimatorGraph> AnimatorGraph::load(const std::string& name) {
    auto& cache = graphCache();
    const std::string path = RenderAssets::path("anim/" + name + ".json");
    // Defined graphs are keyed by bare name, files by path, so a root change reads files afresh.
    if (auto it = cache.find(name); it != cache.end()) return it->second;
    if (auto it = cache.find(path); it != cache.end()) return it->second;
    std::shared_ptr<const AnimatorGraph> g;
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        log::error(path, ": cannot open the animator graph");
    } else {
        // The extra parentheses around the first iterator keep this from being read as a function
        // declaration.
        const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        std::string error;
        g = parse(text, name, error);
        if (!g) log::error(path, ": ", error);
    }
    // A broken file is remembered too, so it is reported once rather than every frame.
    cache[path] = g;
    return g;
}

// Replaces an earlier definition; holders of the old shared_ptr keep that graph alive. Passing
// nullptr removes just the bare-name entry, so load falls back to the path entry or the file.
void AnimatorGraph::define(const std::string& name, std::shared_ptr<const AnimatorGraph> graph) {
    if (graph) graphCache()[name] = std::move(graph);
    else graphCache().erase(name);
}

}  // namespace eng
