/*
 * Tests the handle owners: a counting trait records each Close so the template's release rules can
 * be checked without the system, then an event, a registry key, a brush and a fake COM object show
 * the real releases happen when their owner ends.
 */
#include "base/scoped_win.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace {

// Counts what an owner releases: the template's own rules, without the
// system in the way.
std::vector<int> released;

// Only positive values are handles, so owners of 0 or -1 never call Close.
struct CountingTraits {
  using Type = int;
  static Type None() { return 0; }
  static bool Valid(Type h) { return h > 0; }
  static void Close(Type h) { released.push_back(h); }
};
using Counted = ScopedWin<CountingTraits>;

// GetHandleInformation fails once the handle is closed, telling whether the event is still open.
bool IsOpenKernelHandle(HANDLE h) {
  DWORD flags = 0;
  return GetHandleInformation(h, &flags) != FALSE;
}

}  // namespace

TEST(ScopedWin, ReleasesOnceOnEveryPath) {
  released.clear();
  { Counted none; }
  { Counted invalid(-1); }
  EXPECT_TRUE(released.empty());
  { Counted one(7); }
  EXPECT_EQ(released, std::vector<int>({7}));
  released.clear();
  {
    Counted owner(3);
    owner.Reset(4);  // the old one goes at once
    EXPECT_EQ(released, std::vector<int>({3}));
    EXPECT_EQ(owner.Release(), 4);  // given up: never released
    EXPECT_FALSE(owner);
    *owner.Receive() = 5;
  }
  // 5, taken in through Receive, is released at scope end; 4 was given up and never appears.
  EXPECT_EQ(released, std::vector<int>({3, 5}));
}

TEST(ScopedWin, MovesHandOverWithoutReleasing) {
  released.clear();
  {
    Counted a(1);
    Counted b(std::move(a));
    EXPECT_FALSE(a);
    EXPECT_EQ(b.Get(), 1);
    EXPECT_TRUE(released.empty());
    Counted c(2);
    c = std::move(b);  // c's own handle is released, b's moves in
    EXPECT_EQ(released, std::vector<int>({2}));
    EXPECT_EQ(c.Get(), 1);
    EXPECT_FALSE(b);
    // Moving c into itself must keep its handle and release nothing.
    Counted& self = c;
    c = std::move(self);
    EXPECT_EQ(c.Get(), 1);
    EXPECT_EQ(released, std::vector<int>({2}));
  }
  // At scope end only c holds a handle, so 1 is released once; a and b hold none.
  EXPECT_EQ(released, std::vector<int>({2, 1}));
}

TEST(ScopedWin, KernelHandlesAreClosed) {
  HANDLE raw = CreateEventW(nullptr, TRUE, FALSE, nullptr);
  ASSERT_TRUE(raw);
  {
    ScopedHandle event(raw);
    EXPECT_TRUE(event);
    ScopedHandle moved(std::move(event));
    // The move handed the event over without closing it.
    EXPECT_TRUE(IsOpenKernelHandle(raw));
  }
  EXPECT_FALSE(IsOpenKernelHandle(raw));
  // Both failure answers of the opening functions mean "nothing held".
  EXPECT_FALSE(ScopedHandle(INVALID_HANDLE_VALUE));
  EXPECT_FALSE(ScopedHandle(nullptr));
  // Opening a file in a missing folder answers INVALID_HANDLE_VALUE, which the owner treats as
  // empty.
  HANDLE missing = CreateFileW(L"C:\\kx-no-such-folder\\none.txt", GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0,
                               nullptr);
  ScopedHandle file(missing);
  EXPECT_FALSE(file);
}

TEST(ScopedWin, RegistryKeysAndGdiObjectsAreReleased) {
  HKEY raw = nullptr;
  ASSERT_EQ(RegCreateKeyExW(HKEY_CURRENT_USER, L"Software\\KestrixScopedTest", 0, nullptr, 0, KEY_ALL_ACCESS,
                            nullptr, &raw, nullptr),
            ERROR_SUCCESS);
  {
    ScopedRegistryKey key(raw);
    EXPECT_EQ(RegQueryInfoKeyW(key.Get(), nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                               nullptr, nullptr, nullptr),
              ERROR_SUCCESS);
  }
  // Querying the raw key after its owner closed it must fail.
  EXPECT_NE(RegQueryInfoKeyW(raw, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                             nullptr, nullptr),
            ERROR_SUCCESS);
  RegDeleteKeyW(HKEY_CURRENT_USER, L"Software\\KestrixScopedTest");
  // What SetupDiOpenDevRegKey answers on failure holds nothing.
  EXPECT_FALSE(ScopedRegistryKey(reinterpret_cast<HKEY>(INVALID_HANDLE_VALUE)));

  HBRUSH brush = CreateSolidBrush(RGB(1, 2, 3));
  ASSERT_TRUE(brush);
  {
    ScopedBrush first(brush);
    ScopedBrush second;
    second = std::move(first);
    EXPECT_EQ(GetObjectType(brush), static_cast<DWORD>(OBJ_BRUSH));
  }
  // GetObjectType answers 0 for a deleted object: the brush went when second ended.
  EXPECT_EQ(GetObjectType(brush), 0u);
}

namespace {

struct FakeInterface {
  int references = 1;
  // Returns the count left, as COM's Release does.
  ULONG Release() { return static_cast<ULONG>(--references); }
};

}  // namespace

TEST(ScopedWin, ComInterfacesAreReleasedOnce) {
  FakeInterface object;
  {
    ScopedCom<FakeInterface> a;
    *a.Receive() = &object;
    ScopedCom<FakeInterface> b(std::move(a));
    EXPECT_FALSE(a);
    EXPECT_EQ(b->references, 1);
  }
  // One release in all: the moved-from owner a releases nothing.
  EXPECT_EQ(object.references, 0);
}
