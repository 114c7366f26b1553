// ExpectDataError: a test's check that an action refuses a data file with one exact message.
#pragma once

#include <functional>
#include <source_location>
#include <string>

/// Runs `action` and adds a failure, at the caller's line, unless it throws a DataError whose
/// message is exactly `message`. Other exceptions pass through to the test.
void expectDataError(const std::function<void()>& action, const std::string& message,
                     std::source_location where = std::source_location::current());
