// Printing pages of a chart at once, as the File menu's Print Direct does.
#pragma once

#include "filters/print/print_job.h"

namespace ledgrove {

class CChart;

/// Prints pages of the chart on the default printer with its defaults, as many copies as asked: a printer whose port
/// is a file asks for the file first, and the abort window shows while the job runs.
PrintResult PrintChartDirectly(CChart& chart, PageRange pages, int copies);

}  // namespace ledgrove
