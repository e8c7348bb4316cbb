// The prompt window on a real window system: its buttons and results, its
// size and place, the owner while it is open, and the auto-close timer.
// A timer on the test thread looks at the open prompt from inside its modal
// loop and then presses a button, as a user would.
#include <windows.h>

#include <gtest/gtest.h>

#include <functional>
#include <utility>

#include "app/prompt_layout.h"
#include "app/prompt_window.h"
#include "app/ui.h"

namespace {

std::function<void(HWND)> g_whileOpen;
bool g_sawPrompt = false;

void CALLBACK LookAtPrompt(HWND, UINT, UINT_PTR timer, DWORD) {
  HWND prompt = FindWindowW(kPromptWindowClass, nullptr);
  if (!prompt) return;
  KillTimer(nullptr, timer);
  g_sawPrompt = true;
  if (g_whileOpen) g_whileOpen(prompt);
}

// Shows a prompt and runs `whileOpen` on it from inside its modal loop.
bool ShowAndThen(const Text& message, PromptKind kind, const Text& title, HWND owner, int seconds,
                std::function<void(HWND)> whileOpen) {
  g_whileOpen = std::move(whileOpen);
  g_sawPrompt = false;
  UINT_PTR timer = SetTimer(nullptr, 0, 20, LookAtPrompt);
  bool result = ShowPrompt(message, kind, title, owner, seconds);
  KillTimer(nullptr, timer);
  g_whileOpen = nullptr;
  return result;
}

void Press(HWND prompt, int id) {
  HWND button = GetDlgItem(prompt, id);
  ASSERT_NE(button, nullptr) << "no control " << id;
  SendMessageW(prompt, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(button));
}

bool WindowsAvailable() {
  HWND probe = CreateWindowExW(0, L"STATIC", L"", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
  if (!probe) return false;
  DestroyWindow(probe);
  return true;
}

#define REQUIRE_WINDOWS() \
  if (!WindowsAvailable()) GTEST_SKIP() << "no window system (no X display under Wine)"

TEST(PromptWindow, TrueOnlyForOk) {
  REQUIRE_WINDOWS();
  const PromptKind question = PromptKind::Question;
  EXPECT_TRUE(ShowAndThen("确定吗？", question, "提问", nullptr, 0, [](HWND p) { Press(p, kPromptOkId); }));
  EXPECT_FALSE(ShowAndThen("确定吗？", question, "提问", nullptr, 0, [](HWND p) { Press(p, kPromptCancelId); }));
  EXPECT_FALSE(ShowAndThen("确定吗？", question, "提问", nullptr, 0, [](HWND p) { Press(p, kPromptCloseId); }));
  EXPECT_TRUE(g_sawPrompt);
}

TEST(PromptWindow, KindsShowTheirButtons) {
  REQUIRE_WINDOWS();
  const struct {
    PromptKind kind;
    bool cancel;
  } cases[] = {{PromptKind::Question, true},
               {PromptKind::Exclamation, false},
               {PromptKind::Failure, false},
               {PromptKind::Success, false},
               {PromptKind::Plain, true}};
  for (const auto& c : cases) {
    bool hasOk = false, hasCancel = false;
    ShowAndThen("消息", c.kind, "", nullptr, 0, [&](HWND p) {
      hasOk = GetDlgItem(p, kPromptOkId) != nullptr;
      hasCancel = GetDlgItem(p, kPromptCancelId) != nullptr;
      Press(p, kPromptCloseId);
    });
    EXPECT_TRUE(hasOk) << "kind " << static_cast<int>(c.kind);
    EXPECT_EQ(hasCancel, c.cancel) << "kind " << static_cast<int>(c.kind);
  }
}

TEST(PromptWindow, EmptyTitleBecomesTiShi) {
  REQUIRE_WINDOWS();
  std::wstring title;
  ShowAndThen("保存到桌面成功！", PromptKind::Success, "", nullptr, 0, [&](HWND p) {
    wchar_t buffer[32] = {};
    GetWindowTextW(p, buffer, 32);
    title = buffer;
    Press(p, kPromptOkId);
  });
  EXPECT_EQ(title, WideFromAnsi("提示"));
}

TEST(PromptWindow, ShowsTheMessageAndSizesItself) {
  REQUIRE_WINDOWS();
  Text shortMessage = "保存到桌面成功！";
  Text shown;
  RECT window = {}, box = {};
  ShowAndThen(shortMessage, PromptKind::Success, "", nullptr, 0, [&](HWND p) {
    HWND text = GetDlgItem(p, kPromptTextId);
    wchar_t buffer[256] = {};
    GetWindowTextW(text, buffer, 256);
    shown = AnsiFromWide(buffer);
    GetWindowRect(p, &window);
    GetWindowRect(text, &box);
    Press(p, kPromptOkId);
  });
  EXPECT_EQ(shown, shortMessage);
  int dpi = ScreenDpi();
  EXPECT_EQ(box.right - box.left, ScaleToDpi(300, dpi));  // a short message gets the narrowest box
  EXPECT_EQ(window.right - window.left, ScaleToDpi(438, dpi));
}

TEST(PromptWindow, LongMessageWrapsAndScrolls) {
  REQUIRE_WINDOWS();
  Text message;
  for (int i = 0; i < 80; ++i) message += "这是一条很长的提示消息，用来检查换行和滚动条。\r\n";
  LONG style = 0;
  RECT box = {};
  ShowAndThen(message, PromptKind::Exclamation, "", nullptr, 0, [&](HWND p) {
    HWND text = GetDlgItem(p, kPromptTextId);
    style = GetWindowLongW(text, GWL_STYLE);
    GetWindowRect(text, &box);
    Press(p, kPromptOkId);
  });
  int dpi = ScreenDpi();
  EXPECT_TRUE(style & WS_VSCROLL);
  EXPECT_EQ(box.right - box.left, ScaleToDpi(445, dpi));
  EXPECT_EQ(box.bottom - box.top, ScaleToDpi(400, dpi));
}

TEST(PromptWindow, CentresOverItsOwnerAndDisablesItWhileOpen) {
  REQUIRE_WINDOWS();
  HWND owner = CreateWindowExW(0, L"STATIC", L"owner", WS_POPUP | WS_VISIBLE, 120, 90, 540, 500, nullptr, nullptr,
                               nullptr, nullptr);
  ASSERT_NE(owner, nullptr);
  RECT prompt = {};
  BOOL ownerEnabledWhileOpen = TRUE;
  ShowAndThen("保存到桌面成功！", PromptKind::Success, "提示", owner, 0, [&](HWND p) {
    GetWindowRect(p, &prompt);
    ownerEnabledWhileOpen = IsWindowEnabled(owner);
    Press(p, kPromptOkId);
  });
  EXPECT_FALSE(ownerEnabledWhileOpen);
  EXPECT_TRUE(IsWindowEnabled(owner));
  RECT o = WindowRectOf(owner);
  int w = prompt.right - prompt.left, h = prompt.bottom - prompt.top;
  PromptPlace expected = PlacePrompt(true, {o.left, o.top, o.right - o.left, o.bottom - o.top}, 0, 0, w, h);
  EXPECT_EQ(prompt.left, expected.left);
  EXPECT_EQ(prompt.top, expected.top);
  DestroyWindow(owner);

  // An owner that is gone: centred on the screen.
  ShowAndThen("消息", PromptKind::Exclamation, "", owner, 0, [&](HWND p) {
    GetWindowRect(p, &prompt);
    Press(p, kPromptOkId);
  });
  w = prompt.right - prompt.left;
  h = prompt.bottom - prompt.top;
  expected = PlacePrompt(false, {}, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN), w, h);
  EXPECT_EQ(prompt.left, expected.left);
  EXPECT_EQ(prompt.top, expected.top);
}

TEST(PromptWindow, LeavesADisabledOwnerDisabled) {
  REQUIRE_WINDOWS();
  // An owner that something else disabled (an outer prompt) stays disabled.
  HWND owner = CreateWindowExW(0, L"STATIC", L"owner", WS_POPUP | WS_VISIBLE, 120, 90, 540, 500, nullptr, nullptr,
                               nullptr, nullptr);
  ASSERT_NE(owner, nullptr);
  EnableWindow(owner, FALSE);
  EXPECT_TRUE(ShowAndThen("消息", PromptKind::Success, "", owner, 0, [](HWND p) { Press(p, kPromptOkId); }));
  EXPECT_FALSE(IsWindowEnabled(owner));
  DestroyWindow(owner);
}

TEST(PromptWindow, ClosesItselfWhenTimed) {
  REQUIRE_WINDOWS();
  // Nobody presses anything: the timer closes the prompt, and OK was not clicked.
  EXPECT_FALSE(ShowAndThen("两秒后关闭", PromptKind::Success, "", nullptr, 2, nullptr));
  EXPECT_TRUE(g_sawPrompt);
  // A later prompt without a timer has none (a stale counter from the timed
  // prompt must not start one); a timed prompt has its timer.
  bool untimedHadTimer = true, timedHadTimer = false;
  ShowAndThen("不会自动关闭", PromptKind::Success, "", nullptr, 0, [&](HWND p) {
    untimedHadTimer = KillTimer(p, kPromptTimerId) != FALSE;
    Press(p, kPromptOkId);
  });
  ShowAndThen("五秒后关闭", PromptKind::Success, "", nullptr, 5, [&](HWND p) {
    timedHadTimer = KillTimer(p, kPromptTimerId) != FALSE;
    Press(p, kPromptOkId);
  });
  EXPECT_FALSE(untimedHadTimer);
  EXPECT_TRUE(timedHadTimer);
}

// Each control's rectangle relative to the window's top left.
struct ControlPlaces {
  RECT window = {};
  RECT text = {}, ok = {}, close = {};
  LONG fontHeight = 0;
};

ControlPlaces PlacesOf(HWND prompt) {
  ControlPlaces p;
  GetWindowRect(prompt, &p.window);
  auto relative = [&](int id) {
    RECT r = {};
    GetWindowRect(GetDlgItem(prompt, id), &r);
    OffsetRect(&r, -p.window.left, -p.window.top);
    return r;
  };
  p.text = relative(kPromptTextId);
  p.ok = relative(kPromptOkId);
  p.close = relative(kPromptCloseId);
  HFONT font = reinterpret_cast<HFONT>(SendMessageW(GetDlgItem(prompt, kPromptTextId), WM_GETFONT, 0, 0));
  LOGFONTW logFont = {};
  if (font && GetObjectW(font, sizeof logFont, &logFont)) p.fontHeight = logFont.lfHeight;
  return p;
}

void ExpectScaled(const RECT& at, const RECT& base, int to, int from, const char* what) {
  EXPECT_NEAR(at.left, MulDiv(base.left, to, from), 1) << what;
  EXPECT_NEAR(at.top, MulDiv(base.top, to, from), 1) << what;
  EXPECT_NEAR(at.right - at.left, MulDiv(base.right - base.left, to, from), 1) << what;
  EXPECT_NEAR(at.bottom - at.top, MulDiv(base.bottom - base.top, to, from), 1) << what;
}

TEST(PromptWindow, FollowsAChangeOfScale) {
  REQUIRE_WINDOWS();
  // Moved to a monitor of twice the scale, then back: the window takes the
  // suggested rectangle, and fonts and controls follow.
  ControlPlaces before, doubled, back;
  RECT suggested = {};
  int dpi = ScreenDpi();
  ShowAndThen("保存到桌面成功！", PromptKind::Success, "", nullptr, 0, [&](HWND p) {
    before = PlacesOf(p);
    const RECT& w = before.window;
    suggested = {w.left + 7, w.top + 5, w.left + 7 + 2 * (w.right - w.left), w.top + 5 + 2 * (w.bottom - w.top)};
    SendMessageW(p, WM_DPICHANGED, MAKEWPARAM(2 * dpi, 2 * dpi), reinterpret_cast<LPARAM>(&suggested));
    doubled = PlacesOf(p);
    RECT down = {doubled.window.left, doubled.window.top, doubled.window.left + (w.right - w.left),
                 doubled.window.top + (w.bottom - w.top)};
    SendMessageW(p, WM_DPICHANGED, MAKEWPARAM(dpi, dpi), reinterpret_cast<LPARAM>(&down));
    back = PlacesOf(p);
    Press(p, kPromptOkId);
  });
  EXPECT_TRUE(EqualRect(&doubled.window, &suggested));
  ExpectScaled(doubled.text, before.text, 2, 1, "text box");
  ExpectScaled(doubled.ok, before.ok, 2, 1, "OK button");
  ExpectScaled(doubled.close, before.close, 2, 1, "close button");
  EXPECT_EQ(doubled.text.right - doubled.text.left, ScaleToDpi(300, 2 * dpi));
  EXPECT_EQ(doubled.fontHeight, -ScaleToDpi(14, 2 * dpi));
  EXPECT_EQ(before.fontHeight, -ScaleToDpi(14, dpi));
  // Back at the first scale, everything is as it was.
  for (const auto& pair : {std::make_pair(back.text, before.text), std::make_pair(back.ok, before.ok),
                           std::make_pair(back.close, before.close)}) {
    EXPECT_TRUE(EqualRect(&pair.first, &pair.second));
  }
  EXPECT_EQ(back.window.right - back.window.left, before.window.right - before.window.left);
  EXPECT_EQ(back.fontHeight, before.fontHeight);
}

TEST(PromptWindow, EmptyMessageShowsNothing) {
  REQUIRE_WINDOWS();
  EXPECT_FALSE(ShowAndThen("", PromptKind::Success, "", nullptr, 0, [](HWND p) { Press(p, kPromptOkId); }));
  EXPECT_FALSE(g_sawPrompt);
}

}  // namespace

