// summaryNumber: a number as the shot tool's report lines show it.
#pragma once

#include <string>

/// `value` with %.6g, as every summary and report line prints its numbers.
std::string summaryNumber(double value);
