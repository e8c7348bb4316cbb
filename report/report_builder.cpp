#include "report/report_builder.h"

Text BuildReportText() { return ""; }
