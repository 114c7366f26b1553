// ExpectDataError: a test's check that an action refuses a data file with one exact message.
#include "tests/support/ExpectDataError.h"

#include "diagnostics/DataError.h"

#include <gtest/gtest.h>

void expectDataError(const std::function<void()>& action, const std::string& message,
                     std::source_location where)
{
    try
    {
        action();
    }
    catch (const DataError& error)
    {
        if (error.what() != message)
        {
            ADD_FAILURE_AT(where.file_name(), static_cast<int>(where.line()))
                << "DataError \"" << error.what() << "\", expected \"" << message << "\"";
        }
        return;
    }
    ADD_FAILURE_AT(where.file_name(), static_cast<int>(where.line()))
        << "no DataError; expected \"" << message << "\"";
}
