/*
 * Turns a message's measured one-line extent and wrapped line count into the prompt's text box,
 * button and window geometry in design pixels. It also centres a window and steps the auto-close
 * counter. LayOutPrompt reuses PromptTextWidth, PromptTextCentred and PromptHasCancel, so its
 * width and centring agree with what the window side used to wrap the text before counting lines.
 */
#include "app/prompt_layout.h"

int PromptTextWidth(int measuredWidth) {
  // The 10 pixels of slack are added before both clamps: an extent of 290 gives 300, 291 gives
  // 301, and 500 is cut to 445.
  int width = measuredWidth + 10;
  if (width > kPromptMaxTextWidth) return kPromptMaxTextWidth;
  if (width <= kPromptMinTextWidth) return kPromptMinTextWidth;
  return width;
}

bool PromptTextCentred(int measuredWidth) { return measuredWidth + 10 <= kPromptMinTextWidth; }

bool PromptHasCancel(PromptKind kind) { return kind == PromptKind::Question || kind == PromptKind::Plain; }

int PromptPictureSize(PromptKind kind) {
  switch (kind) {
    case PromptKind::Question: return 64;
    case PromptKind::Exclamation:
    case PromptKind::Failure:
    case PromptKind::Success: return 48;
    case PromptKind::Plain: break;
  }
  return 0;
}

PromptLayout LayOutPrompt(PromptKind kind, int measuredWidth, int measuredHeight, int lineCount) {
  PromptLayout layout;
  layout.textWidth = PromptTextWidth(measuredWidth);
  layout.textCentred = PromptTextCentred(measuredWidth);

  // Each line counts as the measured height plus 2, so 3 lines at 17 give 57; past 400 the box
  // stops growing and scrolls instead.
  layout.textHeight = (measuredHeight + 2) * lineCount;
  if (layout.textHeight > kPromptMaxTextHeight) {
    layout.textHeight = kPromptMaxTextHeight;
    layout.textScrolls = true;
  }
  // A message of one or two short lines sits level with the picture.
  if (layout.textHeight <= 33) {
    // One line at height 17 gives 19 and a top of 60; a text height of 17 or less drops to 71.
    layout.textTop = layout.textHeight > 17 ? 60 : kPromptPictureTop + 16;
  }

  layout.panelWidth = layout.textLeft + layout.textWidth + 30;
  layout.windowWidth = layout.panelWidth + 2;
  layout.titleWidth = layout.windowWidth - 2;
  layout.closeLeft = layout.windowWidth - 36;

  if (kind == PromptKind::Question) {
    // At the minimum width OK goes to (438 - 106) / 2 - 8 = 158; a wider question puts OK 180 left
    // of the text's right edge.
    layout.okLeft = layout.textWidth == kPromptMinTextWidth
                        ? (layout.windowWidth - 106) / 2 - 8
                        : layout.textLeft + layout.textWidth - 180;
  } else {
    layout.okLeft = layout.textWidth / 2 + 48;
  }
  layout.cancelLeft = layout.okLeft + 106;
  layout.hasCancel = PromptHasCancel(kind);

  layout.buttonsTop = layout.textHeight + layout.textTop + 32;
  layout.windowHeight = layout.buttonsTop + kPromptButtonHeight + 30;
  layout.panelHeight = layout.windowHeight - 2;
  return layout;
}

PromptPlace PlacePrompt(bool hasOwner, const PromptRect& owner, int screenWidth, int screenHeight,
                        int width, int height) {
  PromptPlace place;
  if (hasOwner) {
    place.left = owner.left + (owner.width / 2 - width / 2);
    place.top = owner.top + owner.height / 2 - height / 2;
  } else {
    place.left = screenWidth / 2 - width / 2;
    place.top = screenHeight / 2 - height / 2;
  }
  return place;
}

PromptTick PromptTimerTick(int counter) {
  PromptTick tick;
  tick.counter = counter - 1;
  tick.close = tick.counter < 2;
  return tick;
}
