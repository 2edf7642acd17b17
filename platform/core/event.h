// Event: a multicast event. Handlers subscribe and get a token back, and unsubscribe by it; a
// raise calls the handlers subscribed at that moment, in subscription order. SDK callbacks and the
// game's class-wide change notifications are all of this one type.
#pragma once
#include <cstddef>
#include <functional>
#include <utility>
#include <vector>

namespace engine {

/// What Subscribe hands back. Never 0 (so 0 can mean "not subscribed") and never handed out
/// twice in the process, whatever the event: a stale token can never remove another handler.
using EventToken = int;

namespace detail {
inline EventToken NextEventToken() {
  static EventToken next = 0;
  return ++next;
}
}  // namespace detail

template <class... Args>
class Event {
 public:
  using Handler = std::function<void(Args...)>;

  EventToken Subscribe(Handler h) {
    const EventToken token = detail::NextEventToken();
    handlers_.push_back({token, std::move(h)});
    return token;
  }
  /// Does nothing for a token this event does not hold.
  void Unsubscribe(EventToken token) {
    std::erase_if(handlers_, [token](const auto& e) { return e.first == token; });
  }
  /// Nothing happens without subscribers.
  void Raise(Args... args) const {
    auto copy = handlers_;  // a handler may unsubscribe itself or others
    for (auto& e : copy) e.second(args...);
  }
  std::size_t size() const { return handlers_.size(); }
  void Clear() { handlers_.clear(); }

 private:
  std::vector<std::pair<EventToken, Handler>> handlers_;
};

/// The subscriptions one listener holds on several events, dropped together.
class Subscriptions {
 public:
  template <class EventType, class Fn>
  void Add(EventType& event, Fn fn) {
    const EventToken token = event.Subscribe(std::move(fn));
    drops_.push_back([&event, token] { event.Unsubscribe(token); });
  }
  /// Unsubscribes everything; only while the events are still alive.
  void DropAll() {
    for (auto& drop : drops_) drop();
    drops_.clear();
  }
  /// Forgets the subscriptions without touching their events (their owner is gone).
  void Forget() { drops_.clear(); }

 private:
  std::vector<std::function<void()>> drops_;
};

}  // namespace engine
