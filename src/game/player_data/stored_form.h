#pragma once

#include "platform/base/json.h"

#include <string_view>

namespace DataTransfer {

/// Whether a record that a store kept in the preferences is one that the store reads whole, judged against the form of
/// what the store writes there. The form is JSON of its own:
///
///     {"have!":[{"Id!":0, "Level":0, "End":"date", "Used":false, "Name":""}]}
///
/// An object lists the members that the store reads; the others are not looked at. A member whose name ends in "!"
/// must be there, the others may be missing or null. An array of one element takes any number of elements of that
/// form, none of them null. 0 is a whole number that fits in 32 bits, or a text of one; "" any text; "date" a text
/// date such as "2000-01-01 01:01:01"; false a flag, that is true, false or a number.
bool FitsStoredForm(const Json& record, std::string_view form);

} // namespace DataTransfer
