/*
 * Fills a fixed set of authored lines from a leaderboard view and opens the panel. Rows beyond the
 * number of lines are cut, and lines without a row are hidden.
 */
#include "game/online/leaderboard_screen.h"

#include "platform/core/object.h"
#include "platform/services/game_services/game_services_platform.h"
#include "platform/ui/text.h"

void LeaderboardScreen::Awake() {
  if (panel) panel->SetActive(false);
}

void LeaderboardScreen::Show(const engine::LeaderboardView& view, const std::string& ownId) {
  rows = view.rows;
  if (rows.size() > lines.size()) rows.resize(lines.size());
  ownRow = -1;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    Line& l = lines[i];
    const bool used = i < rows.size();
    if (l.root) l.root->SetActive(used);
    if (!used) continue;
    const engine::LeaderboardRow& r = rows[i];
    // With an empty ownId no row is marked, not even one whose playerId is empty too.
    const bool own = !ownId.empty() && r.playerId == ownId;
    if (own && ownRow < 0) ownRow = static_cast<int>(i);
    if (l.rank) l.rank->text = std::to_string(i + 1);
    if (l.name) l.name->text = r.name.empty() ? r.playerId : r.name;
    if (l.score) l.score->text = std::to_string(r.score);
    // Only the first match is marked: if indexes 2 and 5 both carry the id, ownRow stays 2.
    if (l.mark) l.mark->SetActive(own && ownRow == static_cast<int>(i));
  }
  if (status) {
    status->text = !view.loaded ? "Could not load the leaderboard" : rows.empty() ? "No scores yet" : "";
  }
  if (panel) panel->SetActive(true);
}

void LeaderboardScreen::Close() {
  if (panel) panel->SetActive(false);
}

bool LeaderboardScreen::shown() const { return panel && panel->activeSelf(); }
