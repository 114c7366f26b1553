// summaryNumber: a number as the shot tool's report lines show it.
#include "toolkit/SummaryNumber.h"

#include <cstdio>

std::string summaryNumber(double value)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.6g", value);
    return text;
}
