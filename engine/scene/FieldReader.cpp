/*
 * Turns the JSON fields of one object into typed values and reports bad content as a ContentError
 * naming the file, object and field. Field and Operations look a name up, mark it in used_ and set
 * field_ for later messages; the typed Read overloads check the JSON type before converting.
 * References are resolved through ctx_, which supplies objects by path and the resources.
 * CheckAllUsed belongs after all the reads, since it rejects every name that none of them asked
 * for.
 */
#include "engine/scene/FieldReader.h"

#include <nlohmann/json.hpp>

#include "engine/core/EulerAngles.h"
#include "engine/scene/Registry.h"

namespace Engine {

FieldReader::FieldReader(const Json& fields, BindContext& ctx, GameObject* self,
                         std::string objectName)
    : fields_(fields), ctx_(ctx), self_(self), objectName_(std::move(objectName)) {
    // Marked in advance, so CheckAllUsed accepts this key although no component reads it as a
    // field.
    used_.insert("type");
}

// Always throws, and callers rely on that: the code after a failed check goes on as if the value
// had the right type. The message names field_, the last field found present.
void FieldReader::Fail(const std::string& what) const {
    throw ContentError(ctx_.file, objectName_, field_, what);
}

void FieldReader::FailField(const std::string& field, const std::string& what) const {
    throw ContentError(ctx_.file, objectName_, field, what);
}

void FieldReader::CheckAllUsed() const {
    if (!fields_.is_object()) return;
    for (auto it = fields_.begin(); it != fields_.end(); ++it)
        if (!used_.count(it.key()))
            throw ContentError(ctx_.file, objectName_, it.key(), "unknown field");
}

const Json* FieldReader::Field(const char* name) {
    auto it = fields_.find(name);
    // Marked even when absent or null, so a field written as null is not reported as unknown.
    used_.insert(name);
    if (it == fields_.end() || it->is_null()) return nullptr;
    field_ = name;
    return &*it;
}

// Returns false instead of failing, so the caller can try another form of the value.
bool FieldReader::AsInteger(const Json& j, int& out) {
    if (!j.is_number_integer()) return false;
    out = j.get<int>();
    return true;
}

// Null when the value is not a string; otherwise it points into the JSON itself and is valid only
// as long as that is.
const std::string* FieldReader::AsString(const Json& j) { return j.get_ptr<const std::string*>(); }

void FieldReader::FailValue(const Json& j) const { Fail("not a known value: " + j.dump()); }

size_t FieldReader::ArraySize(const Json& j) {
    if (!j.is_array()) Fail("expected an array");
    return j.size();
}

const Json& FieldReader::Element(const Json& j, size_t i) { return j[i]; }

void FieldReader::Read(const Json& j, Json& v) { v = j; }

void FieldReader::Read(const Json& j, bool& v) {
    if (!j.is_boolean()) Fail("expected true or false");
    v = j.get<bool>();
}

void FieldReader::Read(const Json& j, int& v) {
    // The JSON library keeps 3.0 as a floating-point number, so it is rejected here, while the
    // float and double overloads also take a plain 3.
    if (!j.is_number_integer()) Fail("expected an integer");
    v = j.get<int>();
}

void FieldReader::Read(const Json& j, float& v) {
    if (!j.is_number()) Fail("expected a number");
    v = j.get<float>();
}

void FieldReader::Read(const Json& j, double& v) {
    if (!j.is_number()) Fail("expected a number");
    v = j.get<double>();
}

void FieldReader::Read(const Json& j, std::string& v) {
    if (!j.is_string()) Fail("expected a string");
    v = j.get<std::string>();
}

void FieldReader::Floats(const Json& j, float* out, size_t n) {
    if (!j.is_array() || j.size() != n)
        Fail("expected an array of " + std::to_string(n) + " numbers");
    for (size_t i = 0; i < n; ++i) {
        if (!j[i].is_number()) Fail("expected an array of " + std::to_string(n) + " numbers");
        out[i] = j[i].get<float>();
    }
}

// The vector overloads let Floats write through the address of x, relying on the components lying
// next to each other in memory.
void FieldReader::Read(const Json& j, glm::vec2& v) { Floats(j, &v.x, 2); }
void FieldReader::Read(const Json& j, glm::vec3& v) { Floats(j, &v.x, 3); }
void FieldReader::Read(const Json& j, glm::vec4& v) { Floats(j, &v.x, 4); }

void FieldReader::Read(const Json& j, glm::quat& v) {
    // Euler angles in degrees, the way designers write them.
    glm::vec3 e;
    Floats(j, &e.x, 3);
    v = EulerToQuat(e);
}

void FieldReader::Read(const Json& j, TemplatePtr& v) {
    if (!j.is_object() || !j.contains("template") || !j["template"].is_string())
        Fail("expected {\"template\": \"path\"}");
    try {
        v = ctx_.resources->LoadTemplate(j["template"].get<std::string>());
    } catch (const ContentError& e) {
        // Thrown again so that the message also names the object and field holding the reference,
        // with the loader's own message as its last part.
        Fail(e.what());
    }
}

void FieldReader::Operations(const char* name, std::vector<OperationCall>& out) {
    auto it = fields_.find(name);
    used_.insert(name);
    if (it == fields_.end() || it->is_null()) return;
    field_ = name;
    if (!it->is_array()) Fail("expected an array of operations");
    // Reached only for a present array: an absent or null field leaves the list as it was, while
    // an empty array empties it.
    out.clear();
    for (const Json& call : *it) {
        // The null default makes a missing key fail the same string test as a value of the wrong
        // type.
        if (!call.is_object() || !call.contains("target") ||
            !call.value("component", Json()).is_string() ||
            !call.value("operation", Json()).is_string())
            Fail("expected {\"target\": ..., \"component\": ..., \"operation\": ...}");
        OperationCall c{ResolveObject(call["target"]), call["component"].get<std::string>(),
                        call["operation"].get<std::string>()};
        // Checked while reading, so a misspelt operation fails here with its field named and not
        // when it is called.
        if (!ComponentRegistry::FindOperation(c.component, c.operation))
            Fail("no operation '" + c.operation + "' of '" + c.component + "'");
        out.push_back(std::move(c));
    }
}

GameObject* FieldReader::ResolveObject(const Json& j) {
    if (!j.is_object() || !j.contains("ref") || !j["ref"].is_string())
        Fail("expected {\"ref\": \"path\"}");
    std::string path = j["ref"].get<std::string>();
    // A single dot means the object being read; other paths must already be in objectsByPath when
    // this runs.
    if (path == ".") return self_;
    auto it = ctx_.objectsByPath.find(path);
    if (it == ctx_.objectsByPath.end()) Fail("no object at path '" + path + "'");
    return it->second;
}

std::shared_ptr<Asset> FieldReader::ResolveAsset(const Json& j) {
    if (!j.is_object() || !j.contains("asset") || !j["asset"].is_string())
        Fail("expected {\"asset\": \"path\"}");
    if (!ctx_.resources) Fail("no resources to load assets from");
    try {
        auto a = ctx_.resources->LoadAsset(j["asset"].get<std::string>());
        if (!a) Fail("no asset '" + j["asset"].get<std::string>() + "'");
        return a;
    } catch (const ContentError& e) {
        Fail(e.what());
    }
}

}  // namespace Engine
