#include "platform/Format.h"

#include <fmt/format.h>

std::string FormatArguments(fmt::string_view format, fmt::format_args arguments)
{
    return fmt::vformat(format, arguments);
}
