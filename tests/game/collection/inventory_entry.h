// An inventory entry written out in one call, for tests that build inventories by hand.
#pragma once
#include <memory>
#include <string>

#include "game/collection/inventory.h"

namespace collection_test {

inline TypeBallRef Entry(const std::string& id, int level, bool license = false, int amount = 0) {
  auto e = std::make_shared<TypeBall>();
  e->ID = id;
  e->levelChoosed = level;
  e->license = license;
  e->amount = amount;
  return e;
}

}  // namespace collection_test