TEST(PromptWindow, EnterEscAndTabWork) {
  REQUIRE_WINDOWS();
  auto key = [](HWND target, WPARAM vk) { PostMessageW(target, WM_KEYDOWN, vk, 0); };
  const PromptKind question = PromptKind::Question;
  // Enter is OK, Esc closes.
  EXPECT_TRUE(ShowAndThen("确定吗？", question, "", nullptr, 0, [&](HWND p) { key(p, VK_RETURN); }));
  EXPECT_FALSE(ShowAndThen("确定吗？", question, "", nullptr, 0, [&](HWND p) { key(p, VK_ESCAPE); }));
  // Tab reaches the buttons in their order (OK, then Cancel); Enter presses
  // the one reached.
  EXPECT_TRUE(ShowAndThen("确定吗？", question, "", nullptr, 0, [&](HWND p) {
    key(p, VK_TAB);
    key(p, VK_RETURN);
  }));
  EXPECT_FALSE(ShowAndThen("确定吗？", question, "", nullptr, 0, [&](HWND p) {
    key(p, VK_TAB);
    key(p, VK_TAB);
    key(p, VK_RETURN);
  }));
  // The buttons are the system's buttons underneath (which Windows tells
  // accessibility tools through RealGetWindowClass; Wine does not), named
  // by their window text and reached by Tab.
  ShowAndThen("确定吗？", question, "", nullptr, 0, [&](HWND p) {
    wchar_t name[32] = {};
    HWND ok = GetDlgItem(p, kPromptOkId);
    EXPECT_TRUE(SendMessageW(ok, WM_GETDLGCODE, 0, 0) & DLGC_BUTTON);
    GetWindowTextW(GetDlgItem(p, kPromptCloseId), name, 32);
    EXPECT_EQ(std::wstring(name), WideFromAnsi("关闭"));
    EXPECT_TRUE(GetWindowLongW(ok, GWL_STYLE) & WS_TABSTOP);
    key(p, VK_ESCAPE);
  });
}
