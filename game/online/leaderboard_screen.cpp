/*
 * Copies a leaderboard view into a fixed set of authored lines and opens the panel. Show rewrites
 * all the lines on each call, hiding those left over, so a shorter list leaves no old rows
 * visible. The panel's active state is the sole record of whether the screen is open.
 */
#include "game/online/leaderboard_screen.h"

#include "platform/services/apple/apple_auth.h"
#include "platform/ui/text_measure.h"

#include "platform/core/object.h"
#include "platform/services/game_services/game_services_platform.h"
#include "platform/ui/text.h"

void LeaderboardScreen::Awake() {
  if (panel) panel->SetActive(false);
}

void LeaderboardScreen::Show(const engine::LeaderboardView& view, const std::string& ownId) {
  rows = view.rows;
  // The authored lines set the limit: 12 rows with 10 lines keep the first 10, and a player ranked
  // below that gets no mark.
  if (rows.size() > lines.size()) rows.resize(lines.size());
  ownRow = -1;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    Line& l = lines[i];
    const bool used = i < rows.size();
    if (l.root) l.root->SetActive(used);
    if (!used) continue;
    const engine::LeaderboardRow& r = rows[i];
    const bool own = !ownId.empty() && r.playerId == ownId;
    // Only the first matching row counts, so a repeated id is marked once. An empty ownId matches
    // nothing, even a row whose id is empty.
    if (own && ownRow < 0) ownRow = static_cast<int>(i);
    // A top-three line without a medal object keeps its number, so the rank is never left blank.
    const bool medal = i < 3 && l.medal;
    if (l.medal) l.medal->SetActive(medal);
    if (l.rank) l.rank->text = medal ? "" : std::to_string(i + 1);
    // A long name is cut with an ellipsis to its column rather than running under the score.
    if (l.name) {
      const std::string& name = r.name.empty() ? r.playerId : r.name;
      l.name->text = engine::Ellipsize(name, l.name->fontSize, l.name->bold, l.name->size.x);
    }
    if (l.score) l.score->text = std::to_string(r.score);
    if (l.mark) l.mark->SetActive(own && ownRow == static_cast<int>(i));
  }
  if (status) {
    // A failed load is tested first; otherwise its empty list would read as "No scores yet".
    status->text = !view.loaded ? "Could not load the leaderboard" : rows.empty() ? "No scores yet" : "";
  }
  if (appleControl) appleControl->SetActive(engine::AppleAuthService::Get().IsCurrentPlatformSupported());
  if (panel) panel->SetActive(true);
}

void LeaderboardScreen::Close() {
  if (panel) panel->SetActive(false);
}

bool LeaderboardScreen::shown() const { return panel && panel->activeSelf(); }
