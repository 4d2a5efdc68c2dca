#include <gtest/gtest.h>

#include "engine/reactive/Subject.h"
#include "support/TestWorld.h"

namespace {

using Engine::Subscription;
using Ints = std::vector<int>;

// Only the owner of the subject publishes: a view can subscribe and nothing else.
template <class V>
concept Publishes = requires(V v) {
    v.OnNext(1);
};
static_assert(Publishes<Engine::Subject<int>>);
static_assert(!Publishes<Engine::Observable<int>>);
static_assert(!Publishes<Engine::ReactiveProperty<int>>);

TEST(Subject, GivesOnlyValuesPublishedAfterSubscribing) {
    Engine::Subject<int> s;
    s.OnNext(1);
    Ints got;
    Subscription sub = s.AsObservable().Subscribe([&](int v) { got.push_back(v); });
    s.OnNext(2);
    sub.Dispose();
    s.OnNext(3);
    EXPECT_EQ(got, (Ints{2}));
    EXPECT_EQ(s.subscriberCount(), 0u);
}

TEST(Subject, SubscribersMayUnsubscribeOrSubscribeWhilePublishing) {
    Engine::Subject<int> s;
    Ints got;
    Subscription first, second, late;
    first = s.Subscribe([&](int v) {
        got.push_back(10 + v);
        second.Dispose();  // a later subscriber, gone before its turn
        if (v == 1) late = s.Subscribe([&](int w) { got.push_back(30 + w); });
    });
    second = s.Subscribe([&](int v) { got.push_back(20 + v); });
    s.OnNext(1);  // the new subscriber waits for the next value
    s.OnNext(2);
    EXPECT_EQ(got, (Ints{11, 12, 32}));
}

TEST(Subject, PublishingFromASubscriberDeliversTheNewValueAtOnce) {
    Engine::Subject<int> s;
    Ints got;
    Subscription a = s.Subscribe([&](int v) {
        got.push_back(v);
        if (v == 1) s.OnNext(2);
    });
    Subscription self;
    self = s.Subscribe([&](int v) {
        got.push_back(100 + v);
        self.Dispose();  // unsubscribes itself mid-publish
    });
    s.OnNext(1);
    EXPECT_EQ(got, (Ints{1, 2, 102}));
}

struct SubjectWorld : TestSupport::TestWorld {};

TEST_F(SubjectWorld, SubscriptionAddedToAComponentEndsWithIt) {
    Engine::Subject<int> s;
    Ints got;
    auto* owner = MakeRecorder("owner");
    s.AsObservable().Subscribe(owner, [&](int v) { got.push_back(v); });
    s.Subscribe([&](int v) { got.push_back(-v); }).AddTo(owner);
    s.OnNext(1);
    world().Destroy(&owner->gameObject());
    s.OnNext(2);  // destroy is carried out at the frame end
    Step();
    s.OnNext(3);
    EXPECT_EQ(got, (Ints{1, -1, 2, -2}));
    EXPECT_EQ(s.subscriberCount(), 0u);
}

TEST_F(SubjectWorld, SubscriptionOutlivingItsSubjectIsHarmless) {
    auto* owner = MakeRecorder("owner");
    {
        Engine::Subject<int> s;
        s.AsObservable().Subscribe(owner, [](int) {});
    }
    world().Destroy(&owner->gameObject());
    Step();
}

TEST(ReactiveProperty, GivesTheCurrentValueAtOnceAndSkipsEqualWrites) {
    Engine::ReactiveProperty<int> p(5);
    auto view = p.AsObservable();
    Ints got;
    Subscription sub = view.Subscribe([&](int v) { got.push_back(v); });
    p.SetValue(5);
    p.SetValue(6);
    p.SetValue(6);
    p.SetValue(5);
    EXPECT_EQ(got, (Ints{5, 6, 5}));
    Ints late;
    Subscription sub2 = view.Subscribe([&](int v) { late.push_back(v); });
    EXPECT_EQ(late, (Ints{5}));
    EXPECT_EQ(p.Value(), 5);
}

}  // namespace

namespace {

TEST(ReactiveProperty, AWriteFromASubscriberReachesEverySubscriberInWriteOrder) {
    Engine::ReactiveProperty<int> p(0);
    Ints first, second;
    int seenInside = -1;
    Subscription a = p.AsObservable().Subscribe([&](int v) {
        first.push_back(v);
        if (v == 1) {
            p.SetValue(2);  // takes effect at once
            seenInside = p.Value();
        }
    });
    Subscription b = p.AsObservable().Subscribe([&](int v) { second.push_back(v); });
    p.SetValue(1);
    EXPECT_EQ(seenInside, 2);
    EXPECT_EQ(first, (Ints{0, 1, 2}));
    EXPECT_EQ(second, (Ints{0, 1, 2}));  // not 2 before 1
    EXPECT_EQ(p.Value(), 2);
    p.SetValue(3);  // publishing again afterwards
    EXPECT_EQ(second.back(), 3);
}

TEST(ReactiveProperty, APropertyDestroyedByItsSubscriberEndsItsPublishQuietly) {
    auto p = std::make_unique<Engine::ReactiveProperty<int>>(0);
    Ints got;
    Subscription a = p->AsObservable().Subscribe([&](int v) {
        got.push_back(v);
        if (v == 1) {
            p->SetValue(2);
            p.reset();
        }
    });
    p->SetValue(1);
    EXPECT_EQ(got, (Ints{0, 1, 2}));
}

}  // namespace
