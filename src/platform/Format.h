// {fmt} formatting, with the formatter itself compiled once.
#pragma once

#include <fmt/core.h>

#include <string>

std::string FormatArguments(fmt::string_view format, fmt::format_args arguments);

template <class... TArguments>
std::string Format(fmt::format_string<const TArguments&...> format, const TArguments&... arguments)
{
    return FormatArguments(format, fmt::make_format_args(arguments...));
}
