// AdEvent: a multicast SDK event. Handlers subscribe and unsubscribe by token; a raise calls the
// handlers subscribed at that moment, in subscription order.
#pragma once
#include <functional>
#include <utility>
#include <vector>

namespace engine {

template <class... Args>
class AdEvent {
 public:
  using Handler = std::function<void(Args...)>;
  /// Returns a token for Unsubscribe (never 0, never handed out twice in the process, so a
  /// stale token can never remove another subscriber's handler).
  int Subscribe(Handler h) {
    const int token = NextToken();
    handlers_.push_back({token, std::move(h)});
    return token;
  }
  void Unsubscribe(int token) {
    std::erase_if(handlers_, [token](const auto& e) { return e.first == token; });
  }
  void Raise(Args... args) const {
    auto copy = handlers_;  // a handler may unsubscribe itself
    for (auto& e : copy) e.second(args...);
  }
  std::size_t size() const { return handlers_.size(); }
  void Clear() { handlers_.clear(); }

 private:
  static int NextToken() {
    static int next = 0;
    return ++next;
  }
  std::vector<std::pair<int, Handler>> handlers_;
};

/// The subscriptions one listener holds on an SDK's events, dropped together.
class AdSubscriptions {
 public:
  template <class Event, class Fn>
  void Add(Event& event, Fn fn) {
    const int token = event.Subscribe(std::move(fn));
    drops_.push_back([&event, token] { event.Unsubscribe(token); });
  }
  /// Unsubscribes everything; only while the events' SDK is still alive.
  void DropAll() {
    for (auto& drop : drops_) drop();
    drops_.clear();
  }
  /// Forgets the subscriptions without touching their events (their SDK is gone).
  void Forget() { drops_.clear(); }

 private:
  std::vector<std::function<void()>> drops_;
};

}  // namespace engine
