/*
 * Wraps an RE2 pattern that is compiled once in the constructor and shared by copies of the Regex.
 * Results are copied into strings, so they do not depend on the searched text.
 */
#include "platform/base/regex.h"

#include "platform/base/numbers.h"

#include <re2/re2.h>

Regex::Regex(std::string_view pattern) : compiled(std::make_shared<RE2>(pattern, RE2::Quiet))
{
    if (!compiled->ok())
        throw FormatError("Bad regular expression: " + compiled->error());
}

std::string Regex::Escape(std::string_view text) { return RE2::QuoteMeta(text); }

bool Regex::IsMatch(std::string_view text) const { return RE2::PartialMatch(text, *compiled); }

std::vector<Regex::Match> Regex::Matches(std::string_view text) const
{
    std::vector<Match> matches;
    // One more than the pattern's groups, because slot 0 holds the whole match.
    const int groupCount = compiled->NumberOfCapturingGroups() + 1;
    std::vector<re2::StringPiece> groups(static_cast<size_t>(groupCount));
    size_t at = 0;
    while (at <= text.size() && compiled->Match(text, at, text.size(), RE2::UNANCHORED, groups.data(), groupCount)) {
        Match& match = matches.emplace_back();
        for (const re2::StringPiece& group : groups)
            match.emplace_back(group.begin(), group.end());
        // An empty match moves on by one byte, or the loop would find it forever: "a*" on "ba"
        // gives "", "a" and "".
        at = static_cast<size_t>(groups[0].end() - text.data()) + (groups[0].empty() ? 1 : 0);
    }
    return matches;
}

std::string Regex::Replace(std::string_view text, std::string_view replacement) const
{
    std::string result(text);
    RE2::GlobalReplace(&result, *compiled, replacement);
    return result;
}
