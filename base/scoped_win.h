// Owners of Windows handles: each releases what it holds when it goes out of
// scope, on every path. They move but never copy. (Windows builds only.)
#pragma once
#include <windows.h>

#include <utility>

// The owner of one handle of a kind described by `Traits`: its type, the
// value that means "none", whether a value is a handle, and how to release
// it.
template <typename Traits>
class ScopedWin {
 public:
  using Type = typename Traits::Type;

  ScopedWin() = default;
  explicit ScopedWin(Type handle) : handle_(handle) {}
  ~ScopedWin() { Reset(); }
  ScopedWin(const ScopedWin&) = delete;
  ScopedWin& operator=(const ScopedWin&) = delete;
  ScopedWin(ScopedWin&& other) noexcept : handle_(other.Release()) {}
  ScopedWin& operator=(ScopedWin&& other) noexcept {
    if (this != &other) Reset(other.Release());
    return *this;
  }

  Type Get() const { return handle_; }
  bool Valid() const { return Traits::Valid(handle_); }
  explicit operator bool() const { return Valid(); }
  // Gives the handle up without releasing it.
  Type Release() {
    Type handle = handle_;
    handle_ = Traits::None();
    return handle;
  }
  // Releases the handle held (if any) and holds `handle` instead.
  void Reset(Type handle = Traits::None()) {
    Type old = handle_;
    handle_ = handle;
    if (Traits::Valid(old)) Traits::Close(old);
  }
  // For functions that hand a new handle back through a pointer: releases
  // what is held first.
  Type* Receive() {
    Reset();
    return &handle_;
  }

 private:
  Type handle_ = Traits::None();
};

namespace scoped_win_traits {

// Kernel objects: a null and INVALID_HANDLE_VALUE both mean "none" (the
// functions that open them answer one or the other on failure).
struct Handle {
  using Type = HANDLE;
  static Type None() { return nullptr; }
  static bool Valid(Type h) { return h != nullptr && h != INVALID_HANDLE_VALUE; }
  static void Close(Type h) { CloseHandle(h); }
};

// Registry keys (SetupDiOpenDevRegKey answers INVALID_HANDLE_VALUE).
struct RegistryKey {
  using Type = HKEY;
  static Type None() { return nullptr; }
  static bool Valid(Type h) { return h != nullptr && h != reinterpret_cast<HKEY>(INVALID_HANDLE_VALUE); }
  static void Close(Type h) { RegCloseKey(h); }
};

// FindFirstFileW searches.
struct Find {
  using Type = HANDLE;
  static Type None() { return INVALID_HANDLE_VALUE; }
  static bool Valid(Type h) { return h != nullptr && h != INVALID_HANDLE_VALUE; }
  static void Close(Type h) { FindClose(h); }
};

// FindFirstVolumeW searches.
struct VolumeFind {
  using Type = HANDLE;
  static Type None() { return INVALID_HANDLE_VALUE; }
  static bool Valid(Type h) { return h != nullptr && h != INVALID_HANDLE_VALUE; }
  static void Close(Type h) { FindVolumeClose(h); }
};

struct Module {
  using Type = HMODULE;
  static Type None() { return nullptr; }
  static bool Valid(Type h) { return h != nullptr; }
  static void Close(Type h) { FreeLibrary(h); }
};

// Fonts, brushes, pens and bitmaps (not selected into a device context
// when released).
template <typename T>
struct GdiObject {
  using Type = T;
  static Type None() { return nullptr; }
  static bool Valid(Type h) { return h != nullptr; }
  static void Close(Type h) { DeleteObject(h); }
};

struct Icon {
  using Type = HICON;
  static Type None() { return nullptr; }
  static bool Valid(Type h) { return h != nullptr; }
  static void Close(Type h) { DestroyIcon(h); }
};

// Memory device contexts of CreateCompatibleDC.
struct MemoryDc {
  using Type = HDC;
  static Type None() { return nullptr; }
  static bool Valid(Type h) { return h != nullptr; }
  static void Close(Type h) { DeleteDC(h); }
};

// Memory the system allocated for the caller with LocalAlloc (security
// descriptors, FormatMessage buffers).
template <typename T>
struct LocalMemory {
  using Type = T;
  static Type None() { return nullptr; }
  static bool Valid(Type h) { return h != nullptr; }
  static void Close(Type h) { LocalFree(reinterpret_cast<HLOCAL>(h)); }
};

}  // namespace scoped_win_traits

using ScopedHandle = ScopedWin<scoped_win_traits::Handle>;
using ScopedRegistryKey = ScopedWin<scoped_win_traits::RegistryKey>;
using ScopedFind = ScopedWin<scoped_win_traits::Find>;
using ScopedVolumeFind = ScopedWin<scoped_win_traits::VolumeFind>;
using ScopedModule = ScopedWin<scoped_win_traits::Module>;
template <typename T>
using ScopedGdiObject = ScopedWin<scoped_win_traits::GdiObject<T>>;
using ScopedBrush = ScopedGdiObject<HBRUSH>;
using ScopedFont = ScopedGdiObject<HFONT>;
using ScopedBitmap = ScopedGdiObject<HBITMAP>;
using ScopedPen = ScopedGdiObject<HPEN>;
using ScopedIcon = ScopedWin<scoped_win_traits::Icon>;
using ScopedMemoryDc = ScopedWin<scoped_win_traits::MemoryDc>;
template <typename T>
using ScopedLocalMemory = ScopedWin<scoped_win_traits::LocalMemory<T>>;

// The screen's device context (GetDC(nullptr)), given back with ReleaseDC.
class ScopedScreenDc {
 public:
  ScopedScreenDc() : dc_(GetDC(nullptr)) {}
  ~ScopedScreenDc() {
    if (dc_) ReleaseDC(nullptr, dc_);
  }
  ScopedScreenDc(const ScopedScreenDc&) = delete;
  ScopedScreenDc& operator=(const ScopedScreenDc&) = delete;
  HDC Get() const { return dc_; }
  explicit operator bool() const { return dc_ != nullptr; }

 private:
  HDC dc_;
};

// A COM interface, released once.
template <typename T>
class ScopedCom {
 public:
  ScopedCom() = default;
  ~ScopedCom() { Reset(); }
  ScopedCom(const ScopedCom&) = delete;
  ScopedCom& operator=(const ScopedCom&) = delete;
  ScopedCom(ScopedCom&& other) noexcept : pointer_(other.pointer_) { other.pointer_ = nullptr; }
  ScopedCom& operator=(ScopedCom&& other) noexcept {
    if (this != &other) {
      Reset();
      std::swap(pointer_, other.pointer_);
    }
    return *this;
  }
  T* Get() const { return pointer_; }
  T* operator->() const { return pointer_; }
  explicit operator bool() const { return pointer_ != nullptr; }
  void Reset() {
    T* old = pointer_;
    pointer_ = nullptr;
    if (old) old->Release();
  }
  // For functions that hand an interface back through a pointer.
  T** Receive() {
    Reset();
    return &pointer_;
  }
  void** ReceiveVoid() { return reinterpret_cast<void**>(Receive()); }

 private:
  T* pointer_ = nullptr;
};
