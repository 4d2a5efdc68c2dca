#pragma once
// Binds the editor fields of a component or data asset from scene data by name. A field that is
// absent keeps its default; a field of the wrong type, an unknown field or a reference that does
// not resolve is a ContentError naming the file, the object and the field.
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <type_traits>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/scene/ContentError.h"
#include "engine/scene/Resources.h"

namespace Engine {

using Json = nlohmann::ordered_json;

// One operation bound in scene data: a registered operation of a component on an object.
struct OperationCall {
    Ref<GameObject> target;
    std::string component;  // registered type name
    std::string operation;
};

// What references in one file resolve against.
struct BindContext {
    std::string file;
    std::unordered_map<std::string, GameObject*> objectsByPath;  // paths from the file's top level
    Resources* resources = nullptr;
};

class FieldReader {
  public:
    FieldReader(const Json& fields, BindContext& ctx, GameObject* self, std::string objectName);

    template <class T>
    void operator()(const char* name, T& out) {
        if (const Json* j = Field(name)) Read(*j, out);
    }
    // An enumeration stored by member name (or by its integer).
    template <class E>
    void Enum(const char* name, E& out, const std::vector<std::pair<std::string, E>>& names) {
        const Json* j = Field(name);
        if (!j) return;
        if (int i = 0; AsInteger(*j, i)) {
            out = static_cast<E>(i);
            return;
        }
        if (const std::string* s = AsString(*j))
            for (auto& [n, v] : names)
                if (n == *s) {
                    out = v;
                    return;
                }
        FailValue(*j);
    }
    // A list of operations to call: [{"target": {"ref": "Dialog"}, "component": "DefaultDialog",
    // "operation": "OnAgree"}, ...]; the type and operation must be registered.
    void Operations(const char* name, std::vector<struct OperationCall>& out);
    // Throws for any field the component did not ask for (a typo in the content).
    void CheckAllUsed() const;
    [[noreturn]] void Fail(const std::string& what) const;
    // As Fail, naming `field` (a required field that is absent, say).
    [[noreturn]] void FailField(const std::string& field, const std::string& what) const;
    // The file being read, for errors that name another object of it.
    const std::string& file() const { return ctx_.file; }

  private:
    // The field `name`, marked as asked for; null when it is absent or null.
    const Json* Field(const char* name);
    // The helpers below keep the JSON library out of the templates.
    static bool AsInteger(const Json& j, int& out);     // false when j is no integer
    static const std::string* AsString(const Json& j);  // null when j is no string
    [[noreturn]] void FailValue(const Json& j) const;   // "not a known value: <j>"
    size_t ArraySize(const Json& j);                    // fails when j is no array
    static const Json& Element(const Json& j, size_t i);

    void Read(const Json& j, bool& v);
    void Read(const Json& j, int& v);
    void Read(const Json& j, float& v);
    void Read(const Json& j, double& v);
    void Read(const Json& j, std::string& v);
    void Read(const Json& j, glm::vec2& v);
    void Read(const Json& j, glm::vec3& v);
    void Read(const Json& j, glm::vec4& v);
    void Read(const Json& j, glm::quat& v);
    void Read(const Json& j, Json& v);
    void Read(const Json& j, TemplatePtr& v);
    void Read(const Json& j, Ref<GameObject>& v) { v = ResolveObject(j); }
    template <class T>
    void Read(const Json& j, Ref<T>& v) {
        static_assert(std::is_base_of_v<Component, T>);
        GameObject* o = ResolveObject(j);
        if (!o) {
            v = nullptr;
            return;
        }
        T* c = o->GetComponent<T>();
        if (!c) Fail("object '" + o->Path() + "' has no component of the referenced type");
        v = c;
    }
    template <class T>
    void Read(const Json& j, std::shared_ptr<T>& v) {
        static_assert(std::is_base_of_v<Asset, T>);
        v = std::dynamic_pointer_cast<T>(ResolveAsset(j));
        if (!v) Fail("asset is not of the expected type");
    }
    template <class T>
    void Read(const Json& j, std::vector<T>& v) {
        const size_t n = ArraySize(j);
        v.clear();
        v.resize(n);
        for (size_t i = 0; i < n; ++i) Read(Element(j, i), v[i]);
    }
    template <class E, std::enable_if_t<std::is_enum_v<E>, int> = 0>
    void Read(const Json& j, E& v) {
        int i = 0;
        if (!AsInteger(j, i)) Fail("expected an integer");
        v = static_cast<E>(i);
    }
    GameObject* ResolveObject(const Json& j);
    std::shared_ptr<Asset> ResolveAsset(const Json& j);
    void Floats(const Json& j, float* out, size_t n);

    const Json& fields_;
    BindContext& ctx_;
    GameObject* self_;
    std::string objectName_;
    std::string field_;
    std::unordered_set<std::string> used_;
};

}  // namespace Engine
