#pragma once
// Reactive streams for a single-threaded frame loop: subjects (no replay), read-only views,
// reactive properties, and subscriptions that can be tied to a component's lifetime.
// Publishing works on a snapshot, so a subscriber may subscribe, unsubscribe or publish again.
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "engine/core/Component.h"

namespace Engine {

struct Unit {
    bool operator==(const Unit&) const { return true; }
};

// Ends a subscription when disposed or destroyed (unless released to a component or kept).
class Subscription {
  public:
    Subscription() = default;
    explicit Subscription(std::function<void()> dispose) : dispose_(std::move(dispose)) {}
    Subscription(Subscription&& o) noexcept : dispose_(std::exchange(o.dispose_, nullptr)) {}
    Subscription& operator=(Subscription&& o) noexcept {
        if (this != &o) {
            Dispose();
            dispose_ = std::exchange(o.dispose_, nullptr);
        }
        return *this;
    }
    ~Subscription() { Dispose(); }

    // Ends the subscription now; again, or on one moved from or handed to an owner: nothing.
    void Dispose() {
        if (auto d = std::exchange(dispose_, nullptr)) d();
    }
    // Ends the subscription when `owner` is destroyed.
    void AddTo(Component* owner) {
        if (auto d = std::exchange(dispose_, nullptr)) owner->AddDisposer(std::move(d));
    }

  private:
    std::function<void()> dispose_;
};

namespace detail {
// Subscribers listed on any stream of the process, for leak checks of long runs (main thread).
inline size_t& LiveSubscriberCount() {
    static size_t count = 0;
    return count;
}

template <class T>
struct StreamState {
    struct Entry {
        Entry() { ++LiveSubscriberCount(); }
        ~Entry() { --LiveSubscriberCount(); }
        Entry(const Entry&) = delete;
        Entry& operator=(const Entry&) = delete;
        std::function<void(const T&)> fn;
        bool alive = true;
    };
    std::vector<std::shared_ptr<Entry>> entries;
    // Set for a reactive property: its value, given to each new subscriber by `replay`. Neither
    // needs T complete, so a subject of a type only declared where it is used still builds.
    std::shared_ptr<T> current;
    void (*replay)(StreamState&, Entry&) = nullptr;

    Subscription Add(std::function<void(const T&)> fn, const std::shared_ptr<StreamState>& self) {
        auto e = std::make_shared<Entry>();
        e->fn = std::move(fn);
        entries.push_back(e);
        std::weak_ptr<StreamState> ws = self;
        std::weak_ptr<Entry> we = e;
        Subscription sub([ws, we] {
            auto e2 = we.lock();
            if (!e2) return;
            e2->alive = false;
            if (auto s = ws.lock()) std::erase(s->entries, e2);
        });
        // Listed before the first value goes out, so a write made while handling it comes back.
        if (replay) replay(*this, *e);
        return sub;
    }
    void Publish(const T& v) {
        if (entries.size() == 1) {  // the usual case: a snapshot of one needs no list
            const std::shared_ptr<Entry> only = entries.front();
            if (only->alive) only->fn(v);
            return;
        }
        auto snapshot = entries;
        for (auto& e : snapshot)
            if (e->alive) e->fn(v);
    }
};
}  // namespace detail

// Read-only view of a stream: subscribe only.
template <class T>
class Observable {
  public:
    Observable() = default;
    explicit Observable(std::shared_ptr<detail::StreamState<T>> s) : state_(std::move(s)) {}

    // Subscribes; keep the returned subscription, dispose it, or tie it to a component with AddTo.
    [[nodiscard]] Subscription Subscribe(std::function<void(const T&)> fn) const {
        if (!state_) return {};
        return state_->Add(std::move(fn), state_);
    }
    // Subscribes for the lifetime of `owner`.
    void Subscribe(Component* owner, std::function<void(const T&)> fn) const {
        Subscribe(std::move(fn)).AddTo(owner);
    }

  private:
    std::shared_ptr<detail::StreamState<T>> state_;
};

// A stream with no replay: subscribers get only values published after they subscribed.
template <class T>
class Subject {
  public:
    Subject() : state_(std::make_shared<detail::StreamState<T>>()) {}
    // Hands `v` to every subscriber, in the order they subscribed; one that unsubscribes while it
    // goes out hears no more.
    void OnNext(const T& v) { state_->Publish(v); }
    // Calls `fn` with each later value until the subscription ends.
    [[nodiscard]] Subscription Subscribe(std::function<void(const T&)> fn) {
        return state_->Add(std::move(fn), state_);
    }
    // A view that can subscribe but not publish, for the owner to hand out.
    Observable<T> AsObservable() const { return Observable<T>(state_); }
    // How many subscriptions are live (for tests and leak checks).
    size_t subscriberCount() const { return state_->entries.size(); }

  private:
    std::shared_ptr<detail::StreamState<T>> state_;
};

// A value that publishes its changes; a new subscriber gets the current value at once,
// and writing an equal value publishes nothing. A write made by a subscriber while a value is
// going out takes effect at once but goes out after that value has reached every subscriber, so
// all of them see the values in the order they were written and the current value last.
template <class T>
class ReactiveProperty {
  public:
    explicit ReactiveProperty(T initial = T{})
        : state_(std::make_shared<detail::StreamState<T>>()) {
        state_->current = std::make_shared<T>(std::move(initial));
        state_->replay = [](detail::StreamState<T>& s, typename detail::StreamState<T>::Entry& e) {
            const T first = *s.current;  // a copy: the subscriber may write a new value
            e.fn(first);
        };
    }
    // The current value.
    const T& Value() const { return *state_->current; }
    // Writes `v` and publishes it, unless it equals the current value (see above for writes made
    // while publishing).
    void SetValue(const T& v) {
        if (*state_->current == v) return;
        *state_->current = v;
        // Locals: a subscriber may destroy this property's owner.
        auto queue = queue_;
        auto state = state_;
        queue->pending.push_back(v);
        if (queue->publishing) return;
        queue->publishing = true;
        struct Done {
            Queue& q;
            ~Done() {
                q.publishing = false;
                q.pending.clear();
            }
        } done{*queue};
        for (size_t i = 0; i < queue->pending.size(); ++i) {
            const T next = queue->pending[i];
            state->Publish(next);
        }
    }
    // A view that can subscribe (and get the current value at once) but not write.
    Observable<T> AsObservable() const { return Observable<T>(state_); }

  private:
    struct Queue {
        std::vector<T> pending;
        bool publishing = false;
    };
    std::shared_ptr<detail::StreamState<T>> state_;
    std::shared_ptr<Queue> queue_ = std::make_shared<Queue>();
};

}  // namespace Engine
