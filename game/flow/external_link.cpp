/*
 * Passes the link unchanged to the engine's opener, keeping no state.
 */
#include "game/flow/external_link.h"

#include "platform/services/links/url_opener.h"

void ExternalLink::OnExternalLink(const std::string& url) { engine::OpenUrl(url); }
