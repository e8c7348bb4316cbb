// Chinese names for makers and for vendor names anywhere in the hardware text.
#pragma once
#include "report/text.h"

Text MakerNameChinese(const Text& maker);
Text RewriteVendorNames(const Text& text);
