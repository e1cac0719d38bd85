/*
 * Works out what template XML says once parameters, conditions and repeats are applied. A
 * TemplateNode pairs an element with a TemplateScope; Attributes and Children pass texts through
 * Substitute, which hands each "$" to Expand, and that looks up a parameter or runs a Calculation.
 * Unroll opens a scope for each round of a Repeat. Errors thrown on the way are caught by Guard,
 * and Fail adds the chain of uses.
 */
#include "platform/scene/template_scope.h"

#include <fmt/core.h>

#include <algorithm>

namespace {

// Only ASCII letters and digits count, plus the extra characters, so "$a_b" is the parameter "a"
// followed by "_b". The result is a view into `text`, empty if the first character does not fit.
std::string_view LeadingWord(std::string_view text, std::string_view alsoAllowed = "")
{
    const auto end = std::ranges::find_if_not(text, [&](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')
            || alsoAllowed.find(c) != alsoAllowed.npos;
    });
    return {text.begin(), end};
}

/// Arithmetic on numbers and parameters.
class Calculation {
public:
    // Recursive descent: Sum calls Product, Product calls Factor, and Factor returns to Sum for
    // parentheses. Each consumes its part from the front of `rest`.
    Calculation(std::string_view text, const TemplateScope& scope) : rest(text), scope(scope) {}

    double Result()
    {
        const double value = Sum();
        // Whatever the grammar could not use is an error: "2 3" stops after the 2 with "3" left.
        if (!rest.empty())
            throw std::invalid_argument(fmt::format("cannot compute \"{}\"", rest));
        return value;
    }

private:
    bool Accept(char sign)
    {
        // Spaces are dropped even when the sign is not found. On an empty or blank rest the search
        // gives npos, which min cuts to the length.
        rest.remove_prefix(std::min(rest.find_first_not_of(' '), rest.size()));
        const bool found = rest.starts_with(sign);
        rest.remove_prefix(found);
        return found;
    }

    double Sum()
    {
        // Looping rather than recursing makes equal ranks go from left to right: 10 - 4 - 3 is 3.
        for (double value = Product();;) {
            if (Accept('+'))
                value += Product();
            else if (Accept('-'))
                value -= Product();
            else
                return value;
        }
    }

    double Product()
    {
        // Everything is computed in doubles, so 7 / 2 is 3.5; 7 % 4 * 2 is 6.
        for (double value = Factor();;) {
            if (Accept('*'))
                value *= Factor();
            else if (Accept('/'))
                value /= Factor();
            else if (Accept('%'))
                value = std::fmod(value, Factor());
            else
                return value;
        }
    }

    double Factor()
    {
        // Handling the sign here lets it follow another operator, as in 2 * -3.
        if (Accept('-'))
            return -Factor();
        if (Accept('(')) {
            const double value = Sum();
            if (!Accept(')'))
                throw std::invalid_argument("a ')' is missing");
            return value;
        }
        // Inside the braces the dollar is optional: "${$n + 1}" equals "${n + 1}".
        Accept('$');
        const std::string_view word = LeadingWord(rest, ".");
        rest.remove_prefix(word.size());
        double value = 0;
        // Of the characters a word can start with, only digits and the point are not above '9', so
        // this tells a number from a parameter's name.
        ParseValue(word.empty() || word[0] <= '9' ? word : scope.Parameter(word).text, value);
        return value;
    }

    std::string_view rest;
    const TemplateScope& scope;
};

/// Replaces the "$..." that `text` starts with, and moves past it.
TemplateValue Expand(std::string_view& text, const TemplateScope& scope)
{
    // The caller guarantees that the text starts with a dollar. A doubled one stands for itself:
    // "$$5" becomes "$5".
    text.remove_prefix(1);
    if (text.starts_with('$')) {
        text.remove_prefix(1);
        return {"$"};
    }
    if (!text.starts_with('{')) {
        const std::string_view name = LeadingWord(text);
        text.remove_prefix(name.size());
        return scope.Parameter(name);
    }

    const std::size_t close = text.find('}');
    if (close == text.npos)
        throw std::invalid_argument("a '}' is missing");
    const std::string_view inside = text.substr(1, close - 1);
    text.remove_prefix(close + 1);
    // A lone word is inserted as it is, so it may be any text and keeps its origin for paths;
    // anything more is arithmetic.
    if (LeadingWord(inside) == inside)
        return scope.Parameter(inside);
    // Adding 0.0 turns a negative zero into a plain one, so that "-0" is not written. Nine digits
    // hide rounding noise: 0.1 + 0.2 gives "0.3".
    return {fmt::format("{:.9g}", Calculation(inside, scope).Result() + 0.0)};
}

// Any other text is true, including "no" and "0.0".
bool IsTrue(std::string_view text) { return !text.empty() && text != "0" && text != "false"; }

} // namespace

TemplateScope& TemplateScope::AddInner()
{
    // Each scope is allocated on its own, so pointers held by nodes and values stay valid when the
    // list grows.
    TemplateScope& scope = *inner.emplace_back(std::make_unique<TemplateScope>());
    scope.depth = depth + 1;
    return scope;
}

