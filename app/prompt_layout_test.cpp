/*
 * Table-driven gtest checks of the prompt arithmetic. Each layout row feeds LayOutPrompt and is
 * compared field by field, and a second pass over the same rows checks that the buttons stay
 * inside the window. Separate tables cover pictures per kind, centring over an owner or the
 * screen, and the auto-close countdown. The rows sit on the edges of each rule, such as widths 290
 * and 291, heights 33 and 34, and heights 400 and 420.
 */
#include "app/prompt_layout.h"

#include <gtest/gtest.h>

namespace {

// One-letter aliases keep the table rows narrow.
constexpr PromptKind Q = PromptKind::Question, E = PromptKind::Exclamation, F = PromptKind::Failure,
                     S = PromptKind::Success, P = PromptKind::Plain;

struct LayoutCase {
  const char* name;
  PromptKind kind;
  int measuredWidth, measuredHeight, lineCount;
  int textWidth;
  bool centred;
  int textTop, textHeight;
  bool scrolls;
  int windowWidth, windowHeight, okLeft, cancelLeft;
  bool hasCancel;
};

// Worked row, save prompt: 150 + 10 is raised to 300, so the window is 106 + 300 + 30 + 2 = 438
// wide. Height (17 + 2) × 1 = 19 puts the text at 60, the buttons at 60 + 19 + 32 = 111, and the
// window is 111 + 32 + 30 = 173 tall. OK is at 300 / 2 + 48 = 198, and Cancel is 106 further.
const LayoutCase kLayoutCases[] = {
    // name                      kind  mw   mh lines  tw   ctr   top  th  scr   ww   wh   ok  cancel hasCancel
    {"save prompt, one line",        S,  150, 17,  1, 300, true,   60,  19, false, 438, 173, 198, 304, false},
    {"small font sits lower",        S,  150, 14,  1, 300, true,   71,  16, false, 438, 181, 198, 304, false},
    {"width 290 still centred",      E,  290, 17,  1, 300, true,   60,  19, false, 438, 173, 198, 304, false},
    {"width 291 grows",              E,  291, 17,  1, 301, false,  60,  19, false, 439, 173, 198, 304, false},
    {"width 435 exactly fits",       F,  435, 17,  1, 445, false,  60,  19, false, 583, 173, 270, 376, false},
    {"long message wraps",           E,  900, 17,  3, 445, false,  55,  57, false, 583, 206, 270, 376, false},
    {"height 33 still short",        S,  100, 31,  1, 300, true,   60,  33, false, 438, 187, 198, 304, false},
    {"height 34 at design top",      S,  100, 15,  2, 300, true,   55,  34, false, 438, 183, 198, 304, false},
    {"height 400 does not scroll",   F, 5000, 18, 20, 445, false,  55, 400, false, 583, 549, 270, 376, false},
    {"height 420 scrolls",           F, 5000, 18, 21, 445, false,  55, 400, true,  583, 549, 270, 376, false},
    {"question, short",              Q,  100, 17,  1, 300, true,   60,  19, false, 438, 173, 158, 264, true},
    {"question, wider",              Q,  340, 17,  1, 350, false,  60,  19, false, 488, 173, 276, 382, true},
    {"question, widest",             Q, 2000, 17,  5, 445, false,  55,  95, false, 583, 244, 371, 477, true},
    {"plain prompt has Cancel",      P,  340, 17,  1, 350, false,  60,  19, false, 488, 173, 223, 329, true},
    {"plain prompt, short",          P,  100, 17,  1, 300, true,   60,  19, false, 438, 173, 198, 304, true},
};

TEST(PromptLayout, FitsTheMessage) {
  for (const LayoutCase& c : kLayoutCases) {
    SCOPED_TRACE(c.name);
    PromptLayout l = LayOutPrompt(c.kind, c.measuredWidth, c.measuredHeight, c.lineCount);
    EXPECT_EQ(l.textLeft, 106);
    EXPECT_EQ(l.textWidth, c.textWidth);
    EXPECT_EQ(l.textCentred, c.centred);
    EXPECT_EQ(l.textTop, c.textTop);
    EXPECT_EQ(l.textHeight, c.textHeight);
    EXPECT_EQ(l.textScrolls, c.scrolls);
    EXPECT_EQ(l.windowWidth, c.windowWidth);
    EXPECT_EQ(l.windowHeight, c.windowHeight);
    EXPECT_EQ(l.okLeft, c.okLeft);
    EXPECT_EQ(l.cancelLeft, c.cancelLeft);
    EXPECT_EQ(l.hasCancel, c.hasCancel);
    // The parts that follow from the window's size.
    EXPECT_EQ(l.panelWidth, l.windowWidth - 2);
    EXPECT_EQ(l.panelHeight, l.windowHeight - 2);
    EXPECT_EQ(l.titleWidth, l.windowWidth - 2);
    EXPECT_EQ(l.closeLeft, l.windowWidth - 36);
    EXPECT_EQ(l.buttonsTop, l.textTop + l.textHeight + 32);
  }
}

TEST(PromptLayout, ButtonsStayInsideTheWindow) {
  for (const LayoutCase& c : kLayoutCases) {
    SCOPED_TRACE(c.name);
    PromptLayout l = LayOutPrompt(c.kind, c.measuredWidth, c.measuredHeight, c.lineCount);
    // Only the rightmost button that exists is checked: the widest question puts Cancel at 477,
    // ending at 561 in a 583-wide window.
    int rightmost = (l.hasCancel ? l.cancelLeft : l.okLeft) + kPromptButtonWidth;
    EXPECT_LE(rightmost, l.windowWidth - 1);
    EXPECT_GE(l.okLeft, 0);
    // This holds for every row, because the window height is always the buttons' top plus 32 + 30.
    EXPECT_LE(l.buttonsTop + kPromptButtonHeight, l.windowHeight - 1);
  }
}

TEST(PromptLayout, PicturesByKind) {
  const struct {
    PromptKind kind;
    int size;
    bool cancel;
  } kinds[] = {{Q, 64, true}, {E, 48, false}, {F, 48, false}, {S, 48, false}, {P, 0, true}};
  for (const auto& k : kinds) {
    EXPECT_EQ(PromptPictureSize(k.kind), k.size) << "kind " << static_cast<int>(k.kind);
    EXPECT_EQ(PromptHasCancel(k.kind), k.cancel) << "kind " << static_cast<int>(k.kind);
  }
}

struct PlaceCase {
  const char* name;
  bool hasOwner;
  PromptRect owner;
  int screenWidth, screenHeight, width, height;
  int left, top;
};

TEST(PromptLayout, CentresOverTheOwnerOrTheScreen) {
  // Each half is truncated before it is added: in the second row 541 / 2 = 270 and 439 / 2 = 219
  // give 50 + 51 = 101, and 50 + 250 - 87 = 213.
  const PlaceCase cases[] = {
      {"over the main window", true, {50, 50, 540, 500}, 1024, 768, 438, 173, 101, 214},
      {"odd sizes truncate each half", true, {50, 50, 541, 501}, 1024, 768, 439, 175, 101, 213},
      {"owner moved off the left", true, {-300, 10, 540, 500}, 1024, 768, 438, 173, -249, 174},
      {"no owner: the screen", false, {50, 50, 540, 500}, 1024, 768, 438, 173, 293, 298},
      {"no owner, odd screen", false, {}, 1023, 767, 583, 549, 220, 109},
  };
  for (const PlaceCase& c : cases) {
    SCOPED_TRACE(c.name);
    PromptPlace p = PlacePrompt(c.hasOwner, c.owner, c.screenWidth, c.screenHeight, c.width, c.height);
    EXPECT_EQ(p.left, c.left);
    EXPECT_EQ(p.top, c.top);
  }
}

// Feeds each tick's counter into the next until the window would close, and counts the ticks; -1
// means it did not close within 1000 ticks.
int TicksUntilClosed(int counter) {
  int ticks = 0;
  for (;;) {
    PromptTick tick = PromptTimerTick(counter);
    ++ticks;
    counter = tick.counter;
    if (tick.close) return ticks;
    if (ticks > 1000) return -1;
  }
}

TEST(PromptLayout, AutoCloseAfterNMinusOneTicks) {
  // Pairs of starting counter and expected ticks: a counter of 3 goes to 2 (still open) and then
  // to 1 (closed), which is two ticks.
  const int cases[][2] = {{1, 1}, {2, 1}, {3, 2}, {5, 4}, {10, 9}};
  for (const auto& c : cases) EXPECT_EQ(TicksUntilClosed(c[0]), c[1]) << "counter " << c[0];
  EXPECT_EQ(PromptTimerTick(3).counter, 2);
  EXPECT_FALSE(PromptTimerTick(3).close);
  EXPECT_TRUE(PromptTimerTick(2).close);
}

}  // namespace
