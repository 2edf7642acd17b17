// Which servers may be spoken to over plain http. Plain http carries the password, the session
// cookie and the player's progress in the clear, so it is kept for a server on this machine (the
// test server, a local proxy): the URL's host, as the client parses it (libcurl, or the browser's
// URL parser), must be a literal loopback address (127.0.0.0/8 or ::1) or exactly `localhost`.
// A name is never looked up to decide: `127.evil.example` or `localhost.example.com` resolve
// wherever their owner likes.
#pragma once
#include <string>

namespace engine {

/// True when `url` is plain http to anything but this machine. https URLs, other schemes and
/// URLs the client cannot parse are not this rule's business (the client speaks only http and
/// https, verifies every TLS peer, and a URL it cannot parse is never sent).
bool PlainHttpToAnotherMachine(const std::string& url);

/// True when `url` is plain http (to this machine, then, if the rule above let it through).
bool IsPlainHttp(const std::string& url);

}  // namespace engine