const TemplateValue& TemplateScope::Parameter(std::string_view name) const
{
    if (const auto found = parameters.find(name); found != parameters.end())
        return found->second;
    // The search goes outwards through rounds but does not go on to `user`: a template sees its
    // user's parameters only as arguments.
    if (!enclosing)
        throw std::invalid_argument(fmt::format("there is no parameter \"{}\"", name));
    return enclosing->Parameter(name);
}

TemplateValue TemplateScope::Substitute(std::string_view text) const
{
    TemplateValue result;
    for (std::size_t dollar; (dollar = text.find('$')) != text.npos;) {
        result.text += text.substr(0, dollar);
        text.remove_prefix(dollar);
        const TemplateValue value = Expand(text, *this);
        // A path's origin is set by what it begins with: "$target/Hand" keeps that of `target`,
        // "Arm/$target" has none. Inserted text is not searched for dollars again.
        if (result.text.empty() && !value.text.empty())
            result.givenTo = value.givenTo;
        result.text += value.text;
    }
    result.text += text;
    return result;
}

TemplateValues TemplateNode::Attributes() const
{
    TemplateValues values;
    for (const XmlElement::Attribute& attribute : xml->attributes) {
        if (attribute.name == "if" || attribute.name == "unless")
            continue;
        Guard(attribute.name, [&] {
            TemplateValue value = scope->Substitute(attribute.value);
            // tag="" as written is kept, while tag="$t" with an empty `t` is dropped, as if the
            // attribute were not there.
            if (!value.text.empty() || attribute.value.empty())
                values.emplace_back(attribute.name, std::move(value));
        });
    }
    return values;
}

bool TemplateNode::IsKept() const
{
    bool kept = true;
    Guard("condition", [&] {
        const std::string *needed = xml->Find("if"), *excluded = xml->Find("unless");
        // Both conditions must agree, and an absent one does not object.
        kept = (!needed || IsTrue(scope->Substitute(*needed).text))
            && (!excluded || !IsTrue(scope->Substitute(*excluded).text));
    });
    return kept;
}

std::vector<TemplateNode> TemplateNode::Children() const
{
    std::vector<TemplateNode> children;
    for (const XmlElement& element : xml->children) {
        const TemplateNode child{&element, scope};
        // A condition on a Repeat is checked once, in the surrounding scope, so it cannot use the
        // round's variable. Param elements are read by EnterScope.
        if (element.name == "Param" || !child.IsKept())
            continue;
        if (element.name == "Repeat")
            child.Unroll(children);
        else
            children.push_back(child);
    }
    return children;
}

void TemplateNode::Unroll(std::vector<TemplateNode>& rounds) const
{
    xml->AllowOnly({"count", "from", "each", "as", "if", "unless"});
    TemplateValues values = Attributes();
    const auto text = [&](std::string_view name, const char* fallback) {
        return Take(values, name).value_or(TemplateValue{fallback}).text;
    };

    const std::string each = text("each", "");
    // The items are views into `each`, which therefore has to stay alive through the loop.
    const std::vector<std::string_view> items = ParseList(each);
    int count = 0, from = 0;
    Guard("count", [&] { ParseValue(text("count", "0"), count); });
    Guard("from", [&] { ParseValue(text("from", "0"), from); });

    const std::string variable = text("as", "i");
    // The longer of count and list decides. With items a and b, count 3 and from 1, the variable
    // is a, b, 3 and `index` is 1, 2, 3.
    for (int i = 0; i < std::max<int>(count, items.size()); ++i) {
        TemplateScope& round = scope->AddInner();
        round.enclosing = scope;
        round.parameters["index"] = {std::to_string(from + i)};
        round.parameters[variable] = {i < std::ssize(items) ? std::string(items[i]) : std::to_string(from + i)};
        // A Repeat within this one is unrolled by the same call. The nodes point to the round's
        // scope, which the surrounding scope owns.
        std::ranges::copy(TemplateNode{xml, &round}.Children(), std::back_inserter(rounds));
    }
}

void TemplateNode::Fail(std::string_view why) const
{
    std::string message(why);
    // Lists the innermost use first. Rounds have no `usedAt` and are passed through on the way to
    // the use that encloses them.
    for (const TemplateScope* at = scope; at; at = at->enclosing ? at->enclosing : at->user)
        if (at->usedAt)
            message += "; used at " + at->usedAt->Place();
    xml->Fail(message);
}

void TemplateNode::Guard(std::string_view what, const std::function<void()>& step) const
{
    try {
        // Exceptions that do not derive from std::exception pass through unchanged.
        step();
    } catch (const std::exception& fault) {
        Fail(fmt::format("{}: {}", what, fault.what()));
    }
}

std::optional<TemplateValue> Take(TemplateValues& values, std::string_view name)
{
    // Takes the first entry of that name; the others keep their order.
    const auto found = std::ranges::find(values, name, &TemplateValues::value_type::first);
    if (found == values.end())
        return std::nullopt;
    TemplateValue value = std::move(found->second);
    values.erase(found);
    return value;
}
