// The program's texts are GBK, code page 936, whatever code page the system
// runs with (zh-TW systems use 950, Western ones 1252, and Windows 10/11 can
// be set to UTF-8, 65001): every conversion to and from UTF-16 names this
// code page, and text comes from Windows through the wide functions.
#pragma once
#include <string>

#include "base/text.h"

const unsigned int kTextCodePage = 936;

// UTF-16 of a GBK text; "" for "" or when the text cannot be converted.
std::wstring WideFromText(const Text& text);
// GBK of `length` UTF-16 units (zero units stay zero bytes); characters GBK
// lacks become "?".
Text TextFromWide(const wchar_t* units, size_t length);
Text TextFromWide(const std::wstring& wide);
// GBK of a UTF-8 text (the ID lists are UTF-8): "" for "" or when it cannot
// be converted; bytes that are no UTF-8 and characters GBK lacks become "?".
Text TextFromUtf8(const Text& utf8);
