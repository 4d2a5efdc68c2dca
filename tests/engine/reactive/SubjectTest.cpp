#include <gtest/gtest.h>

#include "engine/core/World.h"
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
// A property is written through SetValue, which drops a value equal to the current one.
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
    // Declared ahead of the callbacks, which capture them by reference and use them before or
    // after they are filled.
    Subscription first, second, late;
    first = s.Subscribe([&](int v) {
        got.push_back(10 + v);
        // Runs again for the value 2, so disposing twice must do nothing.
        second.Dispose();  // a later subscriber, gone before its turn
        if (v == 1) late = s.Subscribe([&](int w) { got.push_back(30 + w); });
    });
    second = s.Subscribe([&](int v) { got.push_back(20 + v); });
    s.OnNext(1);  // the new subscriber waits for the next value
    s.OnNext(2);
    // Value 1 gives 11, removes `second` before it can add 21, and adds `late` too late for this
    // round. Value 2 gives 12, then 32.
    EXPECT_EQ(got, (Ints{11, 12, 32}));
}

// A lone subscriber goes out without a copied list: it must still outlive its own unsubscribing.
TEST(Subject, ALoneSubscriberMayUnsubscribeItselfAndSubscribeAnotherWhilePublishing) {
    Engine::Subject<int> s;
    Ints got;
    Subscription only, late;
    only = s.Subscribe([&](int v) {
        got.push_back(10 + v);
        only.Dispose();
        late = s.Subscribe([&](int w) { got.push_back(30 + w); });
    });
    s.OnNext(1);  // the new subscriber waits for the next value
    s.OnNext(2);
    EXPECT_EQ(got, (Ints{11, 32}));
    EXPECT_EQ(s.subscriberCount(), 1u);
}

