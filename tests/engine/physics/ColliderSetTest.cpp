// The cached shapes and tree must answer exactly like a brute-force pass over every collider with
// shapes computed afresh from the transforms, however the hierarchy moves between queries.
#include <gtest/gtest.h>

#include <random>

#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/ColliderSet.h"
#include "engine/physics/Physics.h"
#include "engine/physics/SphereCollider.h"
#include "support/TestWorld.h"

namespace {

using Engine::Collider;
using Engine::GameObject;
using Engine::Ray;

// Builds a random scene and holds the slow reference the casts are compared with. The two lists
// must follow the scene: a collider has to leave `colliders` when its object is destroyed, or
// FreshShapes would read a dead pointer.
struct ColliderSetTest : TestSupport::TestWorld {
    // The fixed seed repeats the same numbers on each run, so a failing round can be run again.
    // One more draw anywhere shifts all the later ones.
    std::mt19937 rng{12345};
    float U(float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(rng); }
    glm::quat AnyRotation() {
        // Four free numbers are no rotation until they are scaled to unit length.
        return glm::normalize(glm::quat(U(-1, 1), U(-1, 1), U(-1, 1), U(-1, 1)));
    }
    glm::vec3 AnyPoint(float r) { return {U(-r, r), U(-r, r), U(-r, r)}; }

    // The parents that colliders are put under; the test also turns and moves the scene through
    // them.
    std::vector<GameObject*> groups;
    std::vector<Collider*> colliders;

    // A null parent leaves the new object at the top level.
    void AddCollider(GameObject* parent) {
        GameObject* o = Make("c" + std::to_string(colliders.size()));
        o->SetParent(parent, false);
        o->transform().SetLocalPosition(AnyPoint(6));
        o->transform().SetLocalRotation(AnyRotation());
        // Layers 0 to 3, matching the four bits of the random masks in CompareManyCasts.
        o->SetLayer(static_cast<int>(rng() % 4));
        if (rng() % 2) {
            auto* s = o->AddComponent<Engine::SphereCollider>();
            s->SetRadius(U(0.2f, 1.5f));
            s->SetCenter(AnyPoint(0.5f));
            o->transform().SetLocalScale(glm::vec3(U(0.5f, 2)));
            colliders.push_back(s);
        } else {
            auto* b = o->AddComponent<Engine::BoxCollider>();
            b->SetSize({U(0.2f, 3), U(0.2f, 3), U(0.2f, 3)});
            b->SetCenter(AnyPoint(0.5f));
            // Exact: own axes only.
            o->transform().SetLocalScale({U(0.5f, 2), U(0.5f, 2), U(0.5f, 2)});
            colliders.push_back(b);
        }
    }

    // Every collider's shape computed afresh from Transform::LocalToWorld.
    struct Shape {
        Collider* collider;
        // Tells which fields count: center and radius for a sphere, box for the rest, whose radius
        // stays 0.
        bool sphere;
        glm::vec3 center;
        float radius;
        Engine::OrientedBox box;
    };
    std::vector<Shape> FreshShapes() {
        std::vector<Shape> out;
        for (Collider* c : colliders) {
            // The first three columns are the object's axes in the world, and their lengths are
            // its scale along them. The 1 in the vec4 below brings in the translation.
            glm::mat4 m = c->transform().LocalToWorld();
            glm::vec3 cols[3] = {glm::vec3(m[0]), glm::vec3(m[1]), glm::vec3(m[2])};
            Shape s{c, false, glm::vec3(m * glm::vec4(c->center(), 1)), 0, {}};
            if (auto* sphere = dynamic_cast<Engine::SphereCollider*>(c)) {
                s.sphere = true;
                // A sphere stays a sphere and takes the largest of the three scales: radius 0.5
                // under scale 2 gives 1.
                s.radius = sphere->radius() * std::max({glm::length(cols[0]), glm::length(cols[1]),
                                                        glm::length(cols[2])});
            } else {
                s.box.center = s.center;
                for (int k = 0; k < 3; ++k) {
                    s.box.axes[k] = glm::normalize(cols[k]);
                    // The cast holds because AddCollider makes only spheres and boxes; a third
                    // kind would need its own branch here.
                    const auto* box = static_cast<Engine::BoxCollider*>(c);
                    // Half the size times the scale along that axis: size 3 under scale 2 gives 3
                    // * 0.5 * 2 = 3.
                    s.box.half[k] = box->size()[k] * 0.5f * glm::length(cols[k]);
                }
            }
            out.push_back(s);
        }
        return out;
    }

