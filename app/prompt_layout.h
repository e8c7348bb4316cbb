// Layout arithmetic of the prompt window, in design pixels (96 DPI).
// The window side measures the message and asks the text box for its line
// count; everything else about sizes and places is decided here.
#pragma once

// The prompt window as designed, before it fits itself to the message.
constexpr int kPromptTextLeft = 106;
constexpr int kPromptTextTop = 55;
constexpr int kPromptTextDesignHeight = 118;
constexpr int kPromptPictureLeft = 40;
constexpr int kPromptPictureTop = 55;
constexpr int kPromptButtonWidth = 84;
constexpr int kPromptButtonHeight = 32;
constexpr int kPromptTitleHeight = 32;
constexpr int kPromptCloseSize = 32;
constexpr int kPromptMinTextWidth = 300;
constexpr int kPromptMaxTextWidth = 445;
constexpr int kPromptMaxTextHeight = 400;
constexpr unsigned kPromptTimerId = 3242342;
constexpr unsigned kPromptTimerMilliseconds = 1000;

// Text box width for a message whose one-line extent is `measuredWidth`:
// extent + 10, cut to 445, and at least 300.
int PromptTextWidth(int measuredWidth);
// A short message (extent + 10 of 300 or less) is centred in its box.
bool PromptTextCentred(int measuredWidth);

// Kinds 1, 2 and 3 have only the OK button; 0 and any other kind also Cancel.
bool PromptHasCancel(int kind);
// Edge of the kind's picture: 64 for the question mark of kind 0, 48 for
// kinds 1 to 3, 0 for a kind without picture.
int PromptPictureSize(int kind);

struct PromptLayout {
  int textLeft = kPromptTextLeft;
  int textTop = kPromptTextTop;
  int textWidth = 0;
  int textHeight = 0;
  bool textCentred = false;
  bool textScrolls = false;  // vertical scroll bar and a border
  int panelWidth = 0;        // the picture box that holds the controls
  int panelHeight = 0;
  int windowWidth = 0;
  int windowHeight = 0;
  int titleWidth = 0;        // the title strip label
  int closeLeft = 0;         // the title strip's close button
  int okLeft = 0;
  int cancelLeft = 0;
  int buttonsTop = 0;
  bool hasCancel = false;
};

// The whole layout from the message's one-line extent (width and height of
// the text measured with the text box's font) and the text box's line count
// once its width is PromptTextWidth(measuredWidth).
PromptLayout LayOutPrompt(int kind, int measuredWidth, int measuredHeight, int lineCount);

struct PromptPlace {
  int left = 0;
  int top = 0;
};
struct PromptRect {
  int left = 0;
  int top = 0;
  int width = 0;
  int height = 0;
};

// Centred over the owner window when there is one, else on the screen;
// every half is truncated before it is added.
PromptPlace PlacePrompt(bool hasOwner, const PromptRect& owner, int screenWidth, int screenHeight,
                        int width, int height);

// One tick of the auto-close timer: the counter goes down by one, and the
// window closes (and the timer stops) once it is below 2. A counter of N
// closes the window after N - 1 ticks, and after one tick for 1 or 2.
struct PromptTick {
  int counter = 0;
  bool close = false;
};
PromptTick PromptTimerTick(int counter);
