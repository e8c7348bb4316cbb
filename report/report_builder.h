// The report: every probe called once in a fixed order, joined into one text.
#pragma once
#include "report/text.h"

// Runs every probe and returns the finished report text (GBK, CR LF).
Text BuildReportText();
