// Layout arithmetic of the prompt window, in design pixels (96 DPI).
// The window side measures the message and asks the text box for its line
// count; everything else about sizes and places is decided here.
#pragma once

// What a prompt asks or tells, with its picture: a question (question mark,
// OK and Cancel), an exclamation, a failure or a success (OK only), or a
// plain message without picture (OK and Cancel).
enum class PromptKind { Question, Exclamation, Failure, Success, Plain };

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

// Exclamations, failures and successes have only the OK button; questions
// and plain prompts also Cancel.
bool PromptHasCancel(PromptKind kind);
// Edge of the kind's picture: 64 for the question mark, 48 for the
// exclamation, failure and success marks, 0 for a plain prompt.
int PromptPictureSize(PromptKind kind);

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
PromptLayout LayOutPrompt(PromptKind kind, int measuredWidth, int measuredHeight, int lineCount);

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
