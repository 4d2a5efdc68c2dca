/*
 * Holds ComponentCast to the answers of dynamic_cast, for a small family of component types and
 * for a plain interface that is no component. One object carries a component of each type, and
 * every one is cast to every type, twice over and through const and non-const pointers.
 */
#include <gtest/gtest.h>

#include "engine/core/ComponentCast.h"
#include "engine/core/GameObject.h"
#include "support/TestWorld.h"

namespace {

struct Base : Engine::Component {};
struct Derived : Base {};
struct Other : Engine::Component {};
struct Face {
    virtual ~Face() = default;
};
// Face is a second base beside the component one, so a cast to it has to shift the address and not
// merely accept the type.
struct Faced : Other, Face {};

template <class T>
void ExpectAsDynamicCast(Engine::Component* c) {
    // The second answer comes from the table the first one filled.
    for (int ask = 0; ask < 2; ++ask) {
        EXPECT_EQ(Engine::ComponentCast<T>(c), dynamic_cast<T*>(c)) << typeid(T).name();
        EXPECT_EQ(Engine::ComponentCast<T>(static_cast<const Engine::Component*>(c)),
                  dynamic_cast<const T*>(c));
    }
}

struct ComponentCastTest : TestSupport::TestWorld {};

TEST_F(ComponentCastTest, AnswersAsDynamicCastForEveryPairOfTypes) {
    Engine::GameObject* o = Make("o");
    // The order matters: index 3 is used below as the Faced component.
    const std::vector<Engine::Component*> components = {
        o->AddComponent<Base>(), o->AddComponent<Derived>(), o->AddComponent<Other>(),
        o->AddComponent<Faced>()};
    for (Engine::Component* c : components) {
        SCOPED_TRACE(typeid(*c).name());
        ExpectAsDynamicCast<Base>(c);
        ExpectAsDynamicCast<Derived>(c);
        ExpectAsDynamicCast<Other>(c);
        ExpectAsDynamicCast<Faced>(c);
        ExpectAsDynamicCast<Face>(c);
        ExpectAsDynamicCast<Engine::Component>(c);
    }
    // A null pointer has no type to look up and must simply come back null.
    EXPECT_EQ(Engine::ComponentCast<Base>(static_cast<Engine::Component*>(nullptr)), nullptr);
    // A pointer into the second base comes out right, not just non-null.
    EXPECT_EQ(o->GetComponent<Face>(), static_cast<Face*>(static_cast<Faced*>(components[3])));
    // Two, because the Derived component counts as a Base as well.
    EXPECT_EQ(o->GetComponents<Base>().size(), 2u);
}

}  // namespace
