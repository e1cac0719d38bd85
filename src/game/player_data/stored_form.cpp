/*
 * Checks a parsed record against a parsed form by walking both trees together, where the kind of
 * the form's node picks the test and the first mismatch fails the whole record.
 */
#include "game/player_data/stored_form.h"

#include "platform/base/date_time.h"

#include <algorithm>
#include <cmath>

namespace DataTransfer {
namespace {

bool IsWholeInt(const Json& value)
{
    if (value.IsText())
        return TryParseInt(value.AsText()).has_value();
    if (!value.IsNumber())
        return false;
    const double number = value.AsDouble();
    // Both bounds are exclusive, so -2147483648 and 2147483647 pass while 2147483648 and 2.5 fail.
    // NaN fails too, as it never equals itself.
    return std::trunc(number) == number && number > -2147483649.0 && number < 2147483648.0;
}

bool Fits(const Json& value, const Json& form)
{
    switch (form.GetKind()) {
    case Json::Kind::Object:
        return value.IsObject() && std::ranges::all_of(form.Members(), [&](const Json::Member& member) {
            const bool isRequired = member.name.ends_with('!');
            // The form's "have!" is looked up in the record as "have".
            const Json& held = value[isRequired ? member.name.substr(0, member.name.size() - 1) : member.name];
            return held.IsNull() ? !isRequired : Fits(held, member.value);
        });
    case Json::Kind::Array:
        return value.IsArray() && std::ranges::all_of(value.Elements(), [&](const Json& element) {
            return !element.IsNull() && Fits(element, form[0]);
        });
    case Json::Kind::Number: return IsWholeInt(value);
    case Json::Kind::Bool: return value.IsNumber() || value.GetKind() == Json::Kind::Bool;
    case Json::Kind::Text:
        return value.IsText() && (form.AsText() != "date" || DateTime::TryParse(value.AsText()).has_value());
    // A null in the form puts no condition on the value it is compared with.
    case Json::Kind::Null: break;
    }
    return true;
}

} // namespace

bool FitsStoredForm(const Json& record, std::string_view form) { return Fits(record, Json::Parse(form)); }

} // namespace DataTransfer
