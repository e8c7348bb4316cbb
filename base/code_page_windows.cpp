/*
 * Converts between GBK, UTF-16 and UTF-8 with the system's converters, each in two passes: the
 * first asks for the length, the second fills a buffer of exactly that size, and a failed second
 * pass shrinks the result to empty.
 */
#include <windows.h>

#include <climits>

#include "base/code_page.h"

std::wstring WideFromText(const Text& text) {
  // The converters take an int length, so longer texts are refused as well as empty ones, since a
  // zero length is an error to them.
  if (text.empty() || text.size() > INT_MAX) return std::wstring();
  int units = MultiByteToWideChar(kTextCodePage, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
  if (units <= 0) return std::wstring();
  std::wstring wide(static_cast<size_t>(units), L'\0');
  units = MultiByteToWideChar(kTextCodePage, 0, text.data(), static_cast<int>(text.size()), &wide[0], units);
  wide.resize(units > 0 ? static_cast<size_t>(units) : 0);
  return wide;
}

Text TextFromWide(const wchar_t* units, size_t length) {
  if (!units || length == 0 || length > INT_MAX) return Text();
  int bytes = WideCharToMultiByte(kTextCodePage, 0, units, static_cast<int>(length), nullptr, 0, nullptr, nullptr);
  if (bytes <= 0) return Text();
  Text text(static_cast<size_t>(bytes), '\0');
  bytes = WideCharToMultiByte(kTextCodePage, 0, units, static_cast<int>(length), &text[0], bytes, nullptr, nullptr);
  text.resize(bytes > 0 ? static_cast<size_t>(bytes) : 0);
  return text;
}

Text TextFromWide(const std::wstring& wide) { return TextFromWide(wide.data(), wide.size()); }

Text TextFromUtf8(const Text& utf8) {
  if (utf8.empty() || utf8.size() > INT_MAX) return Text();
  int units = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), nullptr, 0);
  if (units <= 0) return Text();
  std::wstring wide(static_cast<size_t>(units), L'\0');
  units = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), &wide[0], units);
  // The system converts only between bytes and UTF-16, so UTF-8 goes to UTF-16 first and then to
  // GBK through TextFromWide.
  return units > 0 ? TextFromWide(wide.data(), static_cast<size_t>(units)) : Text();
}
