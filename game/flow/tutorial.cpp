/*
 * Switches the hint on or off, skipping a null hint.
 */
#include "game/flow/tutorial.h"

#include "platform/core/object.h"

void Tutorial::ActiveTutorial(bool active) {
  if (tutorial && tutorial->activeSelf() != active) tutorial->SetActive(active);
}
