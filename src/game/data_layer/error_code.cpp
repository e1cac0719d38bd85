/*
 * Turns an error code into its name through a switch generated from the TESSARIN_ERROR_CODES list.
 */
#include "game/data_layer/error_code.h"

std::string Tessarin::Common::ErrorCodeName(ErrorCode code)
{
    switch (code) {
#define TESSARIN_CASE(name, value)                                                                                     \
    case ErrorCode::name: return #name;
        TESSARIN_ERROR_CODES(TESSARIN_CASE)
#undef TESSARIN_CASE
    }
    // Reached only by a value outside the list, which is given as its decimal number.
    return std::to_string(static_cast<int>(code));
}
