// One pointer for the game out of mouse and touch.
#include <gtest/gtest.h>

#include "platform/input/primary_pointer.h"
#include "platform/render/view_mapping.h"

namespace engine {
namespace {

using K = PointerEvent::Kind;

// Feeds mouse and finger events in window coordinates through one pointer and checks which of them
// the game hears. The first accepted press owns the pointer, and until it ends, presses and lifts
// from another finger or device come back as None. The fixture is built anew for each test, so no
// press carries over.
class PrimaryPointerTest : public ::testing::Test {
 protected:
  ViewMapping view = ViewMapping::For({1000, 1000}, {1000, 1000});  // bars left of 218.75, right of 781.25
  PrimaryPointer p;
};

TEST_F(PrimaryPointerTest, SecondFingerIsIgnoredUntilTheFirstLifts) {
  EXPECT_EQ(p.FingerDown(1, {500, 500}, view).kind, K::Down);
  EXPECT_EQ(p.FingerDown(2, {600, 600}, view).kind, K::None);
  EXPECT_EQ(p.FingerMove(2, {610, 610}, view).kind, K::None);
  EXPECT_EQ(p.FingerUp(2, {610, 610}, view).kind, K::None);
  EXPECT_EQ(p.FingerMove(1, {520, 500}, view).kind, K::Move);
  // The position comes from the lift itself, not the last move: (500 - 218.75) * 1.92 = 540, where
  // the move's 520 would give 578.4.
  const PointerEvent up = p.FingerUp(1, {500, 500}, view);
  EXPECT_EQ(up.kind, K::Up);
  EXPECT_NEAR(up.screen.x, 540, 1e-3);
  EXPECT_NEAR(up.screen.y, 960, 1e-3);
  EXPECT_EQ(p.FingerDown(2, {500, 500}, view).kind, K::Down);  // a new gesture may start with any finger
}

TEST_F(PrimaryPointerTest, MouseAndTouchDoNotMix) {
  EXPECT_EQ(p.MouseDown(0, {500, 500}, view).kind, K::Down);
  EXPECT_EQ(p.FingerDown(7, {500, 500}, view).kind, K::None);
  // This lift must leave the mouse's press alone, or the MouseUp below would find nothing to end.
  EXPECT_EQ(p.FingerUp(7, {500, 500}, view).kind, K::None);
  EXPECT_EQ(p.MouseUp(0, {500, 500}, view).kind, K::Up);
  EXPECT_EQ(p.FingerDown(7, {500, 500}, view).kind, K::Down);
  EXPECT_EQ(p.MouseDown(0, {500, 500}, view).kind, K::None);
  EXPECT_EQ(p.MouseUp(0, {500, 500}, view).kind, K::None);
}

TEST_F(PrimaryPointerTest, OnlyTheLeftButtonPresses) {
  EXPECT_EQ(p.MouseDown(2, {500, 500}, view).kind, K::None);
  EXPECT_EQ(p.MouseUp(2, {500, 500}, view).kind, K::None);
  EXPECT_FALSE(p.held());
  // Hovering moves the position without a press.
  EXPECT_EQ(p.MouseMove({400, 400}, view).kind, K::Move);
  EXPECT_FALSE(p.held());
}

TEST_F(PrimaryPointerTest, APressOnABarIsIgnoredToItsEnd) {
  EXPECT_EQ(p.MouseDown(0, {50, 500}, view).kind, K::None);
  // A hover here would give Move, so None shows that the refused press is remembered until its
  // button lifts, even once the mouse is over the layout.
  EXPECT_EQ(p.MouseMove({500, 500}, view).kind, K::None);
  EXPECT_EQ(p.MouseUp(0, {500, 500}, view).kind, K::None);
  EXPECT_EQ(p.MouseDown(0, {500, 500}, view).kind, K::Down);
}

TEST_F(PrimaryPointerTest, ADragOffTheLayoutFollowsItsEdge) {
  ASSERT_EQ(p.MouseDown(0, {500, 500}, view).kind, K::Down);
  // Both coordinates are outside: 5 is left of 218.75 and 1200 is below the window. Window y grows
  // downwards and screen y upwards, so the bottom edge is 0.
  const PointerEvent m = p.MouseMove({5, 1200}, view);
  EXPECT_EQ(m.kind, K::Move);
  EXPECT_NEAR(m.screen.x, 0, 1e-3);
  EXPECT_NEAR(m.screen.y, 0, 1e-3);
  EXPECT_EQ(p.MouseUp(0, {5, 1200}, view).kind, K::Up);
}

TEST_F(PrimaryPointerTest, CancelLetsGoWithoutAPosition) {
  EXPECT_EQ(p.Cancel().kind, K::None);  // nothing held
  p.FingerDown(3, {500, 500}, view);
  EXPECT_EQ(p.Cancel().kind, K::Cancel);
  EXPECT_FALSE(p.held());
  EXPECT_EQ(p.FingerUp(3, {500, 500}, view).kind, K::None);  // the finger's own lift comes too late
}

}  // namespace
}  // namespace engine
