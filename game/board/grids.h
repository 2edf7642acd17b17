// Grids: the component on every row of the board. Tells whether the row may leave the bottom of
// the board, and takes the first pickup of a row a revival removes.
#pragma once
#include "platform/core/component.h"

class Grids : public engine::Component {
 public:
  /// True when the row holds nothing but empty cells; at the bottom of a full board (8 rows or
  /// more) its first untaken extra ball and first untaken coin are taken on the way.
  bool TestToDestroy();
  /// Takes the first pickup of the row in hierarchy order, if any (one at most).
  void PickNewBallBeforeDestroyAd();

  /// The six cell objects, in index order.
  engine::Object* Cell(int index) const;
};
