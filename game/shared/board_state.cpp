/*
 * Holds the one shared board pointer, null until a board is registered.
 */
#include "game/shared/board_state.h"

BoardState* BoardState::Instance = nullptr;
