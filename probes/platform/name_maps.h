// Chinese names for makers and for vendor names anywhere in the hardware text.
#pragma once
#include "base/text.h"

Text MakerNameChinese(const Text& maker);
Text RewriteVendorNames(const Text& text);

// The rewrite with any map in the vendor map's format (rows joined by CR LF,
// "English|Chinese"; "&" in both cells makes a pattern row).
Text RewriteVendorNamesWith(const Text& text, const Text& map);
// The built-in vendor map as GBK text.
Text VendorNameMap();
