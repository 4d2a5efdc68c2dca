/*
 * Turns a JSON array of object entries into live objects in three stages that must run in order.
 * Builder::Object walks the tree depth first, expanding templates, creating objects and attaching
 * components, and queues each component with its JSON. Bind then fills the queued components, at a
 * point where every object already exists in the shared path table. AwakeObjects runs the creation
 * handlers last, as a separate call, so a content error in the earlier stages can still discard
 * everything. Instantiate chains the stages for a single template.
 */
#include "engine/scene/SceneLoader.h"

#include <algorithm>
#include <functional>
#include <nlohmann/json.hpp>

#include "engine/core/EulerAngles.h"
#include "engine/core/World.h"
#include "engine/core/WorldInternal.h"
#include "engine/scene/FieldReader.h"
#include "engine/scene/Registry.h"
#include "engine/scene/Resources.h"
#include "engine/scene/Scene.h"

namespace Engine {

namespace {

// One attached component waiting for Bind. The fields pointer refers into the caller's JSON or
// into a template's root, so both must outlive the Builder's use of it.
struct Pending {
    Component* component;
    const Json* fields;
    GameObject* object;
};

class Builder {
  public:
    Builder(World& world, std::string file, Scene* scene) : world_(world), scene_(scene) {
        ctx_.file = std::move(file);
        ctx_.resources = &world.resources();
        templates_.push_back(ctx_.file);  // a template being instantiated is in its own chain
    }

    // Creates one object and, by recursion, its children, parents first. The path is built from
    // names as it descends: "Fade" inside "Canvas" becomes "Canvas/Fade". Errors found before the
    // object has a name are reported against the parent's path.
    GameObject* Object(const Json& j, GameObject* parent, const std::string& parentPath) {
        if (!j.is_object())
            throw ContentError(ctx_.file, parentPath, "", "an object entry must be a JSON object");
        // From here j is the entry as written and body is where the content comes from; they
        // differ only for a template instance, which later tests use to tell the two apart.
        const Json* body = &j;
        if (j.contains("template")) {
            if (!j["template"].is_string())
                throw ContentError(ctx_.file, parentPath, "template", "expected a path");
            std::string name = j["template"].get<std::string>();
            if (std::find(templates_.begin(), templates_.end(), name) != templates_.end())
                throw ContentError(ctx_.file, parentPath, "template",
                                   "template '" + name + "' contains itself");
            TemplatePtr tmpl;
            try {
                tmpl = world_.resources().LoadTemplate(name);
            } catch (const ContentError& e) {
                // Rethrown so that the error names the file and place that asked for the template,
                // with the template's own message inside.
                throw ContentError(ctx_.file, parentPath, "template", e.what());
            }
            // Keeps the template alive until the Builder is gone, because body and the queued
            // field pointers refer into its root.
            held_.push_back(tmpl);
            body = &*tmpl->root;
            // On the chain only while this subtree is built, so two siblings may use the same
            // template but a descendant may not.
            templates_.push_back(name);
        }
        // The instance's name wins, then the template's, then the default: an unnamed instance of
        // a template whose root is "Star" is called "Star".
        std::string name = Str(j, "name", Str(*body, "name", "GameObject", parentPath), parentPath);
        std::string path = parentPath.empty() ? name : parentPath + "/" + name;
        auto* o = new GameObject(world_, name, scene_);
        world_.internal().RegisterObject(o);
        // Listed before any further content is checked, so an error thrown below still leaves the
        // object where Abort finds it.
        made_.push_back(o);
        if (parent) o->SetParent(parent, false);
        // emplace keeps the first entry, so when two siblings share a name, the path leads to the
        // earlier one.
        ctx_.objectsByPath.emplace(path, o);

        ApplyHeader(*body, o, path);
        if (body != &j)
            ApplyHeader(j, o, path);  // an instance's own values win over the template's

        // Components and children are read from body alone; for a template instance, those keys in
        // the instance entry have no effect.
        const Json* comps = body->contains("components") ? &(*body)["components"] : nullptr;
        if (comps) {
            if (!comps->is_array())
                throw ContentError(ctx_.file, path, "components", "expected an array");
            for (const Json& c : *comps) {
                if (!c.is_object() || !c.contains("type") || !c["type"].is_string())
                    throw ContentError(ctx_.file, path, "type", "each component needs a \"type\"");
                std::string type = c["type"].get<std::string>();
                auto comp = ComponentRegistry::Create(type);
                if (!comp)
                    throw ContentError(ctx_.file, path, "type",
                                       "unknown component type '" + type + "'");
                Component* raw = o->AttachDeferred(std::move(comp));
                // The object took ownership on the line above; only a plain pointer is queued.
                // Queue order is file order, with a parent's components ahead of its children's,
                // and it later decides the awake order.
                pending_.push_back({raw, &c, o});
            }
        }
        if (body->contains("children")) {
            const Json& ch = (*body)["children"];
            if (!ch.is_array())
                throw ContentError(ctx_.file, path, "children", "expected an array");
            for (const Json& c : ch) Object(c, o, path);
        }
        if (body != &j) templates_.pop_back();
        return o;
    }