TEST(Subject, PublishingFromASubscriberDeliversTheNewValueAtOnce) {
    Engine::Subject<int> s;
    Ints got;
    Subscription a = s.Subscribe([&](int v) {
        got.push_back(v);
        // The inner publish runs to its end first: 2 goes to `a`, then to `self` as 102, which
        // unsubscribes. When the outer publish of 1 goes on, `self` is gone, so 101 never appears.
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
    // Two ways to tie a subscription to a component: pass it to Subscribe, or call AddTo on the
    // result.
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

// The process-wide count a soak reads: it falls back however a subscriber goes.
TEST_F(SubjectWorld, LiveSubscriberCountFallsBackHoweverSubscribersGo) {
    // The count covers the whole process, so the checks compare with this starting value and not
    // with zero.
    const size_t before = Engine::detail::LiveSubscriberCount();
    auto* owner = MakeRecorder("owner");
    {
        Engine::Subject<int> s;
        Engine::ReactiveProperty<int> p(1);
        Subscription byHand = s.Subscribe([](int) {});
        s.AsObservable().Subscribe(owner, [](int) {});
        p.AsObservable().Subscribe(owner, [](int) {});
        Engine::Subject<int> kept;
        Subscription outlived = kept.Subscribe([](int) {});
        // Four are live: `byHand`, the owner's two on `s` and `p`, and `outlived`.
        EXPECT_EQ(Engine::detail::LiveSubscriberCount(), before + 4);
        byHand.Dispose();
        EXPECT_EQ(Engine::detail::LiveSubscriberCount(), before + 3);
        world().Destroy(&owner->gameObject());
        Step();
        // The owner took its two subscriptions along, which leaves the one on `kept` until the
        // scope closes.
        EXPECT_EQ(Engine::detail::LiveSubscriberCount(), before + 1);
    }
    EXPECT_EQ(Engine::detail::LiveSubscriberCount(), before);
}

TEST_F(SubjectWorld, SubscriptionOutlivingItsSubjectIsHarmless) {
    const size_t before = Engine::detail::LiveSubscriberCount();
    auto* owner = MakeRecorder("owner");
    {
        Engine::Subject<int> s;
        s.AsObservable().Subscribe(owner, [](int) {});
        EXPECT_EQ(Engine::detail::LiveSubscriberCount(), before + 1);
    }
    world().Destroy(&owner->gameObject());
    Step();
    EXPECT_EQ(Engine::detail::LiveSubscriberCount(), before);
}

TEST(ReactiveProperty, GivesTheCurrentValueAtOnceAndSkipsEqualWrites) {
    Engine::ReactiveProperty<int> p(5);
    auto view = p.AsObservable();
    Ints got;
    // Subscribing delivers 5 at once; writing 5 and the second 6 change nothing and are skipped.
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

// Subscribers that write back while a value goes out (a clamp, a follow-up step): whatever the
// writer's place, every subscriber gets the values in write order and ends on the property's own.
TEST(ReactiveProperty, EverySubscriberEndsOnTheCurrentValueWhenOneWritesWhilePublishing) {
    struct Case {
        const char* name;
        int writer;  // which of the three subscribers rewrites the value
        int write;   // 0, 1 or 2: it rewrites the value it is given to this
        Ints first, second, third;
    };
    // Subscriber `writer` turns 10 into 20, and 20 into 30 when `write` is 2.
    const Case cases[] = {
        {"first writes once", 0, 1, {1, 10, 20}, {1, 10, 20}, {1, 10, 20}},
        {"middle writes once", 1, 1, {1, 10, 20}, {1, 10, 20}, {1, 10, 20}},
        {"last writes once", 2, 1, {1, 10, 20}, {1, 10, 20}, {1, 10, 20}},
        {"first writes twice", 0, 2, {1, 10, 20, 30}, {1, 10, 20, 30}, {1, 10, 20, 30}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Engine::ReactiveProperty<int> p(1);
        Ints got[3];
        Subscription subs[3];
        // `i` is copied because the loop changes it and the callback runs later.
        for (int i = 0; i < 3; ++i)
            subs[i] = p.AsObservable().Subscribe([&, i](int v) {
                got[i].push_back(v);
                if (i != c.writer) return;
                // Were 20 sent at once, as a Subject does, a subscriber after the writer would get
                // 1, 20, 10 and end on a stale value.
                if (v == 10) p.SetValue(20);
                if (v == 20 && c.write == 2) p.SetValue(30);
            });
        p.SetValue(10);
        EXPECT_EQ(got[0], c.first);
        EXPECT_EQ(got[1], c.second);
        EXPECT_EQ(got[2], c.third);
        for (const Ints& g : got) EXPECT_EQ(g.back(), p.Value());
    }
}

TEST(ReactiveProperty, AWriteFromTheFirstValueOfANewSubscriberReachesItToo) {
    Engine::ReactiveProperty<int> p(15);
    Ints early, clamped;
    Subscription a = p.AsObservable().Subscribe([&](int v) { early.push_back(v); });
    // The write happens inside this Subscribe call, while the first value is being given. The new
    // subscriber must still get the resulting 10, as must the one already there.
    Subscription b = p.AsObservable().Subscribe([&](int v) {
        clamped.push_back(v);
        if (v > 10) p.SetValue(10);
    });
    EXPECT_EQ(p.Value(), 10);
    EXPECT_EQ(early, (Ints{15, 10}));
    EXPECT_EQ(clamped, (Ints{15, 10}));
}

}  // namespace

namespace {

TEST(ReactiveProperty, APropertyDestroyedByItsSubscriberEndsItsPublishQuietly) {
    auto p = std::make_unique<Engine::ReactiveProperty<int>>(0);
    Ints got;
    Subscription a = p->AsObservable().Subscribe([&](int v) {
        got.push_back(v);
        if (v == 1) {
            p->SetValue(2);
            // Destroys the property while its publish of 1 is still running, so nothing after this
            // callback may read the property. The 2 written just before is still delivered.
            p.reset();
        }
    });
    p->SetValue(1);
    EXPECT_EQ(got, (Ints{0, 1, 2}));
}

}  // namespace