    // Brute force: every live collider of the mask, nearest first.
    static std::optional<std::pair<Collider*, float>> Reference(const std::vector<Shape>& shapes,
                                                                const Ray& ray, float radius,
                                                                Engine::LayerMask mask) {
        std::optional<std::pair<Collider*, float>> best;
        for (const Shape& s : shapes) {
            Collider* c = s.collider;
            if (!c->isActiveAndEnabled() || !Engine::Physics::InMask(c->gameObject().layer(), mask))
                continue;
            std::optional<float> t;
            // Sweeping a sphere against a sphere is the same as casting a ray against one whose
            // radius is the sum of both.
            if (s.sphere)
                t = Engine::RaySphere(ray, s.center, s.radius + radius, 1e9f);
            else
                t = radius > 0 ? Engine::SweepSphereBox(ray, radius, s.box, 1e9f)
                               : Engine::RayBox(ray, s.box, 1e9f);
            // The strict comparison keeps the earlier collider of the list when two distances are
            // equal.
            if (t && (!best || *t < best->second)) best = std::make_pair(c, *t);
        }
        return best;
    }

    void CompareManyCasts() {
        auto& physics = Engine::Physics::Of(world());
        // Computed once, since nothing moves during the casts below.
        std::vector<Shape> shapes = FreshShapes();
        for (int i = 0; i < 60; ++i) {
            // The cast starts 45 from the origin and aims at a point near it, so it crosses the
            // crowded middle of the scene.
            glm::vec3 from = glm::normalize(AnyPoint(1)) * 45.0f;
            Ray ray(from, AnyPoint(8) - from);
            // Odd casts sweep a sphere and even ones are plain rays, so both branches for boxes
            // are compared.
            float radius = i % 2 ? U(0.05f, 1.0f) : 0.0f;
            // Every third cast takes a random mask. It may be 0, and then both sides must find
            // nothing.
            Engine::LayerMask mask =
                i % 3 ? Engine::kAllLayers : static_cast<Engine::LayerMask>(rng() % 16);
            auto got = physics.SphereCast(ray, radius, Engine::kNoLimit, mask);
            auto want = Reference(shapes, ray, radius, mask);
            // Stops here on a mismatch, because the lines below read `want` without checking it
            // again.
            ASSERT_EQ(got.has_value(), want.has_value()) << "cast " << i;
            if (!got) continue;
            // The two calculations round differently, so distances may differ a little, but the
            // collider must be the same one.
            EXPECT_NEAR(got->distance, want->second, 1e-3f) << "cast " << i;
            EXPECT_EQ(got->collider, want->first) << "cast " << i;
        }
    }
};

TEST_F(ColliderSetTest, CachedCastsMatchBruteForceWhileTheHierarchyMoves) {
    for (int g = 0; g < 4; ++g) {
        GameObject* top = Make("top" + std::to_string(g));
        top->transform().SetLocalPosition(AnyPoint(10));
        // Group scales are even in all directions. An uneven scale above a rotated collider would
        // skew it, and an oriented box could no longer describe its shape.
        top->transform().SetLocalScale(glm::vec3(U(0.5f, 1.5f)));
        for (int s = 0; s < 2; ++s) {
            GameObject* sub = Make("sub");
            sub->SetParent(top, false);
            sub->transform().SetLocalPosition(AnyPoint(5));
            sub->transform().SetLocalRotation(AnyRotation());
            groups.push_back(sub);
            // Four tops with two subgroups of 40 make 320 colliders; the seven added below bring
            // it to 327.
            for (int k = 0; k < 40; ++k) AddCollider(sub);
        }
    }
    // A few at the top level, and a group too small to be kept in a space of its own.
    for (int k = 0; k < 4; ++k) AddCollider(nullptr);
    GameObject* small = Make("small");
    small->transform().SetLocalPosition(AnyPoint(10));
    // Becomes index 8, after the eight subgroups, and is the only group without a parent.
    groups.push_back(small);
    for (int k = 0; k < 3; ++k) AddCollider(small);
    for (int round = 0; round < 12; ++round) {
        SCOPED_TRACE(round);
        // Compares before changing anything, so the first round checks the scene as built and each
        // later one the changes of the round before.
        CompareManyCasts();
        // Turn every group, as the player turns the diorama; move and rescale one.
        for (GameObject* g : groups) {
            // A subgroup is turned through its parent, which moves the colliders by way of an
            // ancestor. Two subgroups share each top, so it turns twice, by 0.6 in all, while the
            // small group turns itself once.
            Engine::Transform& top = (g->parent() ? g->parent() : g)->transform();
            top.SetLocalRotation(top.localRotation() * glm::angleAxis(0.3f, glm::vec3(0, 1, 0)));
        }
        // Picks among the first eight groups only; the ninth has no parent, and reading its
        // transform would go through a null pointer.
        Engine::Transform& one = groups[rng() % 8]->parent()->transform();
        one.SetLocalPosition(one.localPosition() + AnyPoint(1));
        one.SetLocalScale(glm::vec3(U(0.5f, 1.5f)));
        // Nudge, toggle, relayer, resize, reparent, destroy and add a few.
        for (int k = 0; k < 6; ++k) {
            // Each of the six changes draws its own collider, so one may be changed more than once
            // in a round.
            Collider* c = colliders[rng() % colliders.size()];
            GameObject& o = c->gameObject();
            switch (k) {
                case 0:
                    o.transform().SetLocalPosition(o.transform().localPosition() + AnyPoint(2));
                    break;
                case 1:
                    o.SetActive(!o.activeSelf());
                    break;
                case 2:
                    c->SetEnabled(!c->enabled());
                    break;
                case 3:
                    o.SetLayer(static_cast<int>(rng() % 4));
                    break;
                case 4:
                    // The random flag tries both ways of changing parents, keeping the local
                    // values or not.
                    o.SetParent(groups[rng() % groups.size()], rng() % 2 == 0);
                    break;
                case 5:
                    c->SetCenter(c->center() + AnyPoint(1));
                    break;
            }
        }
        // Happens in rounds 2, 5, 8 and 11.
        if (round % 3 == 2) {
            Collider* gone = colliders[rng() % colliders.size()];
            // Leaves the list before the object goes. The destroy is carried out by the Step, and
            // the collider added afterwards keeps the number at 327.
            std::erase(colliders, gone);
            world().Destroy(&gone->gameObject());
            Step();
            AddCollider(groups[rng() % groups.size()]);
        }
    }
}

// One change at a time between queries, as a stage makes them: a pulse, a move, an item or a
// collider alone that goes (its leaf stays behind, dead), one switched off and on again, and new
// ones, on a diorama with a frame of its own and among a few loose ones.
TEST_F(ColliderSetTest, CachedCastsMatchBruteForceAsCollidersMoveLeaveAndComeBack) {
    GameObject* root = Make("diorama");
    root->transform().SetLocalRotation(AnyRotation());
    for (int s = 0; s < 2; ++s) {
        GameObject* sub = Make("sub");
        sub->SetParent(root, false);
        sub->transform().SetLocalPosition(AnyPoint(4));
        groups.push_back(sub);
        for (int k = 0; k < 30; ++k) AddCollider(sub);
    }
    for (int k = 0; k < 5; ++k) AddCollider(nullptr);
    Step();
    std::vector<Collider*> off;
    for (int round = 0; round < 40; ++round) {
        SCOPED_TRACE(round);
        Collider* c = colliders[rng() % colliders.size()];
        GameObject& o = c->gameObject();
        switch (round % 7) {
            case 0:
                o.transform().SetLocalScale(o.transform().localScale() * 1.2f);
                break;
            case 1:
                o.transform().SetLocalPosition(o.transform().localPosition() + AnyPoint(3));
                break;
            case 2:
                std::erase(colliders, c);
                std::erase(off, c);
                world().Destroy(&o);
                Step();
                break;
            case 3:
                std::erase(colliders, c);
                std::erase(off, c);
                world().Destroy(c);  // the object stays, and moves on
                Step();
                o.transform().SetLocalPosition(AnyPoint(6));
                break;
            case 4:
                o.SetActive(false);
                off.push_back(c);
                break;
            case 5:
                if (off.empty()) break;
                off.back()->gameObject().SetActive(true);
                off.pop_back();
                break;
            case 6:
                AddCollider(groups[rng() % groups.size()]);
                break;
        }
        CompareManyCasts();
    }
}

// A moved box only grows the nodes it pokes out of, so an item that shrinks, wanders far out and
// comes back, one query per step, leaves ever looser paths behind until the tree is tightened
// or rebuilt; every cast on the way must still find what a brute-force pass finds.
TEST_F(ColliderSetTest, CastsStayExactWhileOneItemWandersFarAndBack) {
    GameObject* root = Make("diorama");
    root->transform().SetLocalRotation(AnyRotation());
    groups.push_back(root);
    for (int k = 0; k < 40; ++k) AddCollider(root);
    for (int k = 0; k < 3; ++k) AddCollider(nullptr);
    Step();
    for (Collider* c : {colliders[7], colliders[41]}) {  // one framed, one in the world's frame
        Engine::Transform& t = c->transform();
        const glm::vec3 home = t.localPosition(), away = glm::normalize(AnyPoint(1)) * 60.0f;
        for (int step = 0; step <= 12; ++step) {
            SCOPED_TRACE(step);
            const float f = static_cast<float>(step < 6 ? step : 12 - step) / 6.0f;
            t.SetLocalPosition(home + away * f * f);
            t.SetLocalScale(t.localScale() * (step % 2 ? 2.0f : 0.5f));
            CompareManyCasts();
        }
    }
}

// The cache keeps the colliders' ancestors; one that goes after its colliders left it, while no
// query ran, must be noticed before it is read.
TEST_F(ColliderSetTest, AnAncestorGoneBetweenQueriesIsNotRead) {
    auto& physics = Engine::Physics::Of(world());
    GameObject* oldRoot = Make("oldRoot");
    GameObject* oldGroup = Make("oldGroup");
    oldGroup->SetParent(oldRoot, false);
    GameObject* newRoot = Make("newRoot");
    newRoot->transform().SetLocalPosition({0, 0, 20});
    GameObject* item = Make("item");
    item->SetParent(oldGroup, false);
    item->AddComponent<Engine::SphereCollider>();
    const Ray down({0, 10, 20}, {0, -1, 0});
    // The item is still at the origin and the ray passes at z = 20, so it misses. The query is
    // needed all the same: it makes the cache take in the item with its old ancestors.
    EXPECT_FALSE(physics.Raycast(down));
    item->SetParent(newRoot, false);
    // Takes oldGroup along as its child. No query runs between the move and this, so the next one
    // meets both changes together.
    world().Destroy(oldRoot);
    Step();
    auto hit = physics.Raycast(down);
    ASSERT_TRUE(hit);
    // The ray starts 10 above the centre and the sphere has its default radius of 0.5, hence 9.5.
    EXPECT_NEAR(hit->distance, 9.5f, 1e-4f);
    // An object that carries no collider moves: nothing the casts see changes.
    newRoot->transform().SetLocalPosition({0, 0, 20});
    Make("unrelated")->transform().SetLocalPosition({1, 2, 3});
    EXPECT_NEAR(physics.Raycast(down)->distance, 9.5f, 1e-4f);
}

}  // namespace