    // Runs after the whole tree is built, so a reference can name an object that comes later in
    // the file. The second loop starts only when every component has its fields, so a content
    // check sees finished values in other components too.
    void Bind() {
        for (auto& p : pending_) {
            FieldReader r(*p.fields, ctx_, p.object, p.object->Path());
            // Every component has the editor's enabled box.
            bool enabled = p.component->enabled();
            // The current state is passed in as the starting value, then written back, before the
            // component reads its own fields.
            r("enabled", enabled);
            p.component->SetEnabled(enabled);
            p.component->BindFields(r);
            // Must follow BindFields, since only then is it known which keys the component has
            // read.
            r.CheckAllUsed();
        }
        for (auto& p : pending_) {
            FieldReader r(*p.fields, ctx_, p.object, p.object->Path());
            p.component->CheckContent(r);
        }
    }

    // No handler ran on what was made, so it goes at once rather than at the frame end.
    void Abort() { world_.internal().DiscardUnawoken(made_); }

    std::vector<Component*> Components() const {
        std::vector<Component*> out;
        for (auto& p : pending_) out.push_back(p.component);
        return out;
    }
    const std::string& file() const { return ctx_.file; }

  private:
    std::string Str(const Json& j, const char* key, const std::string& def,
                    const std::string& where) {
        if (!j.contains(key)) return def;
        if (!j[key].is_string()) throw ContentError(ctx_.file, where, key, "expected a string");
        return j[key].get<std::string>();
    }
    glm::vec3 Vec(const Json& j, const char* key, const std::string& where) {
        const Json& v = j[key];
        if (!v.is_array() || v.size() != 3 || !v[0].is_number() || !v[1].is_number() ||
            !v[2].is_number())
            throw ContentError(ctx_.file, where, key, "expected an array of 3 numbers");
        return {v[0].get<float>(), v[1].get<float>(), v[2].get<float>()};
    }
    // Touches only the keys that are present. That is what lets Object call it twice, template
    // first: a template with layer 5 and an instance giving only a position yields layer 5 at the
    // instance's position.
    void ApplyHeader(const Json& j, GameObject* o, const std::string& path) {
        if (j.contains("active")) {
            if (!j["active"].is_boolean())
                throw ContentError(ctx_.file, path, "active", "expected true or false");
            o->InternalSetActiveSelf(j["active"].get<bool>());
        }
        if (j.contains("layer")) {
            // The type test comes first so that get<int> is not reached for a string or a
            // fraction. 0 and 31 are both accepted.
            if (!j["layer"].is_number_integer() || j["layer"].get<int>() < 0 ||
                j["layer"].get<int>() > 31)
                throw ContentError(ctx_.file, path, "layer", "expected an integer 0 to 31");
            o->SetLayer(j["layer"].get<int>());
        }
        if (j.contains("position")) o->transform().SetLocalPosition(Vec(j, "position", path));
        if (j.contains("rotation"))
            o->transform().SetLocalRotation(EulerToQuat(Vec(j, "rotation", path)));
        if (j.contains("scale")) o->transform().SetLocalScale(Vec(j, "scale", path));
    }

    World& world_;
    Scene* scene_;
    BindContext ctx_;
    std::vector<GameObject*> made_;
    std::vector<Pending> pending_;
    std::vector<TemplatePtr> held_;
    std::vector<std::string> templates_;  // the chain of templates being expanded
};

}  // namespace

LoadedObjects BuildObjects(World& world, const nlohmann::ordered_json& objects,
                           const std::string& file, Scene* scene, GameObject* parent) {
    Builder b(world, file, scene);
    LoadedObjects out;
    try {
        if (!objects.is_array())
            throw ContentError(file, "", "objects", "expected an array of objects");
        // The empty parent path makes reference paths start at the top of this file, even when the
        // roots are placed under an existing parent.
        for (const auto& j : objects) out.roots.push_back(b.Object(j, parent, ""));
        // Active-in-hierarchy is settled once the whole tree exists, so no handler runs while
        // building.
        for (GameObject* r : out.roots)
            r->InternalRecomputeActiveSilently(parent ? parent->activeInHierarchy() : true);
        b.Bind();
    } catch (...) {
        // Catches every exception, not just ContentError, so a failure at any stage removes all
        // objects made so far before it is passed on.
        b.Abort();
        throw;
    }
    out.components = b.Components();
    return out;
}

void AwakeObjects(World& world, const LoadedObjects& loaded) {
    // Handles taken before any handler runs: one may destroy components later in the list.
    std::vector<Ref<Component>> handles(loaded.components.begin(), loaded.components.end());
    for (const Ref<Component>& h : handles) {
        Component* c = h.get();
        // A component on an inactive object is skipped here. Activity is tested at its turn, so an
        // earlier handler that switches the object off also prevents this call.
        if (c && c->gameObject().activeInHierarchy()) world.internal().RunAwake(c);
    }
}

GameObject* Instantiate(World& world, const Template& tmpl, GameObject* parent) {
    // BuildObjects expects an array, so the root is wrapped in one. The array is a local copy,
    // which is enough because the queued field pointers are used only inside that call.
    nlohmann::ordered_json one = nlohmann::ordered_json::array({*tmpl.root});
    Scene* scene = parent ? parent->scene() : world.scenes().GetActiveScene();
    // Passing the template's path as the file also puts it first in the chain, so a template that
    // contains itself is rejected.
    LoadedObjects loaded = BuildObjects(world, one, tmpl.path, scene, parent);
    AwakeObjects(world, loaded);
    return loaded.roots.front();
}

}  // namespace Engine
